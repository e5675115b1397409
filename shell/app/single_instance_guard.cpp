#include "shell/app/single_instance_guard.h"

#include "platform/private_folder.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <cstring>
#include <unistd.h>

namespace {

constexpr int kReachOther_ms = 2000;
const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");

} // namespace

QString SingleInstanceGuard::defaultFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    // The temporary folder is everyone's: another user may have made this folder first.
    const QString lastResort =
        QDir::tempPath() + QStringLiteral("/lumexa-") + QString::number(::getuid());
    const PrivateFolderFault fault = makePrivateFolder(lastResort);
    if (fault == PrivateFolderFault::None)
        return lastResort;
    qWarning("The folder %s is not used for the single-instance lock: %s", qPrintable(lastResort),
             privateFolderFaultText(fault));
    return {};
}

SingleInstanceGuard::SingleInstanceGuard(const QString& folder)
    : m_folder(folder)
    , m_socketPath(folder + QStringLiteral("/Lumexa.socket"))
    , m_lock(folder + QStringLiteral("/Lumexa.lock"))
{
    if (!m_folder.isEmpty())
        QDir().mkpath(m_folder);
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    Release();
}

bool SingleInstanceGuard::Claim(std::function<void()> raise)
{
    if (m_folder.isEmpty()) {
        qWarning("No folder of this user's own holds the single-instance lock: this start runs "
                 "unguarded");
        return true;
    }
    const SessionLock::Outcome lock = m_lock.tryLock();
    if (lock == SessionLock::Outcome::Failed) {
        // Nothing says another copy runs: this one starts, unguarded, rather than vanish.
        qWarning("The single-instance lock cannot be taken: %s", std::strerror(m_lock.error()));
    } else if (lock == SessionLock::Outcome::HeldElsewhere) {
        QLocalSocket other;
        other.connectToServer(m_socketPath);
        if (other.waitForConnected(kReachOther_ms)) {
            other.write(kRaiseRequest);
            other.waitForBytesWritten(kReachOther_ms);
            other.disconnectFromServer();
        }
        return false;
    }
    m_raise = std::move(raise);
    // A socket file of a process that died stays behind; the lock says it is ours now.
    QLocalServer::removeServer(m_socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        while (QLocalSocket* client = m_server->nextPendingConnection()) {
            QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
                if (client->readAll().contains('\n') && m_raise)
                    m_raise();
                client->disconnectFromServer();
            });
            QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        }
    });
    if (!m_server->listen(m_socketPath))
        qWarning("Later starts cannot reach this one: %s", qPrintable(m_server->errorString()));
    return true;
}

void SingleInstanceGuard::Release()
{
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    m_raise = nullptr;
    if (m_lock.isLocked())
        m_lock.unlock();
}

void raiseWindow(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}
