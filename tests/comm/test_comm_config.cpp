// The library's settings file and the rules that decide which addresses it reaches.

#include "comm/comm_config.h"
#include "comm/network/endpoint.h"
#include "model/settings/language_table.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace testsupport;
using namespace Qt::Literals::StringLiterals;

namespace {

TEST(CommConfig, MissingFileGivesTheRealNetworkDefaults)
{
    ScopedEnvironment noSwitch(CommLoopbackEnvironment, "0"); // the test main sets it
    const CommConfig config = loadCommConfig(u"/nonexistent/Comm.ini"_s);
    EXPECT_EQ(config, CommConfig{});
    EXPECT_FALSE(config.loopbackOnly);
    EXPECT_EQ(config.searchTargets, QStringList{u"broadcast"_s});
    // The default resends all fit into the program's 10-second time-out.
    EXPECT_LT(config.resends * config.resendInterval_ms, 10000);
    EXPECT_LT(config.resends * config.firmwareResendInterval_ms, 60000);
}

TEST(CommConfig, FileIsReadWithListsAndBoundsAndWrittenBack)
{
    ScopedEnvironment noSwitch(CommLoopbackEnvironment, "0");
    QTemporaryDir folder;
    const QString path = folder.filePath(u"Comm.ini"_s);
    ASSERT_TRUE(writeFile(path, "[Network]\nLoopbackOnly=false\nControllerPort=7000\n"
                                "SearchTargets=127.0.0.1:4001, 127.0.0.1:4002\nWifiTargets=\n"
                                "[Serial]\nPorts=/tmp/a\nBaudRates=9600,x,0\n"
                                "[Link]\nResends=99\nResendInterval_ms=abc\n"));
    const CommConfig config = loadCommConfig(path);
    EXPECT_FALSE(config.loopbackOnly);
    EXPECT_EQ(config.controllerPort, 7000);
    EXPECT_EQ(config.searchTargets, (QStringList{u"127.0.0.1:4001"_s, u"127.0.0.1:4002"_s}));
    EXPECT_TRUE(config.wifiTargets.isEmpty());
    EXPECT_EQ(config.serialPorts, QStringList{u"/tmp/a"_s});
    EXPECT_EQ(config.baudRates, QList<int>{9600});
    EXPECT_EQ(config.resends, 10) << "held to its bounds";
    EXPECT_EQ(config.resendInterval_ms, CommConfig{}.resendInterval_ms) << "unreadable: default";

    const QString copy = folder.filePath(u"Copy.ini"_s);
    ASSERT_TRUE(saveCommConfig(copy, config));
    EXPECT_EQ(loadCommConfig(copy), config);
}

TEST(CommConfig, ALongListIsReadWhole)
{
    ScopedEnvironment noSwitch(CommLoopbackEnvironment, "0");
    QTemporaryDir folder;
    CommConfig config;
    config.searchTargets.clear();
    for (int port = 6201; port <= 6264; ++port)
        config.searchTargets.append(u"127.0.0.1:"_s + QString::number(port));
    const QString path = folder.filePath(u"Comm.ini"_s);
    ASSERT_TRUE(saveCommConfig(path, config));
    FileReadFault fault = FileReadFault::CannotRead;
    EXPECT_EQ(loadCommConfig(path, &fault), config);
    EXPECT_EQ(fault, FileReadFault::None);
}

// What is no settings file, or far too large for one, is not read (a named pipe would hold the
// reading thread, a device or a sparse file of gigabytes its memory) and gives the defaults.
class HostileCommConfig : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30));
        CLanguageTable& table = theLanguageTable();
        table.ScanLanguageFolder(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
        table.LoadLanguage(QStringLiteral("English"));
    }

    struct Case
    {
        QString path;
        FileReadFault fault;
    };
    QList<Case> cases() const
    {
        return {{folder.filePath(u"none.ini"_s), FileReadFault::CannotOpen},
                {folder.path(), FileReadFault::NotRegular},
                {pipe, FileReadFault::NotRegular},
                {u"/dev/zero"_s, FileReadFault::NotRegular},
                {sparse, FileReadFault::TooLarge}};
    }

    QTemporaryDir folder;
    const QString pipe = folder.filePath(u"pipe.ini"_s);
    const QString sparse = folder.filePath(u"sparse.ini"_s);
};

TEST_F(HostileCommConfig, TheLibraryTakesItsDefaultsAndSaysWhy)
{
    ScopedEnvironment noSwitch(CommLoopbackEnvironment, "0");
    for (const Case& c : cases()) {
        FileReadFault fault = FileReadFault::None;
        EXPECT_EQ(loadCommConfig(c.path, &fault), CommConfig{}) << c.path.toStdString();
        EXPECT_EQ(fault, c.fault) << c.path.toStdString();
    }
}

