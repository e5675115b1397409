#include "plugins/count/count_parts.h"

#include "platform/local_time.h"

#include <array>

namespace count {

namespace {

constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kSecondsPerHour = 3600;
constexpr qint64 kSecondsPerMinute = 60;

// The difference still to show, or nullopt when the count is over (or cannot be counted).
std::optional<qint64> countedSeconds(const TimingItemParams& item, qint64 nowSeconds)
{
    const std::optional<qint64> target = CountTargetSeconds(item);
    if (!target)
        return std::nullopt;
    if (item.TimingMode_timing == kCountDown && nowSeconds < *target)
        return *target - nowSeconds;
    if (item.TimingMode_timing == kCountUp && nowSeconds > *target)
        return nowSeconds - *target;
    return std::nullopt;
}

QString padded(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// One unit taken out of `rest`: its text when shown; a hidden unit either carries into the next
// shown one or, without carry, is dropped.
QString takeUnit(qint64& rest, qint64 unitSeconds, bool shown, bool carry, int width)
{
    if (shown) {
        const qint64 count = rest / unitSeconds;
        rest -= count * unitSeconds;
        return padded(count, width);
    }
    if (!carry)
        rest %= unitSeconds;
    return QString();
}

} // namespace

qint64 CountNowSeconds(const clock_common::WallClockReading& now)
{
    if (now.year < 1900)
        return 0;
    return LocalSeconds(now.year, now.month, now.day, now.hour, now.minute, now.second).value_or(0);
}

std::optional<qint64> CountTargetSeconds(const TimingItemParams& item)
{
    return LocalSeconds(item.nYear, item.nMonth, item.nDay, item.nHour, item.nMin, item.nSec);
}

CountParts FormatCountParts(const TimingItemParams& item, qint64 nowSeconds)
{
    std::optional<qint64> difference = countedSeconds(item, nowSeconds);
    if (!difference)
        return {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("00"),
                QStringLiteral("00")};
    qint64 rest = *difference;
    const int flags = item.Show_Mode_Tinming;
    const bool carry = item.Cumulative_timing != 0;
    CountParts parts;
    parts.days = takeUnit(rest, kSecondsPerDay, flags & kShowDays, carry, 1);
    parts.hours = takeUnit(rest, kSecondsPerHour, flags & kShowHours, carry, 1);
    parts.minutes = takeUnit(rest, kSecondsPerMinute, flags & kShowMinutes, carry, 2);
    if (flags & kShowSeconds)
        parts.seconds = padded(rest, 2);
    return parts;
}

UnitWords GetUnitWords(int language)
{
    using Words = std::array<const char16_t*, 4>;
    static constexpr std::array<Words, kUnitLanguageCount> words = {{
        {u"天", u"时", u"分", u"秒"},
        {u"天", u"時", u"分", u"秒"},
        {u"Day", u"Hour", u"Minute", u"second"},
        {u" ", u" ", u" ", u" "},
        {u"روز", u"زمان", u"دقیقه", u"دوم"},
        {u"día", u"tiempo", u"minuto", u"segundo"},
        {u"デイ", u"時間", u"分", u"2番目の"},
        {u"하루", u"시간", u"분", u"초"},
        {u"gün", u"saat", u"dakika", u"ikinci"},
        {u"день", u"время", u"минута", u"второй"},
        {u"ngày", u"thời gian", u"phút", u"thứ hai"},
        {u"hari", u"waktu", u"menit", u"kedua"},
        {u"dzień", u"czas", u"minuta", u"drugi"},
        {u":", u":", u":", u""},
    }};
    if (language < 0 || language >= kUnitLanguageCount)
        return {};
    const Words& w = words[std::size_t(language)];
    return {QString::fromUtf16(w[0]), QString::fromUtf16(w[1]), QString::fromUtf16(w[2]),
            QString::fromUtf16(w[3])};
}

} // namespace count
