#include "plugins/scribelet/scribelet_form.h"

#include "plugin-api/language_texts.h"
#include "plugin-api/region_records.h"
#include "plugins/scribelet/scribelet_render.h"

#include <algorithm>

namespace scribelet {

namespace {

constexpr int kFallbackSpeed = 15;
constexpr int kHighestEffectInDisplayList = kRandomEffect;
constexpr int kStretchStep = 10;
// The text is at least this many dots inside its border.
constexpr int kMinimumContentWidth = 16;
constexpr int kMinimumContentHeight = 8;

// The entries of `key` whose id is an effect code, ordered by code.
EffectList effectList(const LanguageTexts& texts, const char16_t* key, int highestCode)
{
    struct Entry
    {
        int code;
        QString name;
    };
    std::vector<Entry> entries;
    for (const LanguageTextEntry& entry : texts.GetTextList(key)) {
        bool number = false;
        const int code = entry.id.toInt(&number);
        if (number && code >= 0 && code <= highestCode)
            entries.push_back({code, entry.text});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.code < b.code; });
    EffectList list;
    for (const Entry& entry : entries) {
        list.codes.push_back(entry.code);
        list.names << entry.name;
    }
    return list;
}

bool fitsScreen(qint64 start, qint64 size, int screenSize, int margin)
{
    return start >= margin && start + size <= qint64(screenSize) - margin;
}

} // namespace

bool IsContinuousEffect(int displayEffect)
{
    return displayEffect >= kContinuousLeft && displayEffect <= kContinuousUp;
}

const std::vector<int>& SpeedChoices()
{
    static const std::vector<int> choices = [] {
        std::vector<int> values;
        for (int speed = 1; speed < 10; ++speed)
            values.push_back(speed);
        for (int speed = 10; speed < 100; speed += 5)
            values.push_back(speed);
        for (int speed = 100; speed <= 200; speed += 20)
            values.push_back(speed);
        return values;
    }();
    return choices;
}

QStringList SpeedTexts(const LanguageTexts& texts)
{
    QStringList list;
    for (int speed : SpeedChoices())
        list << QString::number(speed);
    list.front() += u'(' + texts.GetText(u"Fastest") + u')';
    list.back() += u'(' + texts.GetText(u"Slowest") + u')';
    return list;
}

int SpeedEntryIndex(int speed)
{
    const std::vector<int>& choices = SpeedChoices();
    int wanted = speed;
    if (speed < 1)
        wanted = kFallbackSpeed;
    else if (speed > choices.back())
        wanted = choices.back();
    else if (speed > 100)
        wanted = speed - speed % 20;
    else if (speed > 10)
        wanted = speed - speed % 5;
    const auto found = std::find(choices.begin(), choices.end(), wanted);
    return found == choices.end() ? 0 : int(found - choices.begin());
}

int SpeedOfText(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toInt();
}

int EffectList::indexOf(int code) const
{
    const auto found = std::find(codes.begin(), codes.end(), code);
    return found == codes.end() ? -1 : int(found - codes.begin());
}

EffectList DisplayEffectList(const LanguageTexts& texts)
{
    return effectList(texts, u"DisplayEffects", kHighestEffectInDisplayList);
}

EffectList ClearEffectList(const LanguageTexts& texts)
{
    return effectList(texts, u"ClearEffects", kNoClear);
}

QString DisplayEffectName(const LanguageTexts& texts, int code)
{
    const QString id = QString::number(code);
    for (const LanguageTextEntry& entry : texts.GetTextList(u"DisplayEffects")) {
        if (entry.id == id)
            return entry.text;
    }
    return id;
}

bool ApplyEffectRules(EffectChoice& effects)
{
    if (IsContinuousEffect(effects.display)) {
        effects.dwell = 0;
        effects.clear = kNoClear;
        return true;
    }
    if (effects.dwell == 0)
        effects.dwell = kDefaultDwell_s;
    return false;
}

int DefaultContinuousEffect(bool multiLine)
{
    return multiLine ? kContinuousUp : kContinuousLeft;
}