// Without its settings the library would search the whole network: lxtool refuses to start,
// naming the file and why.
TEST_F(HostileCommConfig, LxtoolRefusesItNamingThePathAndTheReason)
{
    const auto refuses = [](const QStringList& arguments, const Case& c) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ToolRun run = runLxtool(arguments);
        EXPECT_EQ(run.exitCode, 2);
        const QString told = QString::fromLocal8Bit(run.err);
        EXPECT_TRUE(told.contains(c.path + u": "_s + languageText(fileReadFaultKey(c.fault))))
            << told.toStdString();
    };
    for (const Case& c : cases())
        refuses({u"send"_s, u"screen.lx3"_s, u"--comm-config"_s, c.path}, c);
    const Case large = cases().last();
    refuses({u"read-back"_s, u"screen.lx3"_s, u"--comm-config"_s, large.path}, large);
    refuses({u"smart-exchange"_s, u"block.bin"_s, u"--comm-config"_s, large.path, u"--device"_s,
             u"ID"_s},
            large);
}

TEST(CommConfig, EnvironmentSwitchForcesLoopbackOnly)
{
    ScopedEnvironment loopback(CommLoopbackEnvironment, "1");
    EXPECT_TRUE(loadCommConfig(u"/nonexistent/Comm.ini"_s).loopbackOnly);
}

TEST(CommConfig, LoopbackOnlyReachesNothingBeyondLoopback)
{
    CommConfig config;
    config.loopbackOnly = true;
    config.controllerPort = 6200;
    const std::vector<Endpoint> targets = resolveTargets(
        {u"broadcast"_s, u"127.0.0.1"_s, u"127.0.0.1:4001"_s, u"127.0.0.1"_s, u"192.168.1.255"_s,
         u"10.0.0.1:80"_s, u"not-an-address"_s, u"127.0.0.1:0"_s},
        config);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].toString(), u"127.0.0.1:6200"_s);
    EXPECT_EQ(targets[1].toString(), u"127.0.0.1:4001"_s);

    config.loopbackOnly = false;
    EXPECT_TRUE(mayReach(QHostAddress(u"192.168.1.255"_s), config));
    EXPECT_FALSE(mayReach(QHostAddress(u"::1"_s), config)) << "IPv4 only";
}

TEST(CommConfig, EndpointTexts)
{
    struct Case
    {
        const char* text;
        const char* endpoint; // nullptr: refused
    };
    const Case cases[] = {
        {"192.168.2.200", "192.168.2.200:6200"},
        {"127.0.0.1:40001", "127.0.0.1:40001"},
        {"127.0.0.1:", nullptr},
        {"127.0.0.1:70000", nullptr},
        {"1.2.3", nullptr},
        {"host.example:80", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<Endpoint> endpoint = parseEndpoint(QString::fromLatin1(c.text), 6200);
        if (c.endpoint)
            EXPECT_EQ(endpoint ? endpoint->toString() : QString(), QString::fromLatin1(c.endpoint));
        else
            EXPECT_FALSE(endpoint) << c.text;
    }
}

// An answer counts from where a datagram went: the host itself, or, after a broadcast, any host of
// the link, also one set up for another subnet (the card that needs a new address), always at the
// port the datagram went to.
TEST(CommConfig, ABroadcastReachesEveryHostOfTheLinkAtItsPort)
{
    const std::vector<QHostAddress> adapterBroadcasts = {QHostAddress(u"192.168.1.255"_s)};
    struct Case
    {
        const char* destination;
        const char* answerFrom;
        bool reached;
    };
    const Case cases[] = {
        {"192.168.1.255:6200", "192.168.1.20:6200", true},
        {"192.168.1.255:6200", "10.0.0.5:6200", true},
        {"255.255.255.255:6200", "172.16.3.4:6200", true},
        {"192.168.1.255:6200", "192.168.1.20:6201", false},
        {"192.168.1.20:6200", "192.168.1.20:6200", true},
        {"192.168.1.20:6200", "192.168.1.21:6200", false},
        {"192.168.1.20:6200", "192.168.1.20:40000", false},
        {"192.168.2.255:6200", "192.168.2.7:6200", false}, // not an adapter's broadcast address
    };
    for (const Case& c : cases) {
        const Destination destination =
            destinationOf(*parseEndpoint(QString::fromLatin1(c.destination), 0), adapterBroadcasts);
        EXPECT_EQ(destination.reaches(*parseEndpoint(QString::fromLatin1(c.answerFrom), 0)),
                  c.reached)
            << c.destination << " answered from " << c.answerFrom;
    }
}

} // namespace
