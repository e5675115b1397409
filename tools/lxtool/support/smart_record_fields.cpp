#include "tools/lxtool/support/smart_record_fields.h"

#include "tools/lxtool/support/command_registry.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace lxtool {

namespace {

// One numeric field: its name, its range and where it goes.
struct NumericField
{
    const char* name;
    qint64 minimum;
    qint64 maximum;
    std::function<void(CSmartSettings&, qint64)> set;
};

template<class T> NumericField field(const char* name, T CSmartSettings::*member)
{
    return {name, qint64(std::numeric_limits<T>::min()), qint64(std::numeric_limits<T>::max()),
            [member](CSmartSettings& record, qint64 value) { record.*member = T(value); }};
}

const std::vector<NumericField>& numericFields()
{
    static const std::vector<NumericField> fields = {
        field("colorType", &CSmartSettings::colorType),
        field("moduleWidth", &CSmartSettings::moduleWidth),
        field("dataPolarityAutoSwitch", &CSmartSettings::dataPolarityAutoSwitch),
        field("dataPolarity", &CSmartSettings::dataPolarity),
        field("oeAutoSwitch", &CSmartSettings::oeAutoSwitch),
        field("oePolarity", &CSmartSettings::oePolarity),
        field("colorAutoSwitch", &CSmartSettings::colorAutoSwitch),
        field("moduleHeight", &CSmartSettings::moduleHeight),
        field("litRows", &CSmartSettings::litRows),
        field("lineCycles", &CSmartSettings::lineCycles),
        field("clockIndex", &CSmartSettings::clockIndex),
        field("use138", &CSmartSettings::use138),
        field("settingsKey", &CSmartSettings::settingsKey),
        field("userEntry", &CSmartSettings::userEntry),
        field("deviceMedium", &CSmartSettings::deviceMedium),
    };
    return fields;
}

std::optional<qint64> number(const QString& text, qint64 minimum, qint64 maximum)
{
    bool ok = false;
    const qint64 value = text.startsWith(u"0x", Qt::CaseInsensitive)
                             ? text.mid(2).toLongLong(&ok, 16)
                             : text.toLongLong(&ok, 10);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

bool setChannelOrder(CSmartSettings& record, const QString& value)
{
    const QStringList channels = value.split(u',');
    if (channels.size() != 4)
        return false;
    std::uint8_t order[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Any byte: the wizard stores 255 for a channel whose colour list it hides.
        const std::optional<qint64> colour = number(channels[i], 0, 255);
        if (!colour)
            return false;
        order[i] = std::uint8_t(*colour);
    }
    std::copy(std::begin(order), std::end(order), record.channelOrder);
    return true;
}

} // namespace

QStringList smartRecordFieldNames()
{
    QStringList names{QStringLiteral("channelOrder")};
    for (const NumericField& numeric : numericFields())
        names.append(QString::fromLatin1(numeric.name));
    return names;
}

bool setSmartRecordField(CSmartSettings& record, const QString& assignment)
{
    const qsizetype equals = assignment.indexOf(u'=');
    const QString name = assignment.left(equals);
    const QString value = equals < 0 ? QString() : assignment.mid(equals + 1);
    bool set = false;
    if (equals > 0 && name == u"channelOrder") {
        set = setChannelOrder(record, value);
    } else if (equals > 0) {
        for (const NumericField& numeric : numericFields()) {
            if (name != QLatin1String(numeric.name))
                continue;
            const std::optional<qint64> parsed = number(value, numeric.minimum, numeric.maximum);
            if (parsed)
                numeric.set(record, *parsed);
            set = parsed.has_value();
        }
    }
    if (!set)
        err() << "not a Smart field assignment: " << assignment
              << " (fields: " << smartRecordFieldNames().join(u", ") << ")\n";
    return set;
}

} // namespace lxtool
