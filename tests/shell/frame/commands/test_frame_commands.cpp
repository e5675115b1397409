// The main frame's menus offscreen: every command's label and enabled state, the popup rules,
// the desktop accessories, the parameter file on a USB disk, saving with the pane's edits, and
// system settings reaching the areas.

#include "controls/editable_tree.h"
#include "controls/property_panels.h"
#include "controls/windows/desktop_opener.h"
#include "editor/editor_events.h"
#include "editor/tree/program_tree.h"
#include "model/area/region.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/app_folders.h"
#include "platform/drives/installed_drive_service.h"
#include "platform/processes/command_runner.h"
#include "shell/frame/commands/command_menu.h"
#include "shell/frame/commands/desktop_programs.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/commands/menus/help_commands.h"
#include "shell/frame/commands/menus/settings_commands.h"
#include "shell/frame/commands/usb_screen_params.h"
#include "shell/frame/commands/windows/service_windows.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/popup_menus.h"
#include "shell/frame/property_pane.h"
#include "shell/settings/system_settings_dialog.h"
#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/platform/drive_support.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Opens every menu and submenu as the user would and returns the fixed commands of `menu` in
// order (separators, submenu items and generated items left out).
QList<QAction*> openAndCollect(QMenu& menu)
{
    Q_EMIT menu.aboutToShow();
    QList<QAction*> commands;
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu())
            commands += openAndCollect(*submenu);
        else if (commandId(action) != 0)
            commands.append(action);
    }
    return commands;
}

QList<QAction*> openAllMenus(CMainFrame& frame)
{
    QList<QAction*> commands;
    for (QAction* top : frame.menuBar()->actions())
        commands += openAndCollect(*top->menu());
    return commands;
}

QMenu& topMenu(CMainFrame& frame, int index)
{
    return *frame.menuBar()->actions().at(index)->menu();
}

// A "HS" status reply of a 256 x 64 screen.
QByteArray screenReply()
{
    QByteArray reply(27, '\0');
    reply[0] = 'H';
    reply[1] = 'S';
    reply[18] = 1;
    reply[21] = 64;
    return reply;
}

class RecordingRunner : public CommandRunner
{
public:
    CommandResult run(const QString&, const QStringList&, int) override { return {}; }
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        started.append(program + u' ' + arguments.join(u' '));
        return true;
    }
    QStringList started;
};

// A program panel holding an edit not yet written: the program's start date.
class PendingEditPanel : public ProgramPanel
{
public:
    void SetProgram(CProgram* program, int) override { bound = program; }
    void SaveToProgram() override
    {
        if (bound)
            bound->DateStart = pendingStart;
    }
    CProgram* bound = nullptr;
    qint64 pendingStart = 0;
};

qint64 savedProgramStart(const QString& path)
{
    CProjectDocument reopened;
    if (reopened.OpenProjectFile(path).status != OpenFileResult::Opened)
        return -1;
    const CProgram* program = reopened.GetProgram(0, 0);
    return program ? program->DateStart : -1;
}

// Removable drives from B on, one for each folder, in order.
void plugRemovableDrives(testsupport::FolderDrives& drives, const QStringList& roots)
{
    char letter = 'B';
    for (const QString& root : roots) {
        drives.plug(testsupport::FolderDrives::makeVolume(letter++, root, DriveType::Removable));
    }
}

