// The communication test: what it makes of ping's output, its dialog driven by a runner that
// plays scripted output, and the real ping of 127.0.0.1 where this machine lets it run.

#include "controls/colour_label.h"
#include "controls/log/log_list_box.h"
#include "model/settings/language_table.h"
#include "platform/processes/process_output_runner.h"
#include "service/connection/ip_address_edit.h"
#include "service/connection/link_test_dialog.h"
#include "service/connection/link_test_graph.h"
#include "service/connection/ping_output.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/support/widget_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kAllAnswered = "PING 127.0.0.1 (127.0.0.1) 56(84) bytes of data.\n"
                                "64 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=0.031 ms\n"
                                "64 bytes from 127.0.0.1: icmp_seq=2 ttl=64 time=0.040 ms\n"
                                "64 bytes from 127.0.0.1: icmp_seq=3 ttl=64 time=0.038 ms\n"
                                "64 bytes from 127.0.0.1: icmp_seq=4 ttl=64 time=0.041 ms\n"
                                "\n"
                                "--- 127.0.0.1 ping statistics ---\n"
                                "4 packets transmitted, 4 received, 0% packet loss, time 3060ms\n"
                                "rtt min/avg/max/mdev = 0.031/0.037/0.041/0.004 ms\n";

// Plays the output a test gives it and records what the dialog asks of it.
class ScriptedOutputRunner : public OutputRunner
{
public:
    bool start(const QString& program, const QStringList& arguments, Listener listener) override
    {
        commands.push_back(QStringList{program} + arguments);
        if (refuseStart)
            return false;
        m_listener = std::move(listener);
        m_running = true;
        return true;
    }
    bool running() const override { return m_running; }
    void kill() override
    {
        if (m_running)
            ++kills;
        m_running = false;
        m_listener = {};
    }

    void feed(const QByteArray& piece) { m_listener.output(piece); }
    void finish()
    {
        m_running = false;
        std::exchange(m_listener, {}).finished();
    }

    std::vector<QStringList> commands;
    bool refuseStart = false;
    int kills = 0;

private:
    Listener m_listener;
    bool m_running = false;
};

struct DialogUnderTest
{
    DialogUnderTest()
    {
        testsupport::loadEnglishTexts();
        auto owned = std::make_unique<ScriptedOutputRunner>();
        runner = owned.get();
        dialog = std::make_unique<CLinkTestDialog>(nullptr, std::move(owned));
    }
    ScriptedOutputRunner* runner = nullptr;
    std::unique_ptr<CLinkTestDialog> dialog;
};

