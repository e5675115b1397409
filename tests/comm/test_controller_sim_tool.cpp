// The simulator's command line, as a developer meets it.

#include "tests/support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SimulatorRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

SimulatorRun runSimulator(const QStringList& arguments)
{
    QProcess process;
    testsupport::startTool(process, QStringLiteral(LUMEXA_BUILD_DIR "/bin/controller-sim"),
                           arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(-1))
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(ControllerSimTool, HelpDocumentsEveryOptionSettingAndFault)
{
    const SimulatorRun run = runSimulator({u"--help"_s});
    ASSERT_EQ(run.exitCode, 0);
    for (const char* word : {"--controller", "--output",  "--comm-config",
                             "--seed",       "--verbose", "--stdin-commands",
                             "--busy-poll",  "--discard", "medium=",
                             "port=",        "path=",     "type=",
                             "model=",       "width=",    "height=",
                             "color=",       "id=",       "name=",
                             "mac=",         "ip=",       "mask=",
                             "gateway=",     "firmware=", "made=",
                             "state=",       "status=",   "drop=",
                             "corrupt=",     "withhold=", "drop-rate=",
                             "delay=",       "error=",    "vanish=",
                             "listening",    "saved",     "repeat",
                             "vanish N",     "fault N",   "quit"})
        EXPECT_TRUE(run.out.contains(QLatin1String(word))) << word;
}

TEST(ControllerSimTool, BadControllersAreRefusedWithTheReason)
{
    struct Case
    {
        const char* settings;
        const char* reason;
    };
    const Case cases[] = {
        {"medium=tape", "medium is net, wifi or serial"},
        {"type=999", "no controller model 999"},
        {"model=Tarnis-101,width=5000", "Tarnis-101 drives at most 1280 x 64 dots"},
        {"color=3", "bad value \"3\" for color"},
        {"mac=00-11", "bad value \"00-11\" for mac"},
        {"drop=0", "drop wants a positive number"},
        {"error=0x0B", "error wants CODE:RESULT[:N]"},
        {"colour=1", "unknown setting \"colour\""},
        {"medium=net,path=/tmp/x", "path is for serial controllers"},
    };
    for (const Case& c : cases) {
        const SimulatorRun run = runSimulator({u"--controller"_s, QString::fromLatin1(c.settings)});
        EXPECT_EQ(run.exitCode, 2) << c.settings;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.reason)))
            << c.settings << ": " << run.err.toStdString();
    }
    EXPECT_EQ(runSimulator({}).exitCode, 2) << "no controller";
}

TEST(ControllerSimTool, SerialPathNeverReplacesAFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"ttySIM0"_s);
    ASSERT_TRUE(testsupport::writeFile(path, "keep"));
    const SimulatorRun run = runSimulator({u"--controller"_s, u"medium=serial,path="_s + path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(u"exists and is not a link"_s)) << run.out.toStdString();
    EXPECT_EQ(testsupport::readFile(path), "keep");
}

// The settings file the simulator writes for the library: where it cannot be written, the
// simulator names it and says why, and leaves what stands there.
TEST(ControllerSimTool, ASettingsFileItCannotWriteIsNamedWithTheReason)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"Comm.ini"_s);
    ASSERT_TRUE(QDir().mkdir(path));
    const SimulatorRun run = runSimulator({u"--controller"_s, u"medium=net"_s, u"--output"_s,
                                           folder.path(), u"--comm-config"_s, path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(u"cannot write "_s + path + u": "_s)) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

} // namespace