TEST(FrameCommands, EveryCommandIsLabelledAndEnabledByItsRule)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    CScreen* screen = fixture.app().document().AddScreen();
    fixture.app().document().AddProgram(0);
    screen->GetProgram(0)->ProgramCheck = 1;

    struct Case
    {
        unsigned id;
        QString english;
        QString chinese;
        bool enabledWithoutSelection;
        bool enabledWithScreen;
    };
    // In menu order. The windows and routines behind the disabled commands are not built yet.
    const Case cases[] = {
        {32849, u"New\tCtrl+N"_s, u"新建\tCtrl+N"_s, true, true},
        {32921, u"New Cross Screen"_s, u"新建十字屏"_s, true, true},
        {57601, u"Open..."_s, u"打开..."_s, true, true},
        {32881, u"Save"_s, u"保存"_s, true, true},
        {32883, u"Save As..."_s, u"另存为..."_s, true, true},
        {57665, u"Exit"_s, u"退出"_s, true, true},
        {32787, u"Screen Parameters"_s, u"屏幕参数设置"_s, false, true},
        {32788, u"Communication Settings"_s, u"通讯设置"_s, false, true},
        {32789, u"System Settings"_s, u"系统设置"_s, true, true},
        {32790, u"Read Parameters Back"_s, u"回读参数"_s, false, true},
        {32894, u"Local Network Adapter"_s, u"本机网卡设置"_s, true, true},
        {32791, u"Send Project"_s, u"发送节目"_s, false, true},
        {32792, u"Send to Several Screens"_s, u"多屏发送"_s, true, true},
        {32793, u"Clear Display"_s, u"清除显示"_s, false, true},
        {32794, u"Export to USB Disk"_s, u"导出到U盘"_s, false, true},
        {32795, u"IP Tools"_s, u"IP管理工具"_s, true, true},
        {32796, u"Clock"_s, u"校时"_s, false, true},
        {32797, u"Brightness"_s, u"亮度设置"_s, false, true},
        {32798, u"Timed On/Off"_s, u"定时开关机"_s, false, true},
        {32923, u"Timed Restart"_s, u"定时重启"_s, false, false},
        {32930, u"Read Screen Parameters from USB Disk"_s, u"从U盘读取屏参"_s, true, true},
        {32799, u"Screen Test"_s, u"屏幕测试"_s, false, true},
        {32800, u"Update Firmware"_s, u"固件升级"_s, false, true},
        {32801, u"Text Editor"_s, u"记事本"_s, true, true},
        {32802, u"Calculator"_s, u"计算器"_s, true, true},
        {32880, u"Paint"_s, u"画图"_s, true, true},
        {32900, u"Communication Test"_s, u"通讯测试"_s, true, true},
        {32835, u"Zoom In"_s, u"放大"_s, true, true},
        {32863, u"Zoom Out"_s, u"缩小"_s, true, true},
        {32885, u"Centre the Screen"_s, u"居中"_s, true, true},
        {32879, u"Output"_s, u"输出"_s, true, true},
        {205, u"Classic"_s, u"经典"_s, true, true},
        {206, u"Flat"_s, u"扁平"_s, true, true},
        {207, u"Native"_s, u"系统"_s, true, true},
        {208, u"Soft Blue"_s, u"淡蓝"_s, true, true},
        {209, u"Studio"_s, u"工作室"_s, true, true},
        {210, u"Studio Light"_s, u"工作室浅色"_s, true, true},
        {215, u"Blue"_s, u"蓝色"_s, true, true},
        {216, u"Black"_s, u"黑色"_s, true, true},
        {217, u"Silver"_s, u"银色"_s, true, true},
        {218, u"Aqua"_s, u"水绿色"_s, true, true},
        {57664, u"About Lumexa"_s, u"关于 Lumexa"_s, true, true},
    };
    const auto walk = [&](bool chinese, bool screenSelected) {
        const QList<QAction*> commands = openAllMenus(frame);
        QList<unsigned> ids;
        for (const QAction* action : commands) {
            // The generated items (languages, links) and the language menu's hidden marker are
            // not fixed commands.
            constexpr unsigned kFirstGenerated = 40000, kLastGenerated = 50000;
            const unsigned id = commandId(action);
            if ((id < kFirstGenerated || id > kLastGenerated) &&
                id != popupids::kLanguagePlaceholder) {
                ids.append(id);
            }
        }
        ASSERT_EQ(ids.size(), qsizetype(std::size(cases)));
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const Case& c = cases[i];
            ASSERT_EQ(ids[i], c.id) << i;
            const QAction* action = frame.commands().action(c.id);
            EXPECT_EQ(action->text(), chinese ? c.chinese : c.english) << c.id;
            EXPECT_EQ(action->isEnabled(),
                      screenSelected ? c.enabledWithScreen : c.enabledWithoutSelection)
                << c.id << (screenSelected ? " screen selected" : " nothing selected");
        }
    };
    walk(false, false);
    frame.SetSelectedItem({0, -1, -1});
    walk(false, true);
    ASSERT_FALSE(theLanguageTable().LoadLanguage(u"简体中文"_s).isEmpty());
    walk(true, true);
    testsupport::loadEnglishTexts();

    // The current look carries the radio mark.
    frame.SetApplicationLook(216);
    openAllMenus(frame);
    EXPECT_TRUE(frame.commands().action(216)->isChecked());
    EXPECT_FALSE(frame.commands().action(210)->isChecked());
    frame.commands().action(208)->trigger();
    EXPECT_EQ(frame.applicationLook(), 208u);
}

