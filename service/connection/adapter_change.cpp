#include "service/connection/adapter_change.h"

#include "platform/processes/command_runner.h"
#include "protocol/network_address_text.h"
#include "service/sends/card_address.h"

#include <algorithm>

namespace {

constexpr int kProbeTimeout_ms = 10000;
constexpr int kAddressBits = 32;
constexpr char16_t kNoGateway[] = u"0.0.0.0";

// The permissions a change needs: changing the connection, and bringing it up again.
const QStringList kNeededPermissions = {
    QStringLiteral("org.freedesktop.NetworkManager.settings.modify.system"),
    QStringLiteral("org.freedesktop.NetworkManager.network-control")};

// The fields of one line of nmcli's terse output, which escapes ':' and '\' with a '\'.
QStringList terseFields(const QString& line)
{
    QStringList fields(1);
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\' && i + 1 < line.size())
            fields.last() += line[++i];
        else if (line[i] == u':')
            fields.append(QString());
        else
            fields.last() += line[i];
    }
    return fields;
}

QStringList terseLines(const QByteArray& output)
{
    return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
}

QString macProperty(const QString& connectionType)
{
    // nmcli names the type by its setting in terse output, by the setting's alias elsewhere.
    const bool wireless = connectionType == u"802-11-wireless" || connectionType == u"wifi";
    return wireless ? QStringLiteral("802-11-wireless.cloned-mac-address")
                    : QStringLiteral("802-3-ethernet.cloned-mac-address");
}

bool succeeded(const CommandResult& result)
{
    return result.started && result.finished && result.exitCode == 0;
}

// nmcli writes a warning (its version differing from NetworkManager's, say) to standard error,
// which the runner merges with the answer; the answer is the line that reads "running".
bool reportsRunning(const QByteArray& output)
{
    const QStringList lines = terseLines(output);
    return std::any_of(lines.begin(), lines.end(),
                       [](const QString& line) { return line.trimmed() == u"running"; });
}

AdapterChangeResult refused(const QString& key)
{
    AdapterChangeResult result;
    result.reasonKey = key;
    return result;
}

// Why NetworkManager cannot make the change, or an empty text when it can.
QString networkManagerProblem(CommandRunner& runner)
{
    const CommandResult running =
        runner.run(kNmcliProgram, {"-t", "-f", "RUNNING", "general"}, kProbeTimeout_ms);
    if (!running.started)
        return QStringLiteral("NetworkManagerMissing");
    if (!succeeded(running) || !reportsRunning(running.output))
        return QStringLiteral("NetworkManagerNotRunning");
    const CommandResult permissions =
        runner.run(kNmcliProgram, {"-t", "-f", "PERMISSION,VALUE", "general", "permissions"},
                   kProbeTimeout_ms);
    if (!succeeded(permissions))
        return QStringLiteral("NoRightToChangeAdapter");
    for (const QString& line : terseLines(permissions.output)) {
        const QStringList fields = terseFields(line);
        if (fields.size() == 2 && kNeededPermissions.contains(fields[0]) && fields[1] == u"no")
            return QStringLiteral("NoRightToChangeAdapter");
    }
    return {};
}

} // namespace

QString checkAdapterRequest(const AdapterChangeRequest& request)
{
    if (request.device.isEmpty())
        return QStringLiteral("NoAdapterSelected");
    if (!request.mac.isEmpty() && !isMacText(request.mac))
        return QStringLiteral("InvalidMac");
    if (request.dhcp)
        return {};
    const bool noGateway = request.gateway.isEmpty() || request.gateway == kNoGateway;
    if (!parseDottedQuad(request.ip) || prefixLengthOfMask(request.mask) < 1 ||
        (!noGateway && !parseDottedQuad(request.gateway)))
        return QStringLiteral("InvalidAddress");
    return {};
}

