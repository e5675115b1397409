#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class QWidget;

namespace testsupport {

// Runs the user-interface thread's event loop until `done` is true or `timeout_ms` have passed;
// returns `done()`.
bool processEventsUntil(const std::function<bool()>& done, int timeout_ms = 5000);

// The bytes of a file; an empty array when it cannot be read.
QByteArray readFile(const QString& path);
// Writes `bytes` to `path`, replacing the file; false when it cannot.
bool writeFile(const QString& path, const QByteArray& bytes);
// A file of tests/data.
QString dataFile(const QString& relativePath);

// One run of build/bin/lxtool: its exit code (-1 when it did not finish in 30 s) and the lines
// of its standard output.
struct ToolRun
{
    int exitCode = -1;
    QStringList lines;
};
ToolRun
runLxtool(const QStringList& arguments,
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Runs `action` on the next modal window that opens (a message box, a password dialog), from
// inside that window's own event loop; the action must close it. Gives up after `timeout_ms`.
void onNextModalWindow(std::function<void(QWidget*)> action, int timeout_ms = 5000);
// A left click in the middle of a widget, as the mouse gives it: press, then release.
void clickWidget(QWidget* widget);
// Types `text` into `target` key by key, each key pressed and released.
void typeText(QWidget* target, const QString& text);

// Sets an environment variable for the life of the object and restores the previous state.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const QByteArray& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// Sets TZ (a zone name or a POSIX rule such as "<+0530>-5:30") for its lifetime and restores the
// previous value afterwards; tzset() runs both times.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

} // namespace testsupport
