#include "tools/controller-sim/controller_setup_parser.h"

#include "model/project/controller_models.h"
#include "protocol/network_address_text.h"

namespace {

constexpr int DefaultWidth = 128;
constexpr int DefaultHeight = 32;
constexpr std::uint32_t DefaultMadeAt = 1704067200; // 2024-01-01
constexpr int MaxTextBytes = 255;

std::uint8_t mediumFlag(SimMedium medium)
{
    switch (medium) {
    case SimMedium::Serial:
        return kMediaSerial;
    case SimMedium::Wifi:
        return kMediaWifi;
    case SimMedium::Network:
        return kMediaEthernet;
    }
    return 0;
}

const CardTypeEntry* rowOfType(int type)
{
    for (const CardTypeEntry& row : cardTypeTable()) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

// The first model that talks over the medium, else the first of the table.
const CardTypeEntry& defaultRow(SimMedium medium)
{
    for (const CardTypeEntry& row : cardTypeTable()) {
        if (row.mediaFlags & mediumFlag(medium))
            return row;
    }
    return cardTypeTable().front();
}

ControllerSetup defaults(int id, SimMedium medium)
{
    ControllerSetup setup;
    setup.id = id;
    setup.medium = medium;
    const CardTypeEntry& row = defaultRow(medium);
    ControllerDescription& description = setup.description;
    description.cardType = std::uint16_t(row.type);
    description.width = std::uint16_t(std::min(DefaultWidth, row.maxWidth));
    description.height = std::uint16_t(std::min(DefaultHeight, row.maxHeight));
    // Locally administered hardware addresses, one per controller.
    description.mac = {0x02, 0x00, 0x00, 0x00, std::uint8_t(id >> 8), std::uint8_t(id)};
    // Each claims an address of its own, as cards on one network do; the library reaches them
    // all where they answer from, on 127.0.0.1.
    description.ip = {127, 0, std::uint8_t(id >> 8), std::uint8_t(id)};
    description.mask = {255, 0, 0, 0};
    description.cardId = "SIM" + QByteArray::number(id);
    description.cardName = QStringLiteral("Simulated %1").arg(id);
    description.status = "V1.0";
    setup.firmwareVersion = "V1.0";
    setup.madeAt = DefaultMadeAt;
    return setup;
}

std::optional<int> numberInRange(const QString& value, int low, int high)
{
    bool ok = false;
    const int result = value.toInt(&ok);
    return ok && result >= low && result <= high ? std::optional<int>(result) : std::nullopt;
}

bool setAddress(const QString& value, std::array<std::uint8_t, 4>& out)
{
    const auto parsed = parseDottedQuad(value);
    if (parsed)
        out = *parsed;
    return parsed.has_value();
}

// Applies one description key; nullopt when `key` is not one.
std::optional<bool> applyDescription(ControllerSetup& setup, const QString& key,
                                     const QString& value)
{
    ControllerDescription& description = setup.description;
    if (key == u"width" || key == u"height") {
        const std::optional<int> dots = numberInRange(value, 1, 65535);
        if (dots)
            (key == u"width" ? description.width : description.height) = std::uint16_t(*dots);
        return dots.has_value();
    }
    if (key == u"color") {
        const std::optional<int> colour = numberInRange(value, 0, 2);
        if (colour)
            description.colorType = std::uint8_t(*colour);
        return colour.has_value();
    }
    if (key == u"mac") {
        const auto mac = parseHardwareAddress(value);
        if (mac)
            description.mac = *mac;
        return mac.has_value();
    }
    if (key == u"ip")
        return setAddress(value, description.ip);
    if (key == u"mask")
        return setAddress(value, description.mask);
    if (key == u"gateway")
        return setAddress(value, description.gateway);
    if (key == u"id" || key == u"name" || key == u"status" || key == u"firmware") {
        const QByteArray text = key == u"name" ? value.toUtf8() : value.toLatin1();
        if (text.size() > MaxTextBytes)
            return false;
        if (key == u"id")
            description.cardId = text;
        else if (key == u"name")
            description.cardName = value;
        else if (key == u"status")
            description.status = text;
        else
            setup.firmwareVersion = text;
        return true;
    }
    if (key == u"made") {
        bool ok = false;
        setup.madeAt = value.toUInt(&ok);
        return ok;
    }
    if (key == u"state") {
        if (value == u"running")
            description.state = ControllerState::Running;
        else if (value == u"boot")
            description.state = ControllerState::Boot;
        else if (value == u"error")
            description.state = ControllerState::NetworkError;
        else
            return false;
        return true;
    }
    return std::nullopt;
}

std::optional<SimMedium> mediumOf(const QString& value)
{
    if (value == u"net")
        return SimMedium::Network;
    if (value == u"wifi")
        return SimMedium::Wifi;
    if (value == u"serial")
        return SimMedium::Serial;
    return std::nullopt;
}

} // namespace

std::optional<ControllerSetup> parseControllerSetup(const QString& text, int id, QString* error)
{
    QList<std::pair<QString, QString>> settings;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals <= 0) {
            *error = QStringLiteral("\"%1\" is not KEY=VALUE").arg(item);
            return std::nullopt;
        }
        settings.append({item.first(equals).trimmed(), item.sliced(equals + 1).trimmed()});
    }
    // The medium and the model decide the defaults, so they are read first.
    SimMedium medium = SimMedium::Network;
    const CardTypeEntry* model = nullptr;
    for (const auto& [key, value] : settings) {
        if (key == u"medium") {
            const std::optional<SimMedium> chosen = mediumOf(value);
            if (!chosen) {
                *error = QStringLiteral("medium is net, wifi or serial, not \"%1\"").arg(value);
                return std::nullopt;
            }
            medium = *chosen;
        } else if (key == u"type" || key == u"model") {
            const std::optional<int> type = key == u"type"
                                                ? numberInRange(value, 0, 65535)
                                                : std::optional<int>(GetCardTypeByName(value));
            model = type ? rowOfType(*type) : nullptr;
            if (!model) {
                *error = QStringLiteral("no controller model %1").arg(value);
                return std::nullopt;
            }
        }
    }
    ControllerSetup setup = defaults(id, medium);
    if (model) {
        setup.description.cardType = std::uint16_t(model->type);
        setup.description.width = std::uint16_t(std::min(DefaultWidth, model->maxWidth));
        setup.description.height = std::uint16_t(std::min(DefaultHeight, model->maxHeight));
    }
    for (const auto& [key, value] : settings) {
        if (key == u"medium" || key == u"type" || key == u"model")
            continue;
        bool ok = false;
        if (key == u"port") {
            const std::optional<int> port = numberInRange(value, 0, 65535);
            setup.port = std::uint16_t(port.value_or(0));
            ok = port.has_value();
        } else if (key == u"path") {
            setup.path = value;
            ok = !value.isEmpty();
        } else if (const std::optional<bool> applied = applyDescription(setup, key, value)) {
            ok = *applied;
        } else if (!setup.faults.apply(key, value, error)) {
            return std::nullopt;
        } else {
            ok = true;
        }
        if (!ok) {
            *error = QStringLiteral("bad value \"%1\" for %2").arg(value, key);
            return std::nullopt;
        }
    }
    const CardTypeEntry& row = GetCardTypeEntry(setup.description.cardType);
    if (setup.description.width > row.maxWidth || setup.description.height > row.maxHeight) {
        *error = QStringLiteral("%1 drives at most %2 x %3 dots")
                     .arg(row.name)
                     .arg(row.maxWidth)
                     .arg(row.maxHeight);
        return std::nullopt;
    }
    if (setup.medium != SimMedium::Serial && !setup.path.isEmpty()) {
        *error = QStringLiteral("path is for serial controllers");
        return std::nullopt;
    }
    return setup;
}

