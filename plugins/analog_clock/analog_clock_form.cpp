#include "plugins/analog_clock/analog_clock_form.h"

#include "plugins/item_frame/editor/clock_editor_rules.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace analog_clock {

namespace {

// The offset's field, of a record or of a record that is only read.
template<class Params> auto& offsetField(Params& params, Offset offset)
{
    switch (offset) {
    case Offset::WeekX:
        return params.nWeekPosX_Dial;
    case Offset::WeekY:
        return params.nWeekPosY_Dial;
    case Offset::DateX:
        return params.nYearPosX_Dial;
    case Offset::DateY:
        return params.nYearPosY_Dial;
    case Offset::BackX:
        return params.BackX_Dial;
    case Offset::BackY:
        break;
    }
    return params.BackY_Dial;
}

int smallestOf(Offset offset, const TextLimits& limits)
{
    if (offset == Offset::WeekX)
        return limits.smallestWeekX;
    if (offset == Offset::DateX)
        return limits.smallestDateX;
    return std::numeric_limits<int>::min();
}

template<class From, class To> void copyBorderFields(const From& from, To& to)
{
    to.BorderType = from.BorderType;
    to.TypeMagic = from.TypeMagic;
    to.SpeedMagic = from.SpeedMagic;
    to.EffectMagic = from.EffectMagic;
    to.IndexPurityMagic = from.IndexPurityMagic;
    to.ColorPurityMagic = from.ColorPurityMagic;
    to.IndexMotleyMagic = from.IndexMotleyMagic;
    to.IndexTricolorMagic = from.IndexTricolorMagic;
    to.WidthMagic = from.WidthMagic;
    to.LengthMagic = from.LengthMagic;
    to.reservedBuffer = from.reservedBuffer;
    to.BorderDataLength = from.BorderDataLength;
    to.CustomerBorderData = from.CustomerBorderData;
    to.CustomerBorderDataLength = from.CustomerBorderDataLength;
}

bool planeBit(const std::uint8_t* plane, int rowBytes, int row, int column)
{
    const std::uint8_t byte = plane[qsizetype(row) * rowBytes + column / 8];
    return (byte >> (7 - column % 8)) & 1;
}

} // namespace

EditedText SelectedText(const DialItemParams& params)
{
    if (params.Week_Dial == std::uint8_t(EditedText::Date))
        return EditedText::Date;
    if (params.Week_Dial == std::uint8_t(EditedText::Numerals))
        return EditedText::Numerals;
    return EditedText::Week;
}

TextFields FieldsOf(DialItemParams& params, EditedText text)
{
    switch (text) {
    case EditedText::Date:
        return {params.YearFontSize_Dial, params.YearFontType_Dial, params.YearClr_Dial};
    case EditedText::Numerals:
        return {params.FontSize_Dial, params.FontType_Dial, params.DialClr_Dial};
    case EditedText::Week:
        break;
    }
    return {params.WeekFontSize_Dial, params.WeekFontType_Dial, params.Week_CLR_Dial};
}

bool TextBit(std::uint8_t bits, EditedText text)
{
    return (bits >> int(text)) & 1;
}

std::uint8_t WithTextBit(std::uint8_t bits, EditedText text, bool on)
{
    const auto bit = std::uint8_t(1u << int(text));
    return on ? std::uint8_t(bits | bit) : std::uint8_t(bits & ~bit);
}

QList<const char16_t*> DialStyleKeys()
{
    return {u"Default", u"RoundAndDigital", u"RoundAndRomaji", u"Digital",
            u"Romaji",  u"ScaleAndDigital", u"ScaleAndRomaji"};
}

bool UsesMarkDiscs(int style)
{
    return style == kDiscsStyle;
}

const char16_t* HourRadiusKey(int style)
{
    return UsesMarkDiscs(style) ? u"HourRadius" : u"Round";
}

std::int32_t FirstListColour(const DialItemParams& params)
{
    return UsesMarkDiscs(params.DIALMODE_Dial) ? params.HourRadiusClr_Dial : params.DialClrEx_Dial;
}

void SetFirstListColour(DialItemParams& params, int index)
{
    if (UsesMarkDiscs(params.DIALMODE_Dial))
        params.HourRadiusClr_Dial = index;
    else
        params.DialClrEx_Dial = std::uint8_t(index);
}

int OffsetValue(const DialItemParams& params, Offset offset)
{
    return offsetField(params, offset);
}

bool SetOffset(DialItemParams& params, Offset offset, int value, const TextLimits& limits)
{
    if (value < smallestOf(offset, limits))
        return false;
    offsetField(params, offset) = value;
    return true;
}

