#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>

class QProcess;

namespace testsupport {

// Runs the user-interface thread's event loop until `done` is true or `timeout_ms` have passed;
// returns `done()`.
bool processEventsUntil(const std::function<bool()>& done, int timeout_ms = 5000);

// The bytes of a file; an empty array when it cannot be read.
QByteArray readFile(const QString& path);
// A file of tests/data.
QString dataFile(const QString& relativePath);

// Starts a tool (lxtool, the simulator, a system program) that a test then waits for with
// waitForFinished(-1): ctest's timeout bounds every test, and how fast a tool is the benchmarks
// measure. Should ctest stop the test first, the tool is killed with it instead of running on.
void startTool(QProcess& process, const QString& program, const QStringList& arguments);

// One run of the developer tool build/bin/lxtool, to its end.
struct ToolRun
{
    int exitCode = -1; // -1 when the tool could not be started
    QByteArray out;
    QByteArray err;
    // The non-empty lines of the standard output.
    QStringList lines() const;
};
// Runs in `workingFolder` when one is given, else in the test's own.
ToolRun runLxtool(const QStringList& arguments, const QString& workingFolder = {});

// The symbols a shared library defines for others (nm -D), sorted, less the linker's own marks
// (_end, __bss_start, ...); empty when nm cannot read it.
QStringList exportedSymbols(const QString& library);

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

// Files grow no larger than `bytes` while it lives, in this process and the tools it starts: a
// write past it fails ("File too large") as a write on a full disk does, also for root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    std::uint64_t m_savedLimit = 0;
    void (*m_savedHandler)(int) = nullptr;
};

// Custom border pattern bytes (plugin-api/border/border_pattern_pictures.h) of `width` x `height`
// cells, each the colour `colourOf` (row, column) gives, rows padded to 4 bytes; then `storedWidth`
// and `storedHeight` as big-endian numbers, the real size unless given (a broken pattern
// otherwise).
QByteArray customBorderBytes(int width, int height,
                             const std::function<QRgb(int row, int column)>& colourOf,
                             int storedWidth = -1, int storedHeight = -1);

// Writes `bytes` to `path`, replacing the file; false when it cannot.
bool writeFile(const QString& path, const QByteArray& bytes);

// Writes `folder`/fonts.conf: the tests' font configuration plus a face that has every glyph a
// test draws (tests/data/fonts/EveryGlyph.ttf), put before every other face in whatever the
// configuration is asked for. A tool run with FONTCONFIG_FILE at it sees a machine whose favourite
// face draws everything. Returns the file's path, empty when it cannot be written.
QString writeFontConfigWithEveryGlyph(const QString& folder);

} // namespace testsupport
