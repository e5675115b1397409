#pragma once

// The parameter block of the calendar area (kind 11): Gregorian and lunar dates, stems and
// branches, solar terms, a fixed text and a list of holidays. The holidays are kept in a file of
// their own beside the project (not in the project file).

#include "plugin-api/item/item_params_common.h"

#include <QString>

#include <cstdint>

// One holiday as the calendar plug-in keeps it; the program copies it as a whole.
struct CalendarHoliday
{
    std::uint8_t bytes[544] = {};
};

constexpr int kCalendarHolidayCount = 50;

struct CalendarItemParams
{
    ItemRect rect;
    ItemMagicBorder border;
    std::int32_t useText = 0;
    std::int32_t useStemsAndBranches = 0;
    std::int32_t useLunarDate = 0;
    std::int32_t useSolarTerm = 0;
    std::int32_t useFestivals = 0; // the holidays are shown
    QString text;                  // the fixed text
    std::int32_t nTextColor = 0;
    std::int32_t nStemsAndBranchesColor = 0;
    std::int32_t nLunarDateColor = 0;
    std::int32_t nSolarTermColor = 0;
    QString fontName;
    std::int32_t nFontSize = 0;
    std::int32_t bUnderline = 0;
    std::int32_t bItalic = 0;
    std::int32_t bBold = 0;
    std::int32_t nLanguage = 0;
    std::int32_t nShowType = 0;
    // kCalendarHolidayCount records, owned by the area; holidayCount of them are in use.
    CalendarHoliday* holidays = nullptr;
    std::int32_t holidayCount = 0;
    std::int32_t bIsSelect = 0;
    std::int32_t holdsDefaults = 0; // 1 while no stored values were read
    ItemBackground background;
};
