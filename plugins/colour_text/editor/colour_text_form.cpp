#include "plugins/colour_text/editor/colour_text_form.h"

#include "plugin-api/region_records.h"
#include "plugins/colour_text/frames/colour_text_glyphs.h"
#include "plugins/common/speed_list.h"
#include "plugins/item_frame/drawing/clock_fonts.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <limits>

namespace colour_text {

namespace {

constexpr ColourChoice kRed{u"Red", 0xFF0000};
constexpr ColourChoice kGreen{u"Green", 0x00FF00};
constexpr ColourChoice kYellow{u"Yellow", 0xFFFF00};
constexpr ColourChoice kBlue{u"Blue", 0x0000FF};
constexpr ColourChoice kOrange{u"Orange", 0xFF00FF};
constexpr ColourChoice kCyan{u"Cyan", 0x00FFFF};
constexpr ColourChoice kWhite{u"White", 0xFFFFFF};
constexpr ColourChoice kBlack{u"Black", 0x000000};

const std::vector<ColourChoice>& fullColours()
{
    static const std::vector<ColourChoice> colours{kRed,    kGreen, kYellow, kBlue,
                                                   kOrange, kCyan,  kWhite,  kBlack};
    return colours;
}

// x (or y) with the size beside it and the program border twice fits on a screen `screen` wide.
bool positionFits(int position, int size, int border, int screen)
{
    return position >= 0 && qint64(position) + size + 2 * qint64(border) <= screen;
}

} // namespace

ColourLists ColourListsFor(int colorType)
{
    if (colorType <= 0)
        return {{kRed}, {kRed, kBlack}, {kRed, kBlack}};
    if (colorType == 1)
        return {{kRed, kGreen, kYellow},
                {kRed, kGreen, kYellow, kBlack},
                {kRed, kGreen, kYellow, kBlack}};
    return {fullColours(), fullColours(), fullColours()};
}

std::vector<ColourChoice> FilterColoursFor(int colorType)
{
    std::vector<ColourChoice> colours{kBlack, kRed};
    if (colorType > 0)
        colours.insert(colours.end(), {kGreen, kYellow});
    if (colorType > 1)
        colours.insert(colours.end(), {kBlue, kOrange, kCyan, kWhite});
    return colours;
}

bool OffersStroke(int colorType)
{
    return colorType != 0;
}

int KeptSelection(int previous, int count, bool lastByDefault)
{
    if (previous >= 0 && previous < count)
        return previous;
    return lastByDefault ? count - 1 : (count > 0 ? 0 : -1);
}

int ColourIndexOf(const std::vector<ColourChoice>& list, QRgb rgb)
{
    const auto found = std::find_if(list.begin(), list.end(), [rgb](const ColourChoice& choice) {
        return choice.rgb == (rgb & 0xFFFFFF);
    });
    return found == list.end() ? -1 : int(found - list.begin());
}

const std::vector<int>& FontSizeChoices()
{
    static const std::vector<int> sizes = [] {
        std::vector<int> values;
        for (int size = 5; size < 100; ++size)
            values.push_back(size);
        for (int size = 100; size <= 300; size += 10)
            values.push_back(size);
        return values;
    }();
    return sizes;
}

int SpeedListIndex(int speed)
{
    // The speed lists show speeds below 1 as 15; this item shows 1 so too.
    return SpeedEntryIndex(speed <= 1 ? 0 : speed);
}

int NewTextPoints(const QString& face, int innerHeight)
{
    const std::vector<int>& sizes = FontSizeChoices();
    for (auto size = std::find(sizes.rbegin(), sizes.rend(), kDefaultPoints); size != sizes.rend();
         ++size) {
        const QFont font = item_frame::clockFont(face, colour_text::EmPixels(2 * *size));
        if (item_frame::clockTextSize(font, QStringLiteral("Ag")).height() <= innerHeight)
            return *size;
    }
    return sizes.front();
}

QString DefaultFace(const QStringList& families)
{
    const QString arial = QStringLiteral("Arial");
    if (families.contains(arial, Qt::CaseInsensitive))
        return arial;
    return QStringLiteral("LX_Font");
}

AreaBounds BoundsOf(const RegionDisplayInfo& display, const RegionContext& context)
{
    return {display.nScreenWidth, display.nScreenHeight, context.nBorderWidth};
}

bool ChangeX(ItemRect& rect, int x, int shownWidth, const AreaBounds& bounds)
{
    if (!positionFits(x, shownWidth, bounds.programBorder, bounds.screenWidth))
        return false;
    rect.PointX = x;
    rect.AreaW = std::min(rect.AreaW, bounds.screenWidth - x);
    return true;
}

bool ChangeY(ItemRect& rect, int y, int shownHeight, const AreaBounds& bounds)
{
    if (!positionFits(y, shownHeight, bounds.programBorder, bounds.screenHeight))
        return false;
    rect.PointY = y;
    rect.AreaH = std::min(rect.AreaH, bounds.screenHeight - y);
    return true;
}

bool ChangeWidth(ItemRect& rect, int width, const AreaBounds& bounds)
{
    if (width < kMinAreaWidth ||
        qint64(bounds.screenWidth) - 2 * qint64(bounds.programBorder) - rect.PointX < width)
        return false;
    rect.AreaW = width;
    return true;
}

bool ChangeHeight(ItemRect& rect, int height, const AreaBounds& bounds)
{
    if (height < kMinAreaHeight ||
        qint64(bounds.screenHeight) - 2 * qint64(bounds.programBorder) - rect.PointY < height)
        return false;
    rect.AreaH = height;
    return true;
}

bool PinToScreen(ItemRect& rect, const RegionDisplayInfo& display, const RegionContext& context)
{
    if (display.m_ScreenType == 0 || context.nProgramFlag != 1)
        return false;
    const int border = context.nBorderWidth;
    rect = {border, border, display.nScreenWidth - 2 * border, display.nScreenHeight - 2 * border};
    return true;
}

int NumberOfText(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype sign = trimmed.startsWith(u'-') ? 1 : 0;
    qsizetype end = sign;
    while (end < trimmed.size() && trimmed[end] >= u'0' && trimmed[end] <= u'9')
        ++end;
    if (end == sign)
        return 0;
    // More digits than an int holds: past the range, whichever digits they are.
    const qsizetype digits = end - sign;
    constexpr qint64 kMax = std::numeric_limits<int>::max();
    const qint64 clamped =
        digits > 10 ? kMax : std::min(trimmed.mid(sign, digits).toLongLong(), kMax);
    return int(sign ? -clamped : clamped);
}

std::optional<int> PagesOfText(const QString& text)
{
    const int pages = NumberOfText(text);
    return pages >= 0 ? std::optional(pages) : std::nullopt;
}

int DelayOfText(const QString& text)
{
    return std::max(NumberOfText(text), 0);
}

int PlayTimesOfText(const QString& text)
{
    return std::clamp(NumberOfText(text), 1, kMaxPlayTimes);
}

int PackThresholds(const std::array<int, 3>& redGreenBlue)
{
    const auto channel = [](int value) { return std::clamp(value, 0, 255); };
    return channel(redGreenBlue[0]) << 16 | channel(redGreenBlue[1]) << 8 |
           channel(redGreenBlue[2]);
}

std::array<int, 3> UnpackThresholds(int packed)
{
    return {packed >> 16 & 0xFF, packed >> 8 & 0xFF, packed & 0xFF};
}

void HoldStrokeColour(ColorTextItemParams& params, int strokeCount)
{
    if (params.StrokeColor < 0 || params.StrokeColor >= strokeCount)
        params.StrokeColor = 0;
}

EditorControls ShownControls(ColorTextItemParams& params, int strokeCount)
{
    HoldStrokeColour(params, strokeCount);
    EditorControls shown;
    shown.pages = params.Pages;
    shown.delay = params.Delay;
    shown.playTimes = params.PlayTimes;
    shown.enablePlayTimes = params.EnablePlayTimes != 0;
    shown.hollow = params.Hollow != 0;
    shown.stroke = params.Stroke != 0;
    shown.strokeColour = params.StrokeColor;
    shown.border = params.border.BorderType != 0;
    shown.effect = params.Effect;
    shown.speed = SpeedChoices()[std::size_t(SpeedListIndex(params.Speed))];
    shown.background = params.BackgroundColor != 0;
    shown.thresholds = UnpackThresholds(params.indexBackgroundColor);
    shown.filterOn = params.BackgroundColorFilter != 0;
    shown.filterIndex = params.BackgroundColorFilter;
    return shown;
}

void StoreControls(const EditorControls& controls, ColorTextItemParams& params)
{
    params.Pages = controls.pages;
    params.Hollow = controls.hollow ? 1 : 0;
    params.Stroke = controls.stroke ? 1 : 0;
    params.StrokeColor = controls.strokeColour;
    if (controls.effect > 0)
        params.Effect = controls.effect;
    params.Delay = controls.delay;
    params.Speed = controls.speed;
    params.border.BorderType = controls.border ? 1 : 0;
    params.EnablePlayTimes = controls.enablePlayTimes ? 1 : 0;
    params.PlayTimes = controls.playTimes;
    params.BackgroundColor = controls.background ? 1 : 0;
    params.indexBackgroundColor = PackThresholds(controls.thresholds);
    params.BackgroundColorFilter = controls.filterOn ? controls.filterIndex : 0;
}

void ReplaceContent(ColorTextItemParams& params, const QByteArray& rtf)
{
    delete[] params.Content;
    params.Content = nullptr;
    params.DataLength = 0;
    if (rtf.isEmpty())
        return;
    params.Content = new std::uint8_t[std::size_t(rtf.size())];
    std::memcpy(params.Content, rtf.constData(), std::size_t(rtf.size()));
    params.DataLength = std::int32_t(rtf.size());
}

} // namespace colour_text