QString controllerSetupHelp()
{
    return QStringLiteral(
        "Controller settings (--controller KEY=VALUE,KEY=VALUE...; no commas inside values):\n"
        "  medium=net|wifi|serial  net: UDP, dialects 1 and 3; wifi: UDP, dialect 2;\n"
        "                          serial: a pseudo-terminal, dialect 0 (default net)\n"
        "  port=N                  UDP port on 127.0.0.1 (default 0: any free port)\n"
        "  path=PATH               serial: the pseudo-terminal is linked there (a link\n"
        "                          already there is replaced, any other file is refused)\n"
        "  type=N | model=NAME     controller model of the model table (default: the first\n"
        "                          model that talks over the medium)\n"
        "  width=N height=N        screen size in dots (default 128 x 32, within the model)\n"
        "  color=0|1|2             one colour, two colours, full colour (default 0)\n"
        "  id=TEXT name=TEXT       card id and card name (default SIM<n>, \"Simulated <n>\")\n"
        "  mac=XX-XX-XX-XX-XX-XX   hardware address (default 02-00-00-00-00-<n>)\n"
        "  ip=A.B.C.D mask=A.B.C.D gateway=A.B.C.D\n"
        "                          what the card reports (default 127.0.0.<n>, 255.0.0.0,\n"
        "                          0.0.0.0); it is reached on 127.0.0.1 whatever it reports\n"
        "  firmware=TEXT           answer to the firmware version request (default V1.0)\n"
        "  made=SECONDS            manufacturing date, seconds since 1970\n"
        "  state=running|boot|error status=TEXT\n"
        "                          the state searches report, and the status text with it\n"
        "                          (firmware version, or the error text)\n"
        "Faults (requests are counted from 1 per controller; resends are not counted again):\n"
        "  drop=N                  lose the reply to request N once (the resend is answered)\n"
        "  corrupt=N               send the reply to request N once with a bad checksum\n"
        "  withhold=N              never answer request N, nor its resends\n"
        "  drop-rate=P             lose this fraction (0..1) of all replies\n"
        "  delay=MS                hold every reply back this long\n"
        "  error=CODE:RESULT[:N]   answer command CODE (0x.. or decimal) with RESULT instead of\n"
        "                          carrying it out; with N, only its N-th request\n"
        "  vanish=N                serial: leave the line after answering N requests\n"
        "drop, corrupt, withhold and error may be given more than once.\n");
}
