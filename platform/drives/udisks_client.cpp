#include "platform/drives/udisks_client.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kBlockPrefix = QStringLiteral("/org/freedesktop/UDisks2/block_devices/");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// A block that belongs to no drive names this one.
const QString kNoDrive = QStringLiteral("/");
// The one refusal that may pass: a program has a file of the device open. The user's refusal of
// the password prompt (NotAuthorized...), a failure, or udisks2 not answering in time are final.
const QString kDeviceBusy = QStringLiteral("org.freedesktop.UDisks2.Error.DeviceBusy");
const QString kNotAuthorized = QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorized");
// The bus's own errors when udisks2 is not there to answer: no bus, no such service on it, or no
// answer in time.
const QString kBusErrorPrefix = QStringLiteral("org.freedesktop.DBus.Error.");
const QStringList kUnreachable = {
    u"ServiceUnknown"_s, u"NameHasNoOwner"_s, u"NoServer"_s, u"Disconnected"_s,
    u"NoReply"_s,        u"Timeout"_s,        u"TimedOut"_s, u"NoNetwork"_s,
};

bool failed(const QDBusMessage& reply)
{
    return reply.type() != QDBusMessage::ReplyMessage;
}

RemovalFailure failureOf(const QString& errorName)
{
    if (errorName == kDeviceBusy)
        return RemovalFailure::Busy;
    if (errorName.startsWith(kNotAuthorized))
        return RemovalFailure::NotAuthorized;
    if (errorName.startsWith(kBusErrorPrefix)) {
        const QString busError = errorName.mid(kBusErrorPrefix.size());
        if (kUnreachable.contains(busError) || busError.startsWith(u"Spawn."))
            return RemovalFailure::ServiceUnreachable;
    }
    return RemovalFailure::Refused;
}

DriveRemoval refusalOf(const QDBusMessage& reply)
{
    return {false, reply.errorMessage(), failureOf(reply.errorName())};
}

// The value of a property reply.
QVariant propertyValue(const QDBusMessage& reply)
{
    if (reply.arguments().isEmpty())
        return {};
    return qdbus_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
}

bool isSafeInPath(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

} // namespace

UDisksClient::UDisksClient(QString connectionName)
    : m_connectionName(std::move(connectionName))
{}

QString UDisksClient::blockPath(const QString& blockName)
{
    // udisks2 writes every other character of the name as "_" and its two hexadecimal digits.
    QString path = kBlockPrefix;
    for (QChar c : blockName) {
        if (isSafeInPath(c))
            path.append(c);
        else
            path.append(QStringLiteral("_%1").arg(c.unicode() & 0xFF, 2, 16, QChar(u'0')));
    }
    return path;
}

DriveRemoval UDisksClient::unmount(const QString& blockName) const
{
    const QDBusMessage reply = call(blockPath(blockName), kFilesystem, QStringLiteral("Unmount"),
                                    {QVariantMap()}, kActionTimeout_ms);
    return failed(reply) ? refusalOf(reply) : DriveRemoval{true, {}};
}

DriveRemoval UDisksClient::powerOff(const QString& diskName) const
{
    const QDBusMessage drive = property(blockPath(diskName), kBlock, QStringLiteral("Drive"));
    if (failed(drive))
        return refusalOf(drive);
    const QString drivePath = propertyValue(drive).value<QDBusObjectPath>().path();
    if (drivePath.isEmpty() || drivePath == kNoDrive)
        return {true, {}};
    // A drive that cannot be powered off (a card reader, an optical drive) gives its medium out
    // instead; one that can do neither (an internal disk) is safe once unmounted.
    for (const auto& [property, method] :
         {std::pair{u"CanPowerOff"_s, u"PowerOff"_s}, std::pair{u"Ejectable"_s, u"Eject"_s}}) {
        const QDBusMessage able = this->property(drivePath, kDrive, property);
        if (failed(able))
            return refusalOf(able);
        if (!propertyValue(able).toBool())
            continue;
        const QDBusMessage reply =
            call(drivePath, kDrive, method, {QVariantMap()}, kActionTimeout_ms);
        return failed(reply) ? refusalOf(reply) : DriveRemoval{true, {}};
    }
    return {true, {}};
}

QDBusMessage UDisksClient::call(const QString& path, const QString& interface,
                                const QString& method, const QVariantList& arguments,
                                int timeout_ms) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    // Unmounting what another user mounted may need the user's password.
    message.setInteractiveAuthorizationAllowed(true);
    const QDBusConnection bus = m_connectionName.isEmpty() ? QDBusConnection::systemBus()
                                                           : QDBusConnection(m_connectionName);
    return bus.call(message, QDBus::Block, timeout_ms);
}

QDBusMessage UDisksClient::property(const QString& path, const QString& interface,
                                    const QString& name) const
{
    return call(path, kProperties, QStringLiteral("Get"), {interface, name}, kPropertyTimeout_ms);
}
