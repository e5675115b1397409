#pragma once

// The calendar texts as sequences of glyph indices. The controller composes the year, lunar date
// and solar-term texts itself from 82 pre-rendered glyphs; these sequences are what it writes, so
// the preview draws the same glyphs in the same order.

#include "gregorian.h"

#include <array>
#include <string_view>

inline constexpr int kCalendarGlyphCount = 82;

// The 82 glyphs in index order (stems, branches, animals, numerals, calendar words, term
// syllables); the traditional set keeps every index.
inline constexpr std::u16string_view CalendarGlyphs =
    u"甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥鼠牛虎兔龙蛇马羊猴鸡狗猪正一二三四五六七八九十"
    u"腊初廿年月日闰距天冬春夏秋立雨水惊蛰分清明谷小大满芒种至暑处白露寒霜降雪今";
inline constexpr std::u16string_view CalendarGlyphsTraditional =
    u"甲乙丙丁戊己庚辛壬癸子醜寅卯辰巳午未申酉戌亥鼠牛虎兔龍蛇馬羊猴雞狗豬正一二三四五六七八九十"
    u"臘初廿年月日閏距天冬春夏秋立雨水驚蟄分清明谷小大滿芒種至暑處白露寒霜降雪今";

// Up to five glyph indices of one text.
using GlyphSequence = std::array<int, 5>;

// 乙巳马年: stem, branch, zodiac animal, 年. Count 4. Fails outside 2001-2050.
int BuildYearGlyphs(const CalendarDate& date, GlyphSequence& glyphs, int& count);
// 闰二月初一, 正月廿十: the lunar month (with 闰 for the leap month) and day. Count 4 or 5.
int BuildLunarDateGlyphs(const CalendarDate& date, GlyphSequence& glyphs, int& count);
// 距 term 天 with `days` > 0 (the number goes between the term and 天), or 今日 term on the
// term's day. Count 4.
int BuildSolarTermGlyphs(const CalendarDate& date, GlyphSequence& glyphs, int& count, int& days);