TEST(FrameCommands, NoItemShowsTheKeyOfAnEditCommand)
{
    testsupport::AppWithFrame fixture;
    QList<QKeySequence> editKeys;
    for (const auto key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                           QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
        editKeys += QKeySequence::keyBindings(key);
    QList<QKeySequence> shown;
    for (const QAction* action : openAllMenus(fixture.frame())) {
        const qsizetype tab = action->text().indexOf(u'\t');
        if (tab < 0)
            continue;
        const QKeySequence key(action->text().mid(tab + 1));
        EXPECT_FALSE(editKeys.contains(key)) << commandId(action);
        EXPECT_FALSE(shown.contains(key)) << commandId(action);
        shown.append(key);
    }
}

TEST(FrameCommands, AboutNamesTheProductAndItsVersionOnce)
{
    testsupport::AppWithFrame fixture;
    QString told;
    testsupport::onNextModalWindow([&](QWidget* box) {
        told = qobject_cast<QMessageBox*>(box)->text();
        box->close();
    });
    fixture.frame().commands().action(57664)->trigger();
    EXPECT_EQ(told, u"Lumexa v1.02.973"_s);
}

TEST(FrameCommands, F7OpensTheSystemSettingsWhileNoControllerIsTalkedTo)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    QShortcut* f7 = nullptr;
    for (QShortcut* key : frame.findChildren<QShortcut*>()) {
        if (key->key() == QKeySequence(Qt::Key_F7))
            f7 = key;
    }
    ASSERT_NE(f7, nullptr);
    bool opened = false;
    testsupport::onNextModalWindow([&](QWidget* window) {
        opened = dynamic_cast<CSystemSettingsDialog*>(window) != nullptr;
        window->close();
    });
    Q_EMIT f7->activated();
    EXPECT_TRUE(opened);

    // While an operation runs the key does nothing.
    frame.activity().BeginDeviceOperation(3, &frame, false, 0);
    const QWidget* openedWhileBusy = nullptr;
    QTimer::singleShot(0, &frame, [&] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            openedWhileBusy = window;
            window->close();
        }
    });
    Q_EMIT f7->activated();
    QApplication::processEvents();
    EXPECT_EQ(openedWhileBusy, nullptr);
    frame.activity().EndDeviceOperation();
}

TEST(PopupMenus, AMenuIsKnownByTheFirstRuleWhoseCommandItHolds)
{
    struct Case
    {
        QList<unsigned> ids;
        PopupMenuKind kind;
    };
    const Case cases[] = {
        {{32923, 57664}, PopupMenuKind::Help},      {{32875, 46002}, PopupMenuKind::HelpFiles},
        {{32842, 32923}, PopupMenuKind::TimeItems}, {{32791, 32923}, PopupMenuKind::Operations},
        {{32925}, PopupMenuKind::Canvas},           {{57601, 32881}, PopupMenuKind::Other},
    };
    for (const Case& c : cases) {
        QMenu menu;
        for (unsigned id : c.ids)
            menu.addAction(QString::number(id))->setData(id);
        EXPECT_EQ(RecognisePopupMenu(menu), c.kind) << c.ids.first();
    }
    // Items of a submenu do not count.
    QMenu outer;
    outer.addMenu(u"sub"_s)->addAction(u"about"_s)->setData(57664u);
    EXPECT_EQ(RecognisePopupMenu(outer), PopupMenuKind::Other);
}