bool waitFor(const std::function<bool()>& condition, int timeout_ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeout_ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Whether a process with this id still exists, a zombie included.
bool processExists(qint64 pid)
{
    return QFile::exists(u"/proc/%1"_s.arg(pid));
}

TEST(PingOutput, TheSummaryGivesTheVerdict)
{
    struct Case
    {
        const char* what;
        QByteArray output;
        std::optional<PingTally> tally;
        const char16_t* key;
    };
    const Case cases[] = {
        {"all answered", kAllAnswered, PingTally{4, 4}, u"CommStatus1"},
        {"one lost", "4 packets transmitted, 3 received, 25% packet loss, time 3004ms\n",
         PingTally{3, 4}, u"CommStatus2"},
        {"half lost", "4 packets transmitted, 2 received, 50% packet loss, time 3004ms\n",
         PingTally{2, 4}, u"CommStatus3"},
        {"none answered",
         "From 127.0.0.1 icmp_seq=1 Destination Host Unreachable\n"
         "4 packets transmitted, 0 received, +4 errors, 100% packet loss, time 3065ms\n",
         PingTally{0, 4}, u"CommStatus4"},
        {"another ping's wording", "4 packets transmitted, 4 packets received, 0% packet loss\n",
         PingTally{4, 4}, u"CommStatus1"},
        {"unknown host", "ping: nosuchhost: Name or service not known\n", std::nullopt,
         u"UnexpectedError"},
        {"socket refused", "ping: socket: Operation not permitted\n", std::nullopt,
         u"UnexpectedError"},
        {"no output", "", std::nullopt, u"UnexpectedError"},
    };
    for (const Case& c : cases) {
        const QString output = QString::fromLatin1(c.output);
        EXPECT_EQ(pingTally(output), c.tally) << c.what;
        EXPECT_EQ(pingVerdict(output).key, QString::fromUtf16(c.key)) << c.what;
    }
}

TEST(PingOutput, ShareOfRepliesIsJudgedInSinglePrecision)
{
    struct Case
    {
        int replies;
        int sent;
        const char16_t* key;
        bool alarm;
    };
    // 9 of 10 is just below 0.9 and 1 of 10 just above 0.1 in single precision.
    const Case cases[] = {
        {10, 10, u"CommStatus1", false}, {9, 10, u"CommStatus2", false},
        {6, 10, u"CommStatus2", false},  {5, 10, u"CommStatus3", true},
        {1, 10, u"CommStatus3", true},   {0, 10, u"CommStatus4", true},
        {0, 0, u"CommStatus4", true},
    };
    for (const Case& c : cases) {
        const CommVerdict verdict = commVerdict(c.replies, c.sent);
        EXPECT_EQ(verdict.key, QString::fromUtf16(c.key)) << c.replies << '/' << c.sent;
        EXPECT_EQ(verdict.alarm, c.alarm) << c.replies << '/' << c.sent;
    }
}

TEST(LinkTestDialog, ShowsTheDefaultAddressAndPingsOnlyWhenBeginIsPressed)
{
    DialogUnderTest t;
    EXPECT_EQ(t.dialog->windowTitle(), u"Communication Test"_s);
    EXPECT_EQ(t.dialog->destination()->address(), u"192.168.2.200"_s);
    EXPECT_TRUE(t.runner->commands.empty());
    EXPECT_FALSE(t.dialog->animating());

    t.dialog->destination()->SetAddress(u"127.0.0.1"_s);
    t.dialog->beginButton()->click();
    ASSERT_EQ(t.runner->commands.size(), 1u);
    EXPECT_EQ(t.runner->commands[0], (QStringList{u"ping"_s, u"-c"_s, u"4"_s, u"127.0.0.1"_s}));
}

TEST(LinkTestDialog, OutputInPiecesAccumulatesCountsEachReplyOnceAndEndsWithTheVerdict)
{
    DialogUnderTest t;
    t.dialog->destination()->SetAddress(u"127.0.0.1"_s);
    t.dialog->beginButton()->click();
    // Begin stays disabled while ping runs, so no second test writes into this one.
    EXPECT_FALSE(t.dialog->beginButton()->isEnabled());
    EXPECT_TRUE(t.dialog->animating());

    // Pieces that split a reply line, the summary and a two-byte character.
    const QByteArray output = "é " + kAllAnswered;
    const qsizetype cuts[] = {1, 60, 95, 200, 340, output.size()};
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        t.runner->feed(output.mid(from, cut - from));
        from = cut;
    }
    EXPECT_EQ(t.dialog->output()->toPlainText(), QString::fromUtf8(output));
    EXPECT_EQ(t.dialog->graph()->level(), 4);
    ASSERT_EQ(t.dialog->statusList()->GetCount(), 4);
    EXPECT_EQ(t.dialog->statusList()->GetLineText(1),
              u"64 bytes from 127.0.0.1: icmp_seq=2 ttl=64 time=0.040 ms"_s);

    // Empty clears the edit, but a running test shows all of its output again with its next piece.
    t.dialog->emptyButton()->click();
    EXPECT_TRUE(t.dialog->output()->toPlainText().isEmpty());
    t.runner->feed("\n");
    EXPECT_TRUE(t.dialog->output()->toPlainText().startsWith(u"é PING"_s));

    t.runner->finish();
    EXPECT_TRUE(t.dialog->beginButton()->isEnabled());
    EXPECT_FALSE(t.dialog->animating());
    const QString verdict = u"127.0.0.1:"_s + languageText(u"CommStatus1");
    EXPECT_EQ(t.dialog->statusLine()->text(), verdict);
    EXPECT_EQ(t.dialog->statusLine()->textColour(), QColor(Qt::black));
    ASSERT_EQ(t.dialog->statusList()->GetCount(), 5);
    EXPECT_EQ(t.dialog->statusList()->GetLineText(4), verdict);
    EXPECT_TRUE(t.dialog->statusList()->selectionModel()->isRowSelected(4));

    // A second test starts from no replies.
    t.dialog->beginButton()->click();
    EXPECT_EQ(t.dialog->graph()->level(), 0);
    t.runner->feed("ping: 127.0.0.1: unexpected\n");
    t.runner->finish();
    EXPECT_EQ(t.dialog->statusLine()->text(), u"127.0.0.1:"_s + languageText(u"UnexpectedError"));
    EXPECT_EQ(t.dialog->statusLine()->textColour(), QColor(255, 0, 0));
}

TEST(LinkTestDialog, ARefusedAddressOrProgramIsReportedAndLeavesBeginEnabled)
{
    DialogUnderTest t;
    t.dialog->destination()->setText(u"127.0.0"_s);
    t.dialog->beginButton()->click();
    EXPECT_TRUE(t.runner->commands.empty());
    EXPECT_EQ(t.dialog->statusLine()->text(), languageText(u"InvalidAddress"));

    t.runner->refuseStart = true;
    t.dialog->destination()->SetAddress(u"127.0.0.1"_s);
    t.dialog->beginButton()->click();
    EXPECT_EQ(t.runner->commands.size(), 1u);
    EXPECT_EQ(t.dialog->statusLine()->text(), languageText(u"PingNotStarted"));
    EXPECT_TRUE(t.dialog->beginButton()->isEnabled());
    EXPECT_FALSE(t.dialog->animating());
}

