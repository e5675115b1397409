#pragma once

// One Lumexa per user session. The first start holds a lock file and listens on a local socket
// beside it; a later start finds the lock taken, asks the first one to come forward and ends.

#include "shell/app/session_lock.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QWidget;

class SingleInstanceGuard
{
public:
    // Lock file and socket in `folder`; the default is the user's runtime folder. Without a
    // folder (empty) nothing guards the session.
    explicit SingleInstanceGuard(const QString& folder = defaultFolder());
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when this process is the first: it then answers later starts by running `raise`. Also
    // true, with a warning, when the lock cannot be taken at all (this start then runs unguarded).
    // False when another one runs; that one has been asked to come forward (when it could be
    // reached) and this process should end with exit code 0.
    bool Claim(std::function<void()> raise);
    // Stops answering and gives the lock up (the main window is closing).
    void Release();

    // The user's runtime folder; without one, a folder of the user's own in the temporary folder,
    // made with mode 0700. Empty when what stands there is not such a folder.
    static QString defaultFolder();

private:
    QString m_folder;
    QString m_socketPath;
    SessionLock m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_raise;
};

// Brings a window forward: restored when minimised, raised and activated.
void raiseWindow(QWidget* window);
