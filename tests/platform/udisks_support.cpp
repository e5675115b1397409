#include "tests/platform/udisks_support.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServer>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <mutex>

namespace testsupport {

namespace {

const QString kConnectionName = QStringLiteral("fake-udisks");
const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
constexpr int kConnectTimeout_ms = 10000;

} // namespace

class FakeUDisks::Object : public QDBusVirtualObject
{
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const std::lock_guard lock(mutex);
        const QString path = message.path();
        const QString member = message.member();
        const QString property = message.arguments().value(1).toString();
        calls.append(path + u' ' + member + (member == u"Get" ? u' ' + property : QString()));
        if (answers.unanswered.contains(member))
            return true;
        if (member == u"Get") {
            connection.send(
                message.createReply(QVariant::fromValue(QDBusVariant(value(property)))));
            return true;
        }
        if (answers.refused.contains(member)) {
            connection.send(message.createErrorReply(answers.refusalName, answers.refusal));
            return true;
        }
        if (member == u"Unmount" && answers.onUnmount)
            answers.onUnmount(path);
        connection.send(message.createReply());
        return true;
    }

    QVariant value(const QString& property) const
    {
        if (property == u"Drive")
            return QVariant::fromValue(QDBusObjectPath(answers.drive));
        if (property == u"CanPowerOff")
            return answers.canPowerOff;
        return answers.ejectable;
    }

    mutable std::mutex mutex;
    QStringList calls;
    Answers answers;
    std::atomic<bool> registered{false};
};

struct FakeUDisks::Parts
{
    QThread thread;
    QDBusServer* server = nullptr;
    Object* object = nullptr;
    bool connected = false;
};

FakeUDisks::FakeUDisks()
    : m_parts(std::make_unique<Parts>())
{
    Parts& parts = *m_parts;
    parts.server = new QDBusServer;
    parts.server->setAnonymousAuthenticationAllowed(true);
    parts.object = new Object;
    Object* object = parts.object;
    QObject::connect(parts.server, &QDBusServer::newConnection, parts.server,
                     [object](const QDBusConnection& connection) {
                         QDBusConnection peer(connection);
                         object->registered =
                             peer.registerVirtualObject(kRoot, object, QDBusConnection::SubPath);
                     });
    parts.server->moveToThread(&parts.thread);
    parts.object->moveToThread(&parts.thread);
    parts.thread.start();
    const QDBusConnection client =
        QDBusConnection::connectToPeer(parts.server->address(), kConnectionName);
    // The stand-in's thread registers its object once the connection is made.
    const QDeadlineTimer deadline(kConnectTimeout_ms);
    while (client.isConnected() && !object->registered && !deadline.hasExpired())
        QThread::msleep(1);
    parts.connected = client.isConnected() && object->registered;
}

FakeUDisks::~FakeUDisks()
{
    QDBusConnection::disconnectFromPeer(kConnectionName);
    Parts& parts = *m_parts;
    QMetaObject::invokeMethod(
        parts.server,
        [&parts] {
            delete parts.server;
            delete parts.object;
        },
        Qt::BlockingQueuedConnection);
    parts.thread.quit();
    parts.thread.wait();
}

bool FakeUDisks::connected() const
{
    return m_parts->connected;
}

QString FakeUDisks::connectionName() const
{
    return kConnectionName;
}

QStringList FakeUDisks::calls() const
{
    const std::lock_guard lock(m_parts->object->mutex);
    return m_parts->object->calls;
}

void FakeUDisks::setAnswers(const Answers& answers)
{
    const std::lock_guard lock(m_parts->object->mutex);
    m_parts->object->answers = answers;
}

} // namespace testsupport
