#include "shell/app/single_instance_guard.h"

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
    return QDir::tempPath() + QStringLiteral("/lumexa-") + QString::number(::getuid());
}

SingleInstanceGuard::SingleInstanceGuard(const QString& folder)
    : m_socketPath(folder + QStringLiteral("/Lumexa.socket"))
    , m_lock(folder + QStringLiteral("/Lumexa.lock"))
{
    QDir().mkpath(folder);
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    Release();
}

bool SingleInstanceGuard::Claim(std::function<void()> raise)
{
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