bool StepOffset(DialItemParams& params, Offset offset, int delta, const TextLimits& limits)
{
    const qint64 stepped = qint64(OffsetValue(params, offset)) + delta;
    if (stepped < std::numeric_limits<int>::min() || stepped > std::numeric_limits<int>::max())
        return false;
    return SetOffset(params, offset, int(stepped), limits);
}

QString TextOffsetLabel(int x, int y)
{
    return QStringLiteral("(X : %1    Y : %2)").arg(x).arg(y);
}

QString BackgroundOffsetLabel(int x, int y)
{
    return QStringLiteral("   X : %1    Y : %2").arg(x).arg(y);
}

QList<int> HourDifferences()
{
    QList<int> hours;
    for (int hour = -24; hour <= 24; ++hour)
        hours << hour;
    return hours;
}

QList<int> MinuteDifferences()
{
    QList<int> minutes;
    for (int minute = -59; minute <= 59; ++minute)
        minutes << minute;
    return minutes;
}

QStringList DateFormatLabels()
{
    return {QStringLiteral("YYYY/MM/DD"),  QStringLiteral("MM/DD/YYYY"),
            QStringLiteral("DD/MM/YYYY"),  QStringLiteral("Jan DD,YYYY"),
            QStringLiteral("DD Jan,YYYY"), QString::fromUtf8("YYYY年MM月DD日"),
            QString::fromUtf8("MM月DD日"), QStringLiteral("YYYY/MM/DD(persian)"),
            QStringLiteral("YYYY"),        QStringLiteral("MM"),
            QStringLiteral("DD")};
}

QString PageFilePath(const QString& stored, const QString& folder)
{
    // A project written on another system may separate its folders with backslashes.
    const qsizetype cut = std::max(stored.lastIndexOf(u'/'), stored.lastIndexOf(u'\\'));
    const QString name = stored.mid(cut + 1);
    if (folder.isEmpty() || name.isEmpty() || name == u"." || name == u"..")
        return {};
    return QDir(folder).filePath(name);
}

QString FreshPageName(const QString& folder, const QDateTime& now)
{
    const QString stem = QStringLiteral("Dial") + now.toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    const QDir dir(folder);
    QString name = stem + QStringLiteral(".hf");
    for (int n = 1; dir.exists(name); ++n)
        name = stem + u'_' + QString::number(n) + QStringLiteral(".hf");
    return name;
}

QByteArray BackgroundPixels(const std::uint8_t* bytes, int length, int frameCount,
                            const ItemRect& rect, int border, int colorType)
{
    const int width = rect.AreaW - 2 * border;
    const int height = rect.AreaH - 2 * border;
    if (bytes == nullptr || frameCount < 1 || width < 1 || height < 1 || colorType < 0 ||
        colorType > 2)
        return {};
    const int shift = ((rect.PointX + border) % 8 + 8) % 8;
    const int rowBytes = (shift + width + 7) / 8;
    const int planes = colorType + 1;
    const qint64 planeBytes = qint64(rowBytes) * height;
    const qint64 frameBytes = planeBytes * planes;
    const qint64 stride = (qint64(width) * 3 + 3) & ~qint64(3);
    const qint64 pictureBytes = stride * height;
    // The record counts its bytes in 32 bits: frames past that are left out.
    const qint64 frames =
        std::min<qint64>(frameCount, std::numeric_limits<std::int32_t>::max() / pictureBytes);
    if (frames < 1 || qint64(length) < frameBytes * frameCount)
        return {};
    QByteArray pixels(frames * pictureBytes, '\0');
    for (qint64 f = 0; f < frames; ++f) {
        const std::uint8_t* frame = bytes + f * frameBytes;
        char* picture = pixels.data() + f * pictureBytes;
        for (int row = 0; row < height; ++row) {
            char* pixel = picture + row * stride;
            for (int column = 0; column < width; ++column, pixel += 3) {
                for (int plane = 0; plane < planes; ++plane) {
                    // Pixels are stored blue, green, red; the planes come red first.
                    if (planeBit(frame + plane * planeBytes, rowBytes, row, shift + column))
                        pixel[2 - plane] = char(0xFF);
                }
            }
        }
    }
    return pixels;
}

ItemMagicBorder MagicBorderOf(const ItemMagicBorderWidthFirst& words)
{
    ItemMagicBorder border;
    copyBorderFields(words, border);
    return border;
}

void StoreMagicBorder(const ItemMagicBorder& border, ItemMagicBorderWidthFirst& words)
{
    copyBorderFields(border, words);
}

} // namespace analog_clock