TEST(PopupMenus, TheTimeItemMenuShowsItsLunarItemOnlyInChineseHoweverOftenItOpens)
{
    QString language;
    PopupMenus::Sources sources;
    sources.languageName = [&] { return language; };
    PopupMenus popups(sources);
    QMenu menu;
    for (unsigned id : {32842u, 32843u, 32844u, 32845u, 32847u})
        menu.addAction(QString::number(id))->setData(id);
    const auto visibleIds = [&] {
        QList<unsigned> ids;
        for (const QAction* action : menu.actions()) {
            if (action->isVisible())
                ids.append(commandId(action));
        }
        return ids;
    };
    const QList<unsigned> all{32842, 32843, 32844, 32845, 32847};
    const QList<unsigned> withoutLunar{32842, 32843, 32844, 32847};
    // The same menu opened again and again, and in another language.
    const std::pair<QString, QList<unsigned>> openings[] = {
        {u"English"_s, withoutLunar}, {u"English"_s, withoutLunar}, {u"English"_s, withoutLunar},
        {u"简体中文"_s, all},         {u"English"_s, withoutLunar}, {u"繁體中文"_s, all},
    };
    for (const auto& [name, shown] : openings) {
        language = name;
        popups.OnShowPopupMenu(menu);
        EXPECT_EQ(visibleIds(), shown) << name.toStdString();
    }
}

TEST(PopupMenus, TimedRestartIsDecidedByTheSelectedScreensMediumAsTheMenuOpens)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    CScreen* screen = fixture.app().document().AddScreen();
    QMenu& operate = topMenu(frame, 2);
    Q_EMIT operate.aboutToShow();
    EXPECT_EQ(frame.commands().popups().relayMediumFlag(), 0);
    frame.SetSelectedItem({0, -1, -1});
    for (const auto& [medium, flag] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 0}}) {
        screen->communicationType = medium;
        Q_EMIT operate.aboutToShow();
        EXPECT_EQ(frame.commands().popups().relayMediumFlag(), flag) << medium;
        EXPECT_EQ(frame.commands().action(32923)->isEnabled(), flag == 1) << medium;
    }
}

TEST(PopupMenus, TheHelpMenuOffersTheMakersLinksAndContacts)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    QList<QUrl> opened;
    setUrlOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    QTemporaryDir folder;
    const QString updateFile = folder.filePath(u"update.exe"_s);
    ASSERT_TRUE(testsupport::writeFile(updateFile, "x"));

    const auto itemsAfterOpening = [&](const MakerNotices& notices) {
        frame.SetNotices(notices);
        QMenu& help = topMenu(frame, 6);
        Q_EMIT help.aboutToShow();
        QStringList items;
        for (const QAction* action : help.actions())
            items.append(QString::number(commandId(action)) + u' ' + action->text());
        return items;
    };
    MakerNotices notices;
    notices.webLink = u"https://help.example/"_s;
    EXPECT_EQ(itemsAfterOpening(notices), QStringList{u"57664 About Lumexa"_s});

    notices.loaded = true;
    notices.updateName = u"Update"_s;
    notices.updatePath = updateFile;
    notices.contacts = {{u"Sales"_s, u"12345"_s}, {u"Service"_s, u"678"_s}};
    EXPECT_EQ(itemsAfterOpening(notices),
              (QStringList{u"57664 About Lumexa"_s, u"45001 在线帮助"_s, u"45002 Update"_s,
                           u"45003 Sales"_s, u"45004 Service"_s}));
    notices.helpLink = u"Online help"_s;
    notices.webLink.clear();
    notices.updateName.clear();
    EXPECT_EQ(itemsAfterOpening(notices),
              (QStringList{u"57664 About Lumexa"_s, u"45003 Sales"_s, u"45004 Service"_s}));

    topMenu(frame, 6).actions().at(2)->trigger();
    notices.webLink = u"https://help.example/"_s;
    frame.SetNotices(notices);
    frame.commands().OnDynamicMenuCommand(45001);
    frame.commands().OnDynamicMenuCommand(45002);
    // Beyond the contacts, and every contact while the notices are not loaded: nothing.
    frame.commands().OnDynamicMenuCommand(45005);
    notices.loaded = false;
    frame.SetNotices(notices);
    frame.commands().OnDynamicMenuCommand(45003);
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(u"im:678"_s), QUrl(u"https://help.example/"_s),
                                   QUrl::fromLocalFile(updateFile)}));

    // Help documents by number; one that is gone is not opened.
    frame.commands().help().SetHelpFiles(
        {{u"Guide"_s, updateFile}, {u"Gone"_s, folder.filePath(u"gone.pdf"_s)}});
    opened.clear();
    frame.commands().OnDynamicMenuCommand(46002);
    frame.commands().OnDynamicMenuCommand(46001);
    frame.commands().OnDynamicMenuCommand(46003);
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(updateFile)});
    setUrlOpener({});
}