TEST(LinkTestDialog, ClosingDuringATestEndsThePing)
{
    DialogUnderTest t;
    t.dialog->destination()->SetAddress(u"127.0.0.1"_s);
    t.dialog->beginButton()->click();
    t.dialog->reject();
    EXPECT_EQ(t.runner->kills, 1);
    EXPECT_FALSE(t.runner->running());
    EXPECT_FALSE(t.dialog->animating());
}

TEST(LinkTestGraph, TheBarGrowsWithRepliesAndStopsAtFullWidth)
{
    QImage empty(100, 40, QImage::Format_RGB32);
    drawCommGrid(empty, 10);
    QImage none = empty;
    drawCommLevelBar(none, 0);
    EXPECT_EQ(none, empty);

    QImage full = empty;
    drawCommLevelBar(full, 10);
    QImage beyond = empty;
    drawCommLevelBar(beyond, 25);
    EXPECT_EQ(beyond, full);
    // Full width leaves the last 10 pixels of the grid bare.
    EXPECT_NE(full.pixel(89, 5), empty.pixel(89, 5));
    EXPECT_EQ(full.pixel(90, 5), empty.pixel(90, 5));
}

TEST(ProcessOutputRunner, KillEndsAndReapsTheChild)
{
    ProcessOutputRunner runner;
    bool finished = false;
    ASSERT_TRUE(runner.start(u"sleep"_s, {u"30"_s},
                             {[](const QByteArray&) {}, [&finished] { finished = true; }}));
    const qint64 pid = runner.processId();
    ASSERT_GT(pid, 0);
    runner.kill();
    EXPECT_FALSE(runner.running());
    EXPECT_FALSE(processExists(pid));
    EXPECT_FALSE(finished);

    EXPECT_FALSE(runner.start(u"/nonexistent/program"_s, {}, {}));
}

// The real ping, of 127.0.0.1 only. It needs the ping program and a socket it may open here.
class RealPing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(u"ping"_s).isEmpty())
            GTEST_SKIP() << "ping is not installed (iputils-ping)";
        ProcessOutputRunner probe;
        QByteArray output;
        bool done = false;
        ASSERT_TRUE(probe.start(
            u"ping"_s, {u"-c"_s, u"1"_s, u"-W"_s, u"2"_s, u"127.0.0.1"_s},
            {[&output](const QByteArray& piece) { output += piece; }, [&done] { done = true; }}));
        ASSERT_TRUE(waitFor([&done] { return done; }, 10000));
        if (!pingTally(QString::fromLocal8Bit(output)).has_value())
            GTEST_SKIP() << "ping may not run here: " << output.trimmed().toStdString();
    }
};

TEST_F(RealPing, FourRequestsToLoopbackAreAllAnswered)
{
    testsupport::loadEnglishTexts();
    CLinkTestDialog dialog;
    dialog.destination()->SetAddress(u"127.0.0.1"_s);
    dialog.beginButton()->click();
    ASSERT_FALSE(dialog.beginButton()->isEnabled());
    ASSERT_TRUE(waitFor([&dialog] { return dialog.beginButton()->isEnabled(); }, 20000));
    EXPECT_EQ(dialog.statusLine()->text(), u"127.0.0.1:"_s + languageText(u"CommStatus1"));
    EXPECT_EQ(dialog.graph()->level(), 4);
    EXPECT_TRUE(dialog.output()->toPlainText().contains(u"4 packets transmitted"_s));
}

TEST_F(RealPing, ClosingTheDialogLeavesNoChildBehind)
{
    auto dialog = std::make_unique<CLinkTestDialog>();
    dialog->destination()->SetAddress(u"127.0.0.1"_s);
    dialog->beginButton()->click();
    ASSERT_TRUE(waitFor([&dialog] { return dialog->graph()->level() > 0; }, 10000));
    // The children of this test process that are ping.
    const auto pingChildren = [] {
        std::vector<qint64> found;
        for (const QString& entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
            QFile stat(u"/proc/"_s + entry + u"/stat"_s);
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (line.contains("(ping)") && fields.size() > 1 && fields[1].toLongLong() == getpid())
                found.push_back(entry.toLongLong());
        }
        return found;
    };
    ASSERT_EQ(pingChildren().size(), 1u);
    dialog->reject();
    EXPECT_TRUE(pingChildren().empty());
    dialog.reset();
    EXPECT_TRUE(pingChildren().empty());
}

TEST(LinkTestDialog, ToolsCommandOpensIt)
{
    testsupport::ServiceFrame f;
    CMainFrame& frame = f.frame();
    ASSERT_TRUE(frame.commands().enabledNow(32900));
    auto title = std::make_shared<QString>();
    testsupport::onNextModalWindow([title](QWidget* window) {
        *title = window->windowTitle();
        static_cast<QDialog*>(window)->reject();
    });
    QAction* action = frame.commands().action(32900);
    action->setEnabled(true);
    action->trigger();
    EXPECT_EQ(*title, u"Communication Test"_s);
}

} // namespace
