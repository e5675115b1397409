#include "plugins/temperature/temperature_form.h"

#include <QChar>

#include <algorithm>
#include <limits>

namespace temperature {

namespace {

int clampedSum(int value, int delta)
{
    const qint64 sum = qint64(value) + delta;
    return int(
        std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

std::optional<TypedCorrection> ReadCorrection(const QString& text)
{
    bool number = false;
    const qint64 value = text.toLongLong(&number);
    if (!number)
        return std::nullopt;
    const qint64 held = std::clamp<qint64>(value, kMinCorrection, kMaxCorrection);
    return TypedCorrection{int(held), held != value};
}

int StepCorrection(int correction, int delta)
{
    return std::clamp(clampedSum(correction, delta), kMinCorrection, kMaxCorrection);
}

std::int32_t& PlaceField(TempItemParams& params, Place place)
{
    switch (place) {
    case Place::ValueX:
        return params.LeveX;
    case Place::ValueY:
        return params.VertY;
    case Place::BackX:
        return params.BackX;
    case Place::BackY:
        break;
    }
    return params.BackY;
}

bool IsCentred(std::int32_t position)
{
    return position == kCentred;
}

int StepPlace(Place place, int value, int delta)
{
    const int stepped = clampedSum(value, delta);
    const bool across = place == Place::ValueX || place == Place::BackX;
    return across ? std::max(stepped, 0) : stepped;
}

int SelectItemFace(const QStringList& faces, const QString& fontType)
{
    return item_frame::SelectStoredFace(faces, fontType);
}

QStringList FontSizeLabels()
{
    QStringList labels;
    for (int size = item_frame::kMinFontSize; size <= kLargestListedFontSize; ++size)
        labels << QString::number(size);
    return labels;
}

QStringList UnitLabels()
{
    return {QString::fromUtf8("°C"), QString::fromUtf8("°F")};
}

} // namespace temperature