TEST(PopupMenus, TheLanguageMenuListsTheLanguagesAndSwitchesToTheChosenOne)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    frame.SetLanguageName(u"English"_s);
    QMenu& languages = topMenu(frame, 5);
    const auto openAndList = [&languages] {
        Q_EMIT languages.aboutToShow();
        QStringList items;
        for (const QAction* action : languages.actions()) {
            if (action->isVisible())
                items.append(QString::number(commandId(action)) + u' ' + action->text());
        }
        return items;
    };
    // The language loaded now carries the one mark of the menu.
    const auto marked = [&languages] {
        QStringList names;
        for (const QAction* action : languages.actions()) {
            if (action->isVisible()) {
                EXPECT_TRUE(action->isCheckable()) << action->text().toStdString();
                EXPECT_TRUE(action->actionGroup() && action->actionGroup()->isExclusive());
            }
            if (action->isChecked())
                names.append(action->text());
        }
        return names;
    };
    EXPECT_EQ(openAndList(), (QStringList{u"40000 简体中文"_s, u"40001 English"_s}));
    EXPECT_EQ(marked(), QStringList{u"English"_s});

    languages.actions().at(0)->trigger();
    EXPECT_EQ(frame.languageName(), u"简体中文"_s);
    EXPECT_EQ(theSystemSettings().languageName, u"简体中文"_s);
    EXPECT_EQ(frame.menuBar()->actions().at(0)->text(), u"文件"_s);
    EXPECT_EQ(frame.commands().action(57601)->text(), u"打开..."_s);
    // Opening the menu again lists the languages once.
    EXPECT_EQ(openAndList(), (QStringList{u"40000 简体中文"_s, u"40001 English"_s}));
    EXPECT_EQ(marked(), QStringList{u"简体中文"_s});
    frame.commands().OnDynamicMenuCommand(40001);
    EXPECT_EQ(frame.languageName(), u"English"_s);
    // Each opening lists the language files there are then.
    QTemporaryDir onlyEnglish;
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language/English.dll"),
                    onlyEnglish.filePath(u"English.dll"_s)));
    theLanguageTable().ScanLanguageFolder(onlyEnglish.path());
    EXPECT_EQ(openAndList(), QStringList{u"40000 English"_s});
    testsupport::loadEnglishTexts();
}

