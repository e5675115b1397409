#include "tools/controller-sim/places/pty_place.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <unistd.h>

namespace {

constexpr int LastAnswerGrace_ms = 50;

} // namespace

PtyPlace::PtyPlace(SimController& controller, EventLog log, int busy_us)
    : m_controller(controller)
    , m_log(log)
    , m_session(
          controller, [this](const QByteArray& wire, const SimPeer&) { write(wire); },
          std::move(log))
    , m_busyPoller(busy_us, [this] { return readLine(); })
{
    m_session.setVanish([this] { vanish(); });
}

PtyPlace::~PtyPlace()
{
    close();
}

bool PtyPlace::open(QString* error)
{
    if (!m_line.open(error))
        return false;
    const QString link = m_controller.setup().path;
    if (!link.isEmpty()) {
        // A link left by an earlier run is replaced; anything else there is the user's.
        const QFileInfo existing(link);
        if (existing.isSymLink())
            QFile::remove(link);
        else if (existing.exists()) {
            *error = QStringLiteral("%1 exists and is not a link").arg(link);
            close();
            return false;
        }
        if (!QFile::link(m_line.path(), link)) {
            *error = QStringLiteral("cannot link %1 to %2").arg(link, m_line.path());
            close();
            return false;
        }
        m_linked = true;
    }
    m_readable = std::make_unique<QSocketNotifier>(m_line.deviceFd(), QSocketNotifier::Read);
    connect(m_readable.get(), &QSocketNotifier::activated, this,
            [this] { m_busyPoller.readable(); });
    m_writable = std::make_unique<QSocketNotifier>(m_line.deviceFd(), QSocketNotifier::Write);
    m_writable->setEnabled(false);
    connect(m_writable.get(), &QSocketNotifier::activated, this, &PtyPlace::flush);
    return true;
}

QString PtyPlace::path() const
{
    return m_linked ? m_controller.setup().path : m_line.path();
}

bool PtyPlace::readLine()
{
    // One read per wake-up: a request mostly arrives whole, and the line reports again at once
    // while more waits, so reading until it is empty would cost a call on nearly every request.
    char buffer[4096];
    const ssize_t count = ::read(m_line.deviceFd(), buffer, sizeof buffer);
    if (count <= 0)
        return false;
    m_reader.append(QByteArray(buffer, count));
    while (m_line.isOpen()) {
        const std::optional<LinkFrame> frame = m_reader.next();
        if (!frame)
            break;
        m_session.receive(*frame, SimPeer{});
    }
    return true;
}

void PtyPlace::write(const QByteArray& bytes)
{
    if (!m_line.isOpen())
        return;
    m_unwritten.append(bytes);
    flush();
}

void PtyPlace::flush()
{
    while (!m_unwritten.isEmpty() && m_line.isOpen()) {
        const ssize_t count =
            ::write(m_line.deviceFd(), m_unwritten.constData(), m_unwritten.size());
        if (count <= 0)
            break;
        m_unwritten.remove(0, count);
    }
    if (m_writable)
        m_writable->setEnabled(!m_unwritten.isEmpty());
}

void PtyPlace::vanish()
{
    // A moment later, so that the last answer leaves the line first and the notifiers are not
    // destroyed while they signal.
    QTimer::singleShot(LastAnswerGrace_ms, this, [this] {
        if (!m_line.isOpen())
            return;
        close();
        m_log(QStringLiteral("vanished %1").arg(m_controller.setup().id));
    });
}

void PtyPlace::close()
{
    m_readable.reset();
    m_writable.reset();
    m_line.close();
    if (m_linked)
        QFile::remove(m_controller.setup().path);
    m_linked = false;
}