int prefixLengthOfMask(const QString& mask)
{
    const auto bytes = parseDottedQuad(mask);
    if (!bytes)
        return -1;
    const std::uint32_t bits = std::uint32_t((*bytes)[0]) << 24 | std::uint32_t((*bytes)[1]) << 16 |
                               std::uint32_t((*bytes)[2]) << 8 | (*bytes)[3];
    int length = 0;
    while (length < kAddressBits && (bits & (0x80000000u >> length)))
        ++length;
    // The ones must all stand before the zeros.
    const std::uint32_t contiguous = length == 0 ? 0 : ~std::uint32_t(0) << (kAddressBits - length);
    return bits == contiguous ? length : -1;
}

std::optional<DeviceConnection> connectionOfDevice(const QByteArray& terseOutput,
                                                   const QString& device)
{
    for (const QString& line : terseLines(terseOutput)) {
        const QStringList fields = terseFields(line);
        if (fields.size() != 3 || fields[0] != device)
            continue;
        if (fields[2].isEmpty())
            return std::nullopt;
        return DeviceConnection{fields[2], fields[1]};
    }
    return std::nullopt;
}

std::vector<QStringList> adapterChangeCommands(const AdapterChangeRequest& request,
                                               const DeviceConnection& connection)
{
    const QStringList modify = {"connection", "modify", "uuid", connection.uuid};
    std::vector<QStringList> commands;
    if (request.dhcp) {
        commands.push_back(
            modify + QStringList{"ipv4.method", "auto", "ipv4.addresses", "", "ipv4.gateway", ""});
    } else {
        const QString gateway = request.gateway == kNoGateway ? QString() : request.gateway;
        const QString address =
            request.ip + u'/' + QString::number(prefixLengthOfMask(request.mask));
        commands.push_back(modify + QStringList{"ipv4.method", "manual", "ipv4.addresses", address,
                                                "ipv4.gateway", gateway});
    }
    if (!request.mac.isEmpty()) {
        QString mac = request.mac.toUpper();
        mac.replace(u'-', u':');
        commands.push_back(modify + QStringList{macProperty(connection.type), mac});
    }
    commands.push_back({"connection", "up", "uuid", connection.uuid});
    return commands;
}

AdapterChangeResult runAdapterChange(CommandRunner& runner, const AdapterChangeRequest& request,
                                     const std::function<bool()>& stopRequested)
{
    if (const QString fault = checkAdapterRequest(request); !fault.isEmpty())
        return refused(fault);
    if (const QString problem = networkManagerProblem(runner); !problem.isEmpty())
        return refused(problem);
    const CommandResult active = runner.run(
        kNmcliProgram, {"-t", "-f", "DEVICE,TYPE,UUID", "connection", "show", "--active"},
        kProbeTimeout_ms);
    const std::optional<DeviceConnection> connection =
        succeeded(active) ? connectionOfDevice(active.output, request.device) : std::nullopt;
    if (!connection)
        return refused(QStringLiteral("AdapterHasNoConnection"));
    if (stopRequested())
        return refused(QStringLiteral("AdapterChangeStopped"));
    for (const QStringList& arguments : adapterChangeCommands(request, *connection)) {
        const CommandResult result = runner.run(kNmcliProgram, arguments, kNmcliTimeout_ms);
        if (succeeded(result))
            continue;
        AdapterChangeResult failed = refused(QStringLiteral("AdapterChangeFailed"));
        failed.failedCommand = commandLineText(kNmcliProgram, arguments);
        failed.errorText = QString::fromLocal8Bit(result.output).trimmed();
        return failed;
    }
    AdapterChangeResult done;
    done.changed = true;
    return done;
}

QString commandLineText(const QString& program, const QStringList& arguments)
{
    QStringList words{program};
    for (const QString& argument : arguments) {
        const bool plain = !argument.isEmpty() && !argument.contains(u' ') &&
                           !argument.contains(u'"') && !argument.contains(u'\'');
        words.append(
            plain
                ? argument
                : u'\'' + QString(argument).replace(QStringLiteral("'"), QStringLiteral("'\\''")) +
                      u'\'');
    }
    return words.join(u' ');
}
