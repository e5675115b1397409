#include "plugins/count/count_form.h"

#include "platform/local_time.h"
#include "plugin-api/language_texts.h"
#include "plugins/count/count_parts.h"

#include <algorithm>

namespace count {

namespace {

constexpr int kAllUnitFlags = kShowDays | kShowHours | kShowMinutes | kShowSeconds;

// The languages by their own names, in the list's order; the digits-only entry and ":" follow.
struct NamedLanguage
{
    const char16_t* name;
    int value;
};
constexpr NamedLanguage kNamedLanguages[] = {
    {u"简体中文", 0}, {u"繁体中文", 1},    {u"English", 2},    {u"فارسی", 4},
    {u"España", 5},   {u"日本語", 6},      {u"한국의", 7},     {u"Türkiye", 8},
    {u"Rus", 9},      {u"tiếng Việt", 10}, {u"Indonesia", 11}, {u"polski", 12}};
constexpr int kColonLanguage = 13;

QString digitsOnlyCaption(const LanguageTexts& texts)
{
    const auto& entries = texts.entries();
    const bool listed = std::any_of(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.key == u"DigitOnly" && entry.id.isEmpty();
    });
    return listed ? texts.GetText(u"DigitOnly") : QStringLiteral("Digit Only");
}

// The field of a position, writable or not as the record is.
template<class Params> auto& positionField(Params& params, Position position)
{
    switch (position) {
    case Position::CountX:
        return params.FontX_timing;
    case Position::CountY:
        return params.FontY_timing;
    case Position::BackX:
        return params.BackX_timing;
    case Position::BackY:
        break;
    }
    return params.BackY_timing;
}

} // namespace

std::uint8_t WithUnit(std::uint8_t flags, int unitFlag, bool on)
{
    const int changed = on ? flags | unitFlag : flags & ~unitFlag;
    return std::uint8_t(changed & kAllUnitFlags);
}

QList<UnitLanguageEntry> UnitLanguageList(const LanguageTexts& texts)
{
    QList<UnitLanguageEntry> list;
    for (const NamedLanguage& language : kNamedLanguages)
        list.append({QString::fromUtf16(language.name), language.value});
    list.append({digitsOnlyCaption(texts), kDigitsOnlyLanguage});
    list.append({QStringLiteral(":"), kColonLanguage});
    return list;
}

int UnitLanguageIndex(const QList<UnitLanguageEntry>& list, int stored)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [stored](const auto& entry) { return entry.value == stored; });
    return found == list.end() ? -1 : int(found - list.begin());
}

int SelectItemFace(const QStringList& faces, const TimingItemParams& params)
{
    const QString& stored = params.strFont_timing;
    const auto found = std::find_if(faces.begin(), faces.end(), [&](const QString& face) {
        return !stored.isEmpty() && face.startsWith(stored, Qt::CaseInsensitive);
    });
    if (found != faces.end())
        return int(found - faces.begin());
    return item_frame::DrawnFaceIndex(faces, stored);
}

bool ChangeTarget(TimingItemParams& params, const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid() || date < kFirstControllerDate ||
        date > kLastControllerDate)
        return false;
    const std::optional<qint64> moment = LocalSeconds(date.year(), date.month(), date.day(),
                                                      time.hour(), time.minute(), time.second());
    if (!moment)
        return false;
    params.nYear = date.year();
    params.nMonth = date.month();
    params.nDay = date.day();
    params.nHour = time.hour();
    params.nMin = time.minute();
    params.nSec = time.second();
    params.Taraget_timing = *moment;
    return true;
}

QDate ShownTargetDate(const TimingItemParams& params)
{
    const QDate stored(params.nYear, params.nMonth, params.nDay);
    if (!stored.isValid())
        return kFirstControllerDate;
    return std::clamp(stored, kFirstControllerDate, kLastControllerDate);
}

QTime ShownTargetTime(const TimingItemParams& params)
{
    const QTime stored(params.nHour, params.nMin, params.nSec);
    return stored.isValid() ? stored : QTime(0, 0);
}

int LowestPosition(Position position)
{
    // A number edit of five characters reaches down to -9999.
    return position == Position::CountX ? 0 : -9999;
}

int PositionValue(const TimingItemParams& params, Position position)
{
    return positionField(params, position);
}

void SetPosition(TimingItemParams& params, Position position, int value)
{
    positionField(params, position) = std::uint16_t(value);
}

} // namespace count