AreaBounds BoundsOf(const TextItemParams& params, const RegionDisplayInfo& display,
                    const RegionContext& context)
{
    return {display.nScreenWidth, display.nScreenHeight, context.nBorderWidth,
            TextBorderWidth(params)};
}

int MinimumWidth(const AreaBounds& bounds)
{
    return 2 * bounds.border + kMinimumContentWidth;
}

int MinimumHeight(const AreaBounds& bounds)
{
    return 2 * bounds.border + kMinimumContentHeight;
}

bool IsAreaValid(const ItemRect& rect, const AreaBounds& bounds)
{
    return fitsScreen(rect.PointX, rect.AreaW, bounds.screenWidth, bounds.margin) &&
           fitsScreen(rect.PointY, rect.AreaH, bounds.screenHeight, bounds.margin) &&
           rect.AreaW >= MinimumWidth(bounds) && rect.AreaH >= MinimumHeight(bounds);
}

bool ChangeX(ItemRect& rect, int x, const AreaBounds& bounds)
{
    if (!fitsScreen(x, rect.AreaW, bounds.screenWidth, bounds.margin))
        return false;
    rect.PointX = x;
    return true;
}

bool ChangeY(ItemRect& rect, int y, const AreaBounds& bounds)
{
    if (!fitsScreen(y, rect.AreaH, bounds.screenHeight, bounds.margin))
        return false;
    rect.PointY = y;
    return true;
}

bool ChangeWidth(ItemRect& rect, int width, const AreaBounds& bounds)
{
    if (width < MinimumWidth(bounds) ||
        !fitsScreen(rect.PointX, width, bounds.screenWidth, bounds.margin))
        return false;
    rect.AreaW = width;
    return true;
}

bool ChangeHeight(ItemRect& rect, int height, const AreaBounds& bounds)
{
    if (height < MinimumHeight(bounds) ||
        !fitsScreen(rect.PointY, height, bounds.screenHeight, bounds.margin))
        return false;
    rect.AreaH = height;
    return true;
}

bool FitAreaToBorder(ItemRect& rect, const AreaBounds& bounds)
{
    rect.AreaW = std::max(rect.AreaW, kMinimumContentWidth);
    rect.AreaH = std::max(rect.AreaH, kMinimumContentHeight);
    if (IsAreaValid(rect, bounds))
        return true;
    rect.AreaW = MinimumWidth(bounds);
    rect.AreaH = MinimumHeight(bounds);
    return bounds.border == 0 || IsAreaValid(rect, bounds);
}

ItemRect LockedAreaRect(const AreaBounds& bounds)
{
    return {bounds.margin, bounds.margin, bounds.screenWidth - 2 * bounds.margin,
            bounds.screenHeight - 2 * bounds.margin};
}

int StepStretch(int stretch, bool up)
{
    int stepped = 0;
    if (stretch % kStretchStep != 0) {
        // To the next step in the click's direction (division truncates toward zero).
        const int truncated = stretch / kStretchStep * kStretchStep;
        const bool truncatedUp = truncated > stretch;
        stepped = truncatedUp == up ? truncated : truncated + (up ? kStretchStep : -kStretchStep);
    } else {
        stepped = stretch + (up ? kStretchStep : -kStretchStep);
    }
    return stepped < kMinimumStretch ? kMinimumStretch / kStretchStep * kStretchStep : stepped;
}

QStringList StrokeColourKeys(int colorType)
{
    switch (colorType) {
    case 0:
        return {QStringLiteral("Red")};
    case 1:
        return {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Yellow")};
    default:
        return {QStringLiteral("Red"),   QStringLiteral("Green"),  QStringLiteral("Yellow"),
                QStringLiteral("Blue"),  QStringLiteral("Orange"), QStringLiteral("Cyan"),
                QStringLiteral("White"), QStringLiteral("Black")};
    }
}

QStringList BackgroundColourKeys(int colorType)
{
    // On two colours the fourth entry lights no plane: it is black there.
    if (colorType == 1)
        return StrokeColourKeys(1) << QStringLiteral("Black");
    return StrokeColourKeys(colorType);
}

} // namespace scribelet