TEST(DesktopPrograms, TheFirstProgramFoundOnThePathIsStarted)
{
    testsupport::AppWithFrame fixture;
    QTemporaryDir bin;
    QTemporaryDir empty;
    for (const QString& name : {u"kate"_s, u"gedit"_s, u"gimp"_s}) {
        QFile file(bin.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    // Not executable: passed over.
    ASSERT_TRUE(testsupport::writeFile(bin.filePath(u"kcalc"_s), "x"));
    const QString searchPath = empty.path() + u':' + bin.path();
    EXPECT_EQ(FindDesktopProgram(DesktopProgramCandidates(DesktopProgram::TextEditor), searchPath),
              bin.filePath(u"gedit"_s));
    EXPECT_EQ(FindDesktopProgram(DesktopProgramCandidates(DesktopProgram::Calculator), searchPath),
              QString());
    EXPECT_EQ(FindDesktopProgram({u"kate"_s}, QString()), QString());

    RecordingRunner runner;
    setCommandRunner(&runner);
    {
        testsupport::ScopedEnvironment path("PATH", searchPath.toLocal8Bit());
        fixture.frame().commands().action(32880)->trigger();
        QString told;
        testsupport::onNextModalWindow([&](QWidget* box) {
            told = qobject_cast<QMessageBox*>(box)->text();
            box->close();
        });
        fixture.frame().commands().action(32802)->trigger();
        EXPECT_TRUE(told.startsWith(u"None of these programs is installed: gnome-calculator, "_s))
            << told.toStdString();
    }
    setCommandRunner(nullptr);
    EXPECT_EQ(runner.started, QStringList{bin.filePath(u"gimp"_s) + u' '});
}

TEST(UsbScreenParams, TheFirstDriveWithAFileThatParsesGivesTheNewScreen)
{
    QTemporaryDir broken, without, good, later;
    ASSERT_TRUE(testsupport::writeFile(QDir(broken.path()).filePath(kScreenParamsFileName), "HX"));
    ASSERT_TRUE(
        testsupport::writeFile(QDir(good.path()).filePath(kScreenParamsFileName), screenReply()));
    QByteArray other = screenReply();
    other[21] = 16;
    ASSERT_TRUE(testsupport::writeFile(QDir(later.path()).filePath(kScreenParamsFileName), other));
    // A named pipe of that name would block a reader until something writes to it.
    QTemporaryDir pipe;
    const QByteArray pipePath =
        QFile::encodeName(QDir(pipe.path()).filePath(kScreenParamsFileName));
    ASSERT_EQ(mkfifo(pipePath.constData(), 0600), 0);
    // A fixed disk on no USB bus is no place a controller writes to.
    testsupport::FolderDrives drives;
    drives.plug(testsupport::FolderDrives::makeVolume('A', later.path(), DriveType::Fixed));
    plugRemovableDrives(drives,
                        {pipe.path(), broken.path(), without.path(), good.path(), later.path()});
    const std::optional<ScreenInfo> found = FindScreenParamsOnDrives(drives);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->width, 256);
    EXPECT_EQ(found->height, 64);
    testsupport::FolderDrives withoutGood;
    plugRemovableDrives(withoutGood, {pipe.path(), broken.path(), without.path()});
    EXPECT_FALSE(FindScreenParamsOnDrives(withoutGood));

    // The command adds the screen, finished as any new screen so that it can be saved; without
    // any drive it asks for a file, and No adds nothing.
    QTemporaryDir userData;
    testsupport::ScopedEnvironment dataHome("XDG_DATA_HOME", userData.path().toLocal8Bit());
    CreateProjectFolders();
    testsupport::AppWithFrame fixture;
    testsupport::FolderDrives onlyGood;
    plugRemovableDrives(onlyGood, {good.path()});
    setDriveService(&onlyGood);
    fixture.frame().commands().action(32930)->trigger();
    ASSERT_EQ(fixture.app().document().GetScreenCount(), 1);
    CScreen* screen = fixture.app().document().GetScreen(0);
    EXPECT_EQ(screen->width, 256);
    EXPECT_NE(screen->communicationType, -1);
    EXPECT_EQ(screen->GetProgramCount(), 1);
    // The new screen is a node of the program tree, selected, and saved under its node's name.
    EXPECT_EQ(fixture.frame().fileView()->GetScreenNodeText(0), u"Screen-1"_s);
    EXPECT_EQ(fixture.frame().selectedItem(), (ItemIndex{0, -1, -1}));
    fixture.frame().commands().action(32881)->trigger();
    EXPECT_EQ(screen->GetAttribute(u"name"_s), u"Screen-1"_s);
    EXPECT_EQ(screen->GetFilePath(), GetProjectDirectory() + u"/Screen-1.lx3"_s);
    EXPECT_TRUE(QFileInfo::exists(screen->GetFilePath()));
    testsupport::FolderDrives none;
    setDriveService(&none);
    QString asked;
    testsupport::onNextModalWindow([&](QWidget* box) {
        asked = qobject_cast<QMessageBox*>(box)->text();
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
    });
    fixture.frame().commands().action(32930)->trigger();
    setDriveService(nullptr);
    EXPECT_TRUE(asked.contains(u"SCREEN.LXR"_s));
    EXPECT_EQ(fixture.app().document().GetScreenCount(), 1);
}

TEST(FileCommands, SaveAndSaveAsWriteThePanesPendingEditsAndSaveAsWritesACopy)
{
    QTemporaryDir folder;
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    CProjectDocument& document = fixture.app().document();
    const QString path = folder.filePath(u"a.lx3"_s);
    const QString otherPath = folder.filePath(u"b.lx3"_s);
    document.AddScreen()->SetFilePath(path);
    document.AddProgram(0);
    auto* panel = new PendingEditPanel;
    frame.propertyPane()->SetPanels(new ScreenPanel, panel);
    frame.fileView()->RebuildTree();
    frame.fileView()->SelectItem({0, 0, -1});

    panel->pendingStart = 1111;
    frame.commands().action(32881)->trigger();
    EXPECT_EQ(savedProgramStart(path), 1111);

    panel->pendingStart = 2222;
    testsupport::onNextModalWindow([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(otherPath);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    frame.commands().action(32883)->trigger();
    EXPECT_EQ(savedProgramStart(otherPath), 2222);
    // Save As writes a copy; the screen keeps its own file.
    EXPECT_EQ(document.GetScreen(0)->GetFilePath(), path);
}

TEST(SettingsCommands, ScreenParametersAskThePasswordAndOpenTheWizardForTheSelectedScreen)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    CProjectDocument& document = fixture.app().document();
    document.AddScreen();
    document.AddScreen();
    frame.fileView()->RebuildTree();
    SettingsCommands& settings = frame.commands().settings();
    const auto menuEnabled = [&frame] {
        openAllMenus(frame);
        return frame.commands().action(32787)->isEnabled();
    };
    frame.fileView()->SelectItem({1, -1, -1});
    settings.SetScreenWizard({});
    EXPECT_FALSE(menuEnabled()) << "no wizard";

    std::vector<int> opened;
    settings.SetScreenWizard([&opened](QWidget*, int screen) {
        opened.push_back(screen);
        return true;
    });
    EXPECT_TRUE(menuEnabled());
    // The tree asks the rule as it is now, not as the menu last showed it.
    frame.fileView()->tree()->setCurrentItem(nullptr);
    frame.SetSelectedItem({});
    EXPECT_FALSE(frame.commands().enabledNow(32787));
    EXPECT_TRUE(frame.commands().action(32787)->isEnabled()) << "the menu has not opened since";
    frame.fileView()->SelectItem({1, -1, -1});
    EXPECT_TRUE(frame.commands().enabledNow(32787));
    std::vector<ItemIndex> shown;
    QObject::connect(&frame.editorEvents(), &EditorEvents::selectionChanged,
                     [&](ItemIndex item) { shown.push_back(item); });
    SystemSettings& saved = theSystemSettings();
    const bool locked = saved.askPassword;

    // A wrong password keeps the wizard closed; the right one opens it.
    saved.askPassword = true;
    testsupport::onNextModalWindow(
        [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    settings.OnScreenParameters();
    EXPECT_TRUE(opened.empty());
    saved.askPassword = false;
    settings.OnScreenParameters();
    EXPECT_EQ(opened, std::vector<int>{1});
    EXPECT_EQ(shown, (std::vector<ItemIndex>{ItemIndex{1, -1, -1}})) << "the view shows it again";

    // Nothing while a device operation runs; nothing selected is told.
    frame.activity().BeginDeviceOperation(1, &frame, false, 0);
    settings.OnScreenParameters();
    frame.activity().EndDeviceOperation();
    EXPECT_EQ(opened.size(), 1u);
    frame.fileView()->tree()->setCurrentItem(nullptr);
    QString told;
    testsupport::onNextModalWindow([&told](QWidget* box) {
        told = qobject_cast<QMessageBox*>(box)->text();
        box->close();
    });
    settings.OnScreenParameters();
    EXPECT_EQ(told, languageText(u"SelectScree"));
    EXPECT_EQ(opened.size(), 1u);
    saved.askPassword = locked;
}

TEST(SystemSettingsCommand, AcceptedSettingsReachEveryAreaAfterTheEditorsEditsAreKept)
{
    testsupport::AppWithFrame fixture(fakeplugins::pluginFolder());
    CProjectDocument& document = fixture.app().document();
    for (int s = 0; s < 2; ++s) {
        document.AddScreen();
        document.AddProgram(s);
        document.AddArea(s, 0, 1);
        document.AddArea(s, 0, 4);
    }
    // The selected area's editor shows it, perhaps with edits not stored yet.
    QWidget canvas;
    CPropertyPane& pane = *fixture.frame().propertyPane();
    pane.SetCanvas(&canvas);
    fixture.frame().SetSelectedItem({0, 0, 0});
    pane.ShowEditorForSelection({0, 0, 0});
    fakeplugins::clearCalls();
    SystemSettings& settings = theSystemSettings();
    const SystemSettings saved = settings;
    settings.textScanThreshold = 40;
    settings.imageScanThreshold = 200;
    settings.textFilterColor = 1;
    settings.imageFilterColor = 1;
    settings.textDirection = 1;
    settings.swapBlueGreen = 1;
    settings.autoUpdateTime = 0;
    fixture.frame().SetTimer(ControllerActivity::kTimeSyncTimer, ControllerActivity::kTimeSync_ms);
    fixture.frame().commands().settings().OnSystemSettingsAccepted();
    const std::vector<std::string> calls = fakeplugins::takeCalls();
    EXPECT_TRUE(calls.size() >= 2 && calls[0] == "Scribelet StoreItem" &&
                calls[1] == "Scribelet LoadItem show 1")
        << testing::PrintToString(calls);
    // An area made afterwards takes them too.
    document.AddArea(1, 0, 2);
    for (int s = 0; s < 2; ++s) {
        for (const auto& area : document.GetScreen(s)->GetProgram(0)->areas()) {
            const RegionDisplayInfo& display = area->display();
            EXPECT_EQ(display.nTextScan, 40);
            EXPECT_EQ(display.nImageScan, 200);
            EXPECT_EQ(display.nTextColorIndex, 1);
            EXPECT_EQ(display.nImageColorIndex, 1);
            EXPECT_EQ(display.nTextProcess, 1);
            EXPECT_EQ(display.bSwapBG, 1);
        }
    }
    // Automatic clock setting off stops the five-minute timer.
    EXPECT_FALSE(fixture.frame().hasTimer(ControllerActivity::kTimeSyncTimer));
    settings = saved;
}

} // namespace

TEST(PropertyPaneRefresh, AChangedConnectionKeepsWhatTheProgramPanelHeldAndHadNotStored)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    testsupport::addSelectedScreen(fixture.app(), 3);
    CProgram* program = fixture.app().document().GetProgram(0, 0);
    frame.fileView()->SelectItem({0, 0, -1});
    ASSERT_EQ(frame.selectedItem(), (ItemIndex{0, 0, -1}));

    // The speed is written only when the panel stores; the communication sheet's OK shows the
    // selection anew.
    auto* speed = frame.propertyPane()->findChild<QComboBox*>(QStringLiteral("speedList"));
    ASSERT_NE(speed, nullptr);
    speed->setCurrentIndex(4);
    Q_EMIT speed->activated(4);
    frame.commands().service().host().connectionChanged();
    EXPECT_EQ(program->SpeedMagic, 4);
    EXPECT_EQ(speed->currentIndex(), 4);
}
