#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <csignal>
#include <ctime>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace testsupport {

bool processEventsUntil(const std::function<bool()>& done, int timeout_ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeout_ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString dataFile(const QString& relativePath)
{
    return QStringLiteral(LUMEXA_TEST_DATA_DIR) + QLatin1Char('/') + relativePath;
}

void startTool(QProcess& process, const QString& program, const QStringList& arguments)
{
    const pid_t test = ::getpid();
    process.setChildProcessModifier([test] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The test may have ended between the fork and the line above.
        if (::getppid() != test)
            ::_exit(127);
    });
    process.start(program, arguments);
}

QStringList ToolRun::lines() const
{
    return QString::fromLatin1(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList exportedSymbols(const QString& library)
{
    QProcess nm;
    startTool(nm, QStringLiteral("nm"),
              {QStringLiteral("-D"), QStringLiteral("--defined-only"), library});
    if (!nm.waitForFinished(-1))
        return {};
    QStringList symbols;
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 3 && (!fields[2].startsWith('_') || fields[2].startsWith("_Z")))
            symbols << QString::fromLatin1(fields[2]);
    }
    symbols.sort();
    return symbols;
}

ToolRun runLxtool(const QStringList& arguments, const QString& workingFolder)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    startTool(process, QStringLiteral(LUMEXA_BUILD_DIR "/bin/lxtool"), arguments);
    if (!process.waitForFinished(-1))
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

ScopedTimeZone::ScopedTimeZone(const char* zone)
    : m_previous(qgetenv("TZ"))
    , m_hadPrevious(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", zone);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (m_hadPrevious)
        qputenv("TZ", m_previous);
    else
        qunsetenv("TZ");
    tzset();
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes)
{
    struct rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_savedLimit = limit.rlim_cur;
    // Ignored, the signal stays ignored in the tools started meanwhile: their write fails instead.
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    struct rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_savedLimit);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_savedHandler);
}

ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value)
    : m_name(name)
    , m_had(qEnvironmentVariableIsSet(name))
    , m_old(qgetenv(name))
{
    qputenv(name, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (m_had)
        qputenv(m_name, m_old);
    else
        qunsetenv(m_name);
}

QByteArray customBorderBytes(int width, int height,
                             const std::function<QRgb(int row, int column)>& colourOf,
                             int storedWidth, int storedHeight)
{
    const int rowSize = (3 * width + 3) / 4 * 4;
    QByteArray bytes(qsizetype(rowSize) * height, '\0');
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const QRgb colour = colourOf(row, column);
            char* pixel = bytes.data() + qsizetype(row) * rowSize + 3 * column;
            pixel[0] = char(qBlue(colour));
            pixel[1] = char(qGreen(colour));
            pixel[2] = char(qRed(colour));
        }
    }
    uchar size[8];
    qToBigEndian<quint32>(quint32(storedWidth < 0 ? width : storedWidth), size);
    qToBigEndian<quint32>(quint32(storedHeight < 0 ? height : storedHeight), size + 4);
    return bytes + QByteArray(reinterpret_cast<const char*>(size), sizeof size);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QString writeFontConfigWithEveryGlyph(const QString& folder)
{
    const QString faces = folder + QStringLiteral("/faces");
    const QString config = folder + QStringLiteral("/fonts.conf");
    const QString text =
        QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                       "  <include ignore_missing=\"no\">" LUMEXA_BUILD_DIR
                       "/tests/fonts.conf</include>\n"
                       "  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n"
                       "  <match target=\"pattern\">\n"
                       "    <edit name=\"family\" mode=\"prepend\" binding=\"strong\">"
                       "<string>Lumexa Every Glyph</string></edit>\n"
                       "  </match>\n</fontconfig>\n")
            .arg(faces, folder + QStringLiteral("/fontconfig-cache"));
    const bool written = QDir().mkpath(faces) &&
                         QFile::copy(dataFile(QStringLiteral("fonts/EveryGlyph.ttf")),
                                     faces + QStringLiteral("/EveryGlyph.ttf")) &&
                         writeFile(config, text.toUtf8());
    return written ? config : QString();
}

} // namespace testsupport
