#include "tests/plugins/count/count_reference_support.h"

#include "tests/plugins/calendar/clock_project_support.h"

#include <array>
#include <ctime>

namespace countref {

namespace {

using clockproject::bigEndian16;
using clockproject::bigEndian32;
using clockproject::hasInk;
using clockproject::planeBytes;

constexpr int kHeaderLength = 40;
constexpr qint64 kDay = 86400;
constexpr qint64 kHour = 3600;
constexpr qint64 kMinute = 60;

constexpr int kDaysBit = 8;
constexpr int kHoursBit = 4;
constexpr int kMinutesBit = 2;
constexpr int kSecondsBit = 1;

// Days since 1970-01-01 of a Gregorian date.
qint64 daysFromCivil(qint64 year, int month, int day)
{
    year -= month <= 2;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

qint64 floorDivide(qint64 value, qint64 divisor)
{
    return value / divisor - (value % divisor != 0 && value < 0 ? 1 : 0);
}

QString padded(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

CountTexts overTexts()
{
    return {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00")};
}

// The whole units of `unit` shown as text when `bit` is set (the rest carries on); without it the
// whole units are dropped unless they carry into the next unit shown.
QString takeUnit(const TimingItemParams& item, qint64& rest, qint64 unit, int bit, int width)
{
    if (item.Show_Mode_Tinming & bit) {
        const qint64 whole = rest / unit;
        rest -= whole * unit;
        return padded(whole, width);
    }
    if (item.Cumulative_timing == 0)
        rest %= unit;
    return {};
}

const std::array<std::array<const char*, 4>, 14> kUnitWords = {{
    {"天", "时", "分", "秒"},
    {"天", "時", "分", "秒"},
    {"Day", "Hour", "Minute", "second"},
    {" ", " ", " ", " "},
    {"روز", "زمان", "دقیقه", "دوم"},
    {"día", "tiempo", "minuto", "segundo"},
    {"デイ", "時間", "分", "2番目の"},
    {"하루", "시간", "분", "초"},
    {"gün", "saat", "dakika", "ikinci"},
    {"день", "время", "минута", "второй"},
    {"ngày", "thời gian", "phút", "thứ hai"},
    {"hari", "waktu", "menit", "kedua"},
    {"dzień", "czas", "minuta", "drugi"},
    {":", ":", ":", ""},
}};

void appendBigEndian(QByteArray& bytes, quint32 value, int width)
{
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

std::string hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toStdString();
}

// The background planes of the item at its send position: rows over the whole bytes of the
// screen that hold the item inside its border; none for an item lower than 6 rows or a span
// narrower than 8 dots.
std::optional<clockproject::PlanesShape> backgroundShape(const TimingItemParams& item,
                                                         int colourType)
{
    const int border = item.border.BorderType != 0 ? item.border.WidthMagic : 0;
    const int left = item.rect.PointX + border;
    const int width = item.rect.AreaW - 2 * border;
    const int height = item.rect.AreaH - 2 * border;
    const int spanStart = left / 8 * 8;
    const int spanEnd = (left + width + 7) / 8 * 8;
    if (height < 6 || spanEnd - spanStart < 8)
        return std::nullopt;
    return clockproject::PlanesShape{colourType + 1, height, (spanEnd - spanStart) / 8,
                                     left - spanStart, width};
}

} // namespace

QString isoText(const Reading& r)
{
    return padded(r.year, 4) + QLatin1Char('-') + padded(r.month, 2) + QLatin1Char('-') +
           padded(r.day, 2) + QLatin1Char('T') + padded(r.hour, 2) + QLatin1Char(':') +
           padded(r.minute, 2) + QLatin1Char(':') + padded(r.second, 2);
}

Reading targetOf(const TimingItemParams& item)
{
    return {item.nYear, item.nMonth, item.nDay, item.nHour, item.nMin, item.nSec};
}

std::optional<qint64> localSeconds(const Reading& r)
{
    if (r.year < 1900 || r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31 || r.hour < 0 ||
        r.hour > 23 || r.minute < 0 || r.minute > 59 || r.second < 0 || r.second > 59)
        return std::nullopt;
    std::tm broken{};
    broken.tm_year = r.year - 1900;
    broken.tm_mon = r.month - 1;
    broken.tm_mday = r.day;
    broken.tm_hour = r.hour;
    broken.tm_min = r.minute;
    broken.tm_sec = r.second;
    broken.tm_isdst = -1; // the library decides
    tzset();
    const std::time_t moment = std::mktime(&broken);
    if (moment == std::time_t(-1))
        return std::nullopt;
    return qint64(moment);
}

qint64 wallClockSeconds(const Reading& r)
{
    const qint64 months = qint64(r.year) * 12 + (r.month - 1);
    const qint64 year = floorDivide(months, 12);
    const int month = int(months - year * 12) + 1;
    // The day is counted from the month's first, so day 0 and day 32 carry over too.
    return (daysFromCivil(year, month, 1) + (r.day - 1)) * kDay + r.hour * kHour +
           r.minute * kMinute + r.second;
}

CountTexts countTexts(const TimingItemParams& item, qint64 now, std::optional<qint64> target)
{
    if (!target)
        return overTexts();
    qint64 rest = 0;
    if (item.TimingMode_timing == 0 && now < *target)
        rest = *target - now;
    else if (item.TimingMode_timing == 1 && now > *target)
        rest = now - *target;
    else
        return overTexts();
    CountTexts texts;
    texts.days = takeUnit(item, rest, kDay, kDaysBit, 1);
    texts.hours = takeUnit(item, rest, kHour, kHoursBit, 1);
    texts.minutes = takeUnit(item, rest, kMinute, kMinutesBit, 2);
    if (item.Show_Mode_Tinming & kSecondsBit)
        texts.seconds = padded(rest, 2);
    return texts;
}

QStringList countTextsLines(const TimingItemParams& item, const Reading& now)
{
    const std::optional<qint64> nowSeconds = localSeconds(now);
    const std::optional<qint64> target = localSeconds(targetOf(item));
    // A clock before 1900 counts as time 0.
    const CountTexts texts = countTexts(item, nowSeconds.value_or(0), target);
    const auto secondsText = [](const std::optional<qint64>& value) {
        return value ? QString::number(*value) : QStringLiteral("-");
    };
    return {orDash(texts.days) + QLatin1Char(' ') + orDash(texts.hours) + QLatin1Char(' ') +
                orDash(texts.minutes) + QLatin1Char(' ') + orDash(texts.seconds),
            QStringLiteral("seconds ") + secondsText(nowSeconds) + QLatin1Char(' ') +
                secondsText(target)};
}

QStringList unitWords(int language)
{
    if (language < 0 || language >= int(kUnitWords.size()))
        return {QString(), QString(), QString(), QString()};
    QStringList words;
    for (const char* word : kUnitWords[std::size_t(language)])
        words << QString::fromUtf8(word);
    return words;
}

QByteArray headerStart(const TimingItemParams& item, int colourType, bool swapBlueGreen)
{
    QByteArray header;
    header.append(char(item.Show_Mode_Tinming));
    header.append(char(3));
    header.append(char(sentColour(item.FontClr_timing, colourType, swapBlueGreen)));
    header.append(char(sentColour(item.UnitClr_timing, colourType, swapBlueGreen)));
    appendBigEndian(header, quint32(wallClockSeconds(targetOf(item)) & 0xFFFFFFFF), 4);
    appendBigEndian(header, item.FontX_timing, 2);
    appendBigEndian(header, item.FontY_timing, 2);
    header.append(char(item.Language_Tinming));
    header.append(char(item.TimingMode_timing));
    header.append(char(item.Cumulative_timing));
    return header;
}

std::vector<std::string> sendDataFaults(const QByteArray& sent, const TimingItemParams& item,
                                        int colourType, bool swapBlueGreen, bool redAndGreenText)
{
    std::vector<std::string> faults;
    if (sent.size() < kHeaderLength)
        return {"only " + std::to_string(sent.size()) + " bytes"};
    const QByteArray start = headerStart(item, colourType, swapBlueGreen);
    if (sent.left(start.size()) != start)
        faults.push_back("bytes 0-14 are " + hex(sent.left(start.size())) + ", expected " +
                         hex(start));
    if (sent.mid(31, 9) != QByteArray(9, '\0'))
        faults.push_back("bytes 31-39 are " + hex(sent.mid(31, 9)));
    // Without a background text there are no planes: the glyphs follow the header.
    const std::optional<clockproject::PlanesShape> planes =
        redAndGreenText ? backgroundShape(item, colourType) : std::nullopt;
    const qsizetype planesLength = planes ? planes->count * planes->rows * planes->rowBytes : 0;
    const quint32 glyphs = bigEndian32(sent, 27);
    if (glyphs != kHeaderLength + planesLength) {
        faults.push_back("the glyphs start at " + std::to_string(glyphs) + ", expected " +
                         std::to_string(kHeaderLength + planesLength));
        return faults;
    }
    if (planes) {
        // The red letters light red; the green ones green, or blue where the full-colour
        // controller takes blue and green swapped.
        const bool exchanged = colourType == 2 && swapBlueGreen;
        const std::vector<bool> lit = {true, colourType >= 1 && !exchanged, exchanged};
        for (const std::string& fault :
             clockproject::backgroundFaults(sent, kHeaderLength, *planes, lit))
            faults.push_back("background: " + fault);
    }

    const int digitWidth = bigEndian16(sent, 15);
    const int height = bigEndian16(sent, 17);
    const QStringList words = unitWords(item.Language_Tinming);
    std::array<int, 4> wordWidths{};
    for (int w = 0; w < 4; ++w) {
        wordWidths[std::size_t(w)] = bigEndian16(sent, 19 + 2 * w);
        if ((wordWidths[std::size_t(w)] == 0) != words[w].isEmpty())
            faults.push_back("unit word " + std::to_string(w) + " (\"" + words[w].toStdString() +
                             "\") has width " + std::to_string(wordWidths[std::size_t(w)]));
    }
    if (digitWidth < 1 || height < 1)
        faults.push_back("digit cells of " + std::to_string(digitWidth) + " x " +
                         std::to_string(height));

    qsizetype expected = glyphs + 10 * planeBytes(digitWidth, height);
    for (int width : wordWidths)
        expected += planeBytes(width, height);
    if (sent.size() != expected) {
        faults.push_back("length " + std::to_string(sent.size()) + ", the header's cells make " +
                         std::to_string(expected));
        return faults;
    }
    qsizetype at = glyphs;
    for (int digit = 0; digit < 10; ++digit) {
        if (!hasInk(sent, at, planeBytes(digitWidth, height)))
            faults.push_back("the cell of digit " + std::to_string(digit) + " has no ink");
        at += planeBytes(digitWidth, height);
    }
    for (int w = 0; w < 4; ++w) {
        const qsizetype length = planeBytes(wordWidths[std::size_t(w)], height);
        if (words[w].trimmed().isEmpty() && hasInk(sent, at, length))
            faults.push_back("the blank unit word " + std::to_string(w) + " has ink");
        at += length;
    }
    return faults;
}

} // namespace countref
