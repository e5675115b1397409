#include "tests/shell/shell_test_support.h"

#include "editor/tree/program_tree.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/tree/attribute_node.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/commands/windows/service_windows.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/send_routine.h"
#include "shell/frame/main_frame.h"
#include "tests/support/test_support.h"

#include <QProgressBar>
#include <QtEndian>

#include <gtest/gtest.h>

namespace testsupport {

void loadEnglishTexts()
{
    CLanguageTable& table = theLanguageTable();
    table.ScanLanguageFolder(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
    table.LoadLanguage(QStringLiteral("English"));
}

void RecordingPrompts::Tell(QWidget*, const QString& key, const QString& detail)
{
    told.push_back({key, detail, {}});
}

bool RecordingPrompts::AskYesNo(QWidget*, const QString& key, const QString&)
{
    asked.push_back(key);
    return answerYes;
}

AppWithFrame::AppWithFrame(const QString& pluginFolder)
{
    loadEnglishTexts();
    // An empty plug-in folder of its own unless one is named, and a session folder of its own.
    m_app = std::make_unique<CLumexaApp>(
        pluginFolder.isEmpty() ? m_folder.filePath(QStringLiteral("plugins")) : pluginFolder,
        m_folder.filePath(QStringLiteral("session")));
    m_app->CreateMainFrame();
    frame().commands().service().SetHost(std::make_unique<FrameServiceHost>(frame(), m_prompts));
}

FreshUserFolders::FreshUserFolders()
    : m_data("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toLocal8Bit())
    , m_config("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit())
{}

CScreen* addSelectedScreen(CLumexaApp& app, int medium, int cardType)
{
    CProjectDocument& document = app.document();
    CScreen* screen = document.AddScreen();
    const int index = document.GetScreenCount() - 1;
    screen->SetAttribute(QStringLiteral("name"), QStringLiteral("Screen-%1").arg(index + 1));
    document.AddProgram(index)->node()->SetAttribute(QStringLiteral("name"),
                                                     QStringLiteral("Program-1"));
    screen->GetProgram(0)->ProgramCheck = 1;
    screen->communicationType = medium;
    screen->cardType = cardType;
    CMainFrame& frame = *app.mainFrame();
    frame.fileView()->BuildScreenNodes(index);
    frame.SetSelectedItem({index, -1, -1});
    return screen;
}

QByteArray customBorderPattern(int width, int height)
{
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    QByteArray pattern(rowBytes * height, '\xff');
    char size[8];
    qToBigEndian<std::uint32_t>(std::uint32_t(width), size);
    qToBigEndian<std::uint32_t>(std::uint32_t(height), size + 4);
    return pattern + QByteArray(size, sizeof size);
}

void borderPrograms(CProjectDocument& document, int screen, int count)
{
    constexpr int kLongest = 64;
    constexpr int kThickest = 12;
    while (document.GetScreen(screen)->GetProgramCount() < count)
        document.AddProgram(screen)->ProgramCheck = 1;
    for (int index = 0; index < count; ++index) {
        CProgram* program = document.GetScreen(screen)->GetProgram(index);
        program->BorderType = 2;
        program->TypeMagic = 2;
        program->MagicBorder = customBorderPattern(kLongest, kThickest);
    }
}

void watchSendToItsEnd(CMainFrame& frame)
{
    ASSERT_TRUE(frame.activity().isBusy());
    const QProgressBar* bar = frame.progressPane();
    EXPECT_EQ(bar->value(), 0);
    bool fullWhileSending = false;
    const TransferProgress& progress = frame.activity().sendRoutine().progress();
    ASSERT_TRUE(processEventsUntil(
        [&] {
            fullWhileSending =
                fullWhileSending || (progress.state() == TransferProgress::State::Running &&
                                     bar->value() >= bar->maximum());
            return !frame.activity().isBusy();
        },
        30000));
    EXPECT_FALSE(fullWhileSending);
    // The frame's own time-out ends the operation and posts the time-out reply that ends the
    // transfer: the send has ended once what was posted before this marker has been handled.
    bool drained = false;
    QMetaObject::invokeMethod(
        &frame, [&] { drained = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(processEventsUntil([&] { return drained; }));
}

QByteArray readBackReply(int size, int screenType)
{
    QByteArray bytes(size, '\0');
    bytes[0] = 'H';
    bytes[1] = 'S';
    bytes[2] = char(24);
    bytes[19] = char(64);
    bytes[21] = char(48);
    bytes[22] = char(2);
    if (size >= 225) {
        bytes[200] = char(screenType);
        const int words[] = {20, 0, 16, 8, 0, 8, 64, 32, 20, 40, 16, 8};
        for (int i = 0; i < 12; ++i)
            bytes[201 + 2 * i + 1] = char(words[i]);
    }
    return bytes;
}

} // namespace testsupport
