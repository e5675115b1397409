#include "comm/comm_config.h"

#include "platform/app_folders.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <optional>

namespace {

// A setting ("Section/Name") as the file gives it; nullopt when the file does not name it.
std::optional<QString> settingText(const IniFile& file, const QString& key)
{
    const qsizetype slash = key.indexOf(u'/');
    return file.wholeValue(key.first(slash), key.sliced(slash + 1));
}

bool boolValue(const IniFile& file, const QString& key, bool fallback)
{
    const std::optional<QString> text = settingText(file, key);
    if (!text)
        return fallback;
    // As a settings file has always been read: anything but nothing, "0" or "false" is on.
    return !text->isEmpty() && *text != u"0" && text->compare(u"false", Qt::CaseInsensitive) != 0;
}

int boundedInt(const IniFile& file, const QString& key, int fallback, int low, int high)
{
    bool ok = false;
    const int value = settingText(file, key).value_or(QString()).toInt(&ok);
    return ok ? std::clamp(value, low, high) : fallback;
}

QStringList listValue(const IniFile& file, const QString& key, const QStringList& fallback)
{
    const std::optional<QString> text = settingText(file, key);
    if (!text)
        return fallback;
    QStringList values;
    for (const QString& value : text->split(u',')) {
        if (!value.trimmed().isEmpty())
            values.append(value.trimmed());
    }
    return values;
}

QString joined(const QStringList& values)
{
    return values.join(QLatin1Char(','));
}

CommConfig commConfigOf(const IniFile& settings)
{
    CommConfig config;
    config.loopbackOnly = boolValue(settings, QStringLiteral("Network/LoopbackOnly"), false);
    config.controllerPort = std::uint16_t(boundedInt(
        settings, QStringLiteral("Network/ControllerPort"), config.controllerPort, 1, 65535));
    config.localPort = std::uint16_t(
        boundedInt(settings, QStringLiteral("Network/LocalPort"), config.localPort, 0, 65535));
    config.searchTargets =
        listValue(settings, QStringLiteral("Network/SearchTargets"), config.searchTargets);
    config.wifiTargets =
        listValue(settings, QStringLiteral("Network/WifiTargets"), config.wifiTargets);
    config.serialPorts = listValue(settings, QStringLiteral("Serial/Ports"), {});
    QList<int> rates;
    for (const QString& rate : listValue(settings, QStringLiteral("Serial/BaudRates"), {})) {
        if (const int value = rate.toInt(); value > 0)
            rates.append(value);
    }
    if (!rates.isEmpty())
        config.baudRates = rates;
    config.serialAnswerWait_ms = boundedInt(settings, QStringLiteral("Serial/AnswerWait_ms"),
                                            config.serialAnswerWait_ms, 1, 10000);
    config.resends = boundedInt(settings, QStringLiteral("Link/Resends"), config.resends, 0, 10);
    config.resendInterval_ms = boundedInt(settings, QStringLiteral("Link/ResendInterval_ms"),
                                          config.resendInterval_ms, 1, 60000);
    config.firmwareResendInterval_ms =
        boundedInt(settings, QStringLiteral("Link/FirmwareResendInterval_ms"),
                   config.firmwareResendInterval_ms, 1, 60000);
    config.pollInterval_ms = boundedInt(settings, QStringLiteral("Link/PollInterval_ms"),
                                        config.pollInterval_ms, 10, 600000);
    config.pollMisses =
        boundedInt(settings, QStringLiteral("Link/PollMisses"), config.pollMisses, 1, 100);
    return config;
}

} // namespace

QString commConfigPath()
{
    const QString folder = GetUserConfigDirectory();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Comm.ini");
}

CommConfig loadCommConfig()
{
    return loadCommConfig(commConfigPath());
}

CommConfig loadCommConfig(const QString& path, FileReadFault* fault)
{
    const SmallFileRead read = readSmallRegularFile(path, kLargestCommConfigFile);
    if (fault)
        *fault = read.fault;
    CommConfig config = read ? commConfigOf(IniFile::fromBytes(read.bytes)) : CommConfig();
    if (qEnvironmentVariableIntValue(CommLoopbackEnvironment) == 1)
        config.loopbackOnly = true;
    return config;
}

FileWriteResult saveCommConfig(const QString& path, const CommConfig& config)
{
    QStringList rates;
    for (int rate : config.baudRates)
        rates.append(QString::number(rate));
    const QString text =
        QStringLiteral("[Network]\n"
                       "LoopbackOnly=%1\nControllerPort=%2\nLocalPort=%3\n"
                       "SearchTargets=%4\nWifiTargets=%5\n\n"
                       "[Serial]\nPorts=%6\nBaudRates=%7\nAnswerWait_ms=%8\n\n"
                       "[Link]\nResends=%9\nResendInterval_ms=%10\n"
                       "FirmwareResendInterval_ms=%11\nPollInterval_ms=%12\nPollMisses=%13\n")
            .arg(config.loopbackOnly ? u"true" : u"false")
            .arg(config.controllerPort)
            .arg(config.localPort)
            .arg(joined(config.searchTargets), joined(config.wifiTargets),
                 joined(config.serialPorts), joined(rates))
            .arg(config.serialAnswerWait_ms)
            .arg(config.resends)
            .arg(config.resendInterval_ms)
            .arg(config.firmwareResendInterval_ms)
            .arg(config.pollInterval_ms)
            .arg(config.pollMisses);
    return writeFileAtomically(path, text.toUtf8());
}
