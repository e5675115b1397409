// The main frame offscreen: panes, status bar, menus in the current language, looks, closing,
// the window's place, and what the frame does when parameters are read back, the clock is set or
// the display changes.

#include "controls/buttons/overlay_button.h"
#include "editor/canvas/screen_canvas.h"
#include "editor/canvas/screen_view.h"
#include "editor/toolbar/item_toolbar.h"
#include "editor/tree/program_tree.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/app_folders.h"
#include "platform/profile.h"
#include "plugin-api/item/item_plugin.h"
#include "shell/devices/device_event_lines.h"
#include "shell/frame/app_look.h"
#include "shell/frame/frame_status_panes.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/log_pane/log_pane_width.h"
#include "shell/frame/main_frame.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QDockWidget>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList menuTitles(CMainFrame& frame)
{
    QStringList titles;
    for (QAction* action : frame.menuBar()->actions())
        titles.append(action->text());
    return titles;
}

TEST(CMainFrame, FourPanesStatusBarAndMenusInTheCurrentLanguage)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    frame.ApplyLanguage();
    frame.show();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return frame.isVisible(); }));

    EXPECT_EQ(frame.windowTitle(), u"Lumexa"_s);
    EXPECT_EQ(frame.minimumSize(), QSize(800, 600));
    struct PaneCase
    {
        int id;
        Qt::DockWidgetArea area;
        QString title;
    };
    const PaneCase panes[] = {{327, Qt::TopDockWidgetArea, QString()},
                              {133, Qt::LeftDockWidgetArea, u"Projects"_s},
                              {328, Qt::BottomDockWidgetArea, u"Properties"_s},
                              {134, Qt::RightDockWidgetArea, u"Output"_s}};
    for (const PaneCase& p : panes) {
        QDockWidget* pane = frame.pane(p.id);
        ASSERT_NE(pane, nullptr) << p.id;
        EXPECT_EQ(pane->property("paneId").toInt(), p.id);
        EXPECT_EQ(frame.dockWidgetArea(pane), p.area) << p.id;
        EXPECT_EQ(pane->windowTitle(), p.title) << p.id;
    }
    // The log pane waits for its first line.
    EXPECT_TRUE(frame.pane(134)->isHidden());
    EXPECT_TRUE(frame.pane(133)->isVisible());
    frame.logPane()->AddLogLine(u"line"_s, 0);
    EXPECT_TRUE(frame.pane(134)->isVisible());

    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(frame.statusPane(i), nullptr);
        EXPECT_EQ(frame.statusPane(i)->width(), FrameStatusPanes::kWidths[size_t(i)]) << i;
    }
    ASSERT_NE(frame.statusPane(3), nullptr);
    EXPECT_GT(frame.statusPane(3)->width(), 0);

    EXPECT_EQ(menuTitles(frame), (QStringList{u"File"_s, u"Settings"_s, u"Operate"_s, u"Tools"_s,
                                              u"View"_s, u"Language"_s, u"Help"_s}));
    ASSERT_FALSE(theLanguageTable().LoadLanguage(u"简体中文"_s).isEmpty());
    EXPECT_EQ(menuTitles(frame).first(), u"文件"_s);
    EXPECT_EQ(frame.pane(134)->windowTitle(), u"输出"_s);

    EXPECT_EQ(frame.menuImageTable().at(32802), 807);
    EXPECT_EQ(frame.menuImageTable().at(32930), 888);
}

TEST(CMainFrame, LooksAreRememberedInTheSettings)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    const QPalette before = QApplication::palette();
    frame.SetApplicationLook(205);
    EXPECT_EQ(QApplication::palette(), before);
    EXPECT_EQ(theSystemSettings().appStyleId, 205);

    frame.SetApplicationLook(216);
    EXPECT_EQ(frame.applicationLook(), 216u);
    EXPECT_EQ(theSystemSettings().appStyleId, 216);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              lookPreset(216).palette.color(QPalette::Window));
}

TEST(CMainFrame, ConnectionStatusOfTheSelectedScreen)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    CScreen* screen = fixture.app().document().AddScreen();
    struct Case
    {
        int medium;
        QByteArray address;
        QString text;
    };
    const Case cases[] = {
        {0, {}, u"No serial connection"_s},
        {2, "127.0.0.9", u"Relay address:127.0.0.9"_s},
        {2, {}, u"Relay address:not set"_s},
        {3, {}, u"Network"_s},
        {4, {}, u"WIFI"_s},
        {1, {}, QString()},
    };
    for (const Case& c : cases) {
        screen->communicationType = c.medium;
        screen->controllerAddress = c.address;
        frame.UpdateConnectionStatus({0, -1, -1}, false);
        EXPECT_EQ(frame.statusPaneText(0), c.text) << c.medium;
    }
    frame.UpdateConnectionStatus({}, false);
    EXPECT_EQ(frame.statusPaneText(0), QString());

    // A serial screen without a port takes the first found controller of its model's, never
    // one of another model.
    CSerialDevice other;
    other.comPort = 1;
    other.cardType = 32; // a Tarnis-132; the screen is made for a Tarnis-124
    fixture.app().AddPortDevice(other);
    screen->communicationType = 0;
    frame.UpdateConnectionStatus({0, -1, -1}, false);
    EXPECT_EQ(screen->serialDeviceId, -1);
    EXPECT_EQ(frame.statusPaneText(0), u"No serial connection"_s);
    CSerialDevice card;
    card.comPort = 2;
    card.baudRate = 57600;
    card.cardType = screen->cardType;
    fixture.app().AddPortDevice(card);
    frame.UpdateConnectionStatus({0, -1, -1}, false);
    EXPECT_EQ(screen->serialDeviceId, 2);
    EXPECT_EQ(frame.statusPaneText(0), u"COM2  57600  open"_s);
}

TEST(CMainFrame, ClosingSavesSettingsOpenFilesAndTheLogPaneWidth)
{
    const auto storedWidth = [] {
        const QByteArray stored = testsupport::readFile(LogPaneWidthFilePath());
        return stored.size() == 4 ? qFromLittleEndian<qint32>(stored.constData()) : -1;
    };
    ASSERT_TRUE(SaveLogPaneWidth(420));
    {
        testsupport::AppWithFrame fixture;
        CMainFrame& frame = fixture.frame();
        frame.show();
        frame.logPane()->AddLogLine(u"line"_s, 0);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return frame.logPane()->isVisible(); }));
        // The pane comes up as wide as it was at the last close.
        EXPECT_EQ(frame.logPane()->width(), 420);
        frame.resizeDocks({frame.logPane()}, {380}, Qt::Horizontal);
        ASSERT_TRUE(
            testsupport::processEventsUntil([&] { return frame.logPane()->width() == 380; }));
        frame.close();

        EXPECT_FALSE(frame.isVisible());
        EXPECT_TRUE(QFileInfo::exists(GetSettingsFilePath()));
        EXPECT_TRUE(QFileInfo::exists(GetUserDataDirectory() + u"/ProjFile/config.xml"_s));
        EXPECT_EQ(storedWidth(), 380);
    }

    // A stored width out of range starts the pane at 300, which a pane never shown keeps.
    ASSERT_TRUE(SaveLogPaneWidth(5000));
    testsupport::AppWithFrame fixture;
    fixture.frame().show();
    fixture.frame().close();
    EXPECT_EQ(storedWidth(), 300);
}

TEST(CMainFrame, DropOfSeveralFilesOpensOnlyTheFirstOnceTheDropIsDone)
{
    QTemporaryDir folder;
    QList<QUrl> urls;
    {
        CProjectDocument document;
        document.AddScreen();
        for (const char* name : {"a.lx3", "b.lx3", "c.lx3"}) {
            ASSERT_TRUE(document.SaveScreen(0, folder.filePath(QLatin1String(name))));
            urls.append(QUrl::fromLocalFile(folder.filePath(QLatin1String(name))));
        }
    }
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    frame.show();
    QMimeData data;
    data.setUrls(urls);
    // The file opens, and a message about it shows, only after the drop is acknowledged: a
    // message box's loop inside the drop would hold the dragging program.
    QString told;
    testsupport::onNextModalWindow([&](QWidget* box) {
        told = qobject_cast<QMessageBox*>(box)->text();
        box->close();
    });
    const auto dropAndSee = [&](int screensRightAfter) {
        // A drop reaches the window that took the drag when it entered.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&frame, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &drop);
        EXPECT_EQ(fixture.app().document().GetScreenCount(), screensRightAfter);
        EXPECT_TRUE(told.isEmpty()) << told.toStdString();
    };
    dropAndSee(0);
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return fixture.app().document().GetScreenCount() == 1; }));
    EXPECT_EQ(fixture.app().document().GetScreen(0)->GetFilePath(), urls[0].toLocalFile());
    // The same file again: told that it is open, after the drop.
    dropAndSee(1);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !told.isEmpty(); }));
    EXPECT_TRUE(told.startsWith(languageText(u"AlreadyOpened"))) << told.toStdString();

    // A folder is no project.
    frame.OnDropFiles({QUrl::fromLocalFile(folder.path())});
    EXPECT_EQ(fixture.app().document().GetScreenCount(), 1);
}

TEST(CMainFrame, ReadBackParametersResizeTheCanvasAndGiveTheNodeTheScreensShape)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    frame.show();
    CProgramTree& tree = *frame.fileView();
    tree.AddScreenNode(false);
    CScreen* screen = fixture.app().document().AddScreen();
    tree.SelectCurrentNode();
    QWidget* canvas = frame.programView()->canvas();
    const QSize before = canvas->size();
    const auto nodePicture = [&] { return CProgramTree::ImageOf(tree.FindTreeItem({0, -1, -1})); };

    struct Case
    {
        int replySize;
        int screenType;
        int picture;
    };
    const Case cases[] = {{225, 1, CProgramTree::kCrossScreenImage},
                          {200, 0, CProgramTree::kScreenImage}};
    for (const Case& c : cases) {
        const QByteArray reply = testsupport::readBackReply(c.replySize, c.screenType);
        sendMessage(&frame, WM_DEVICE_DATA, WPARAM(reply.size()), 0, reply);
        ASSERT_EQ(screen->width, 64) << c.replySize;
        EXPECT_EQ(screen->screenType, c.screenType) << c.replySize;
        EXPECT_EQ(nodePicture(), c.picture) << c.replySize;
        // As large as the screen shown anew, without another selection.
        const QSize after = canvas->size();
        EXPECT_NE(after, before) << c.replySize;
        frame.programView()->ShowItem({0, -1, -1});
        EXPECT_EQ(canvas->size(), after) << c.replySize;
    }
}

TEST(CMainFrame, ASetClockRedrawsTheCanvasItem)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    int redraws = 0;
    // The canvas's own handler stores and redraws its item; here it counts.
    frame.programView()->canvas()->onMessage(WM_ITEM_CHANGED, [&](const WindowMessage&) {
        ++redraws;
        return LRESULT(0);
    });
    frame.OnTimeChange();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return redraws == 1; }));
}

TEST(CMainFrame, ADisplayChangeLaysTheToolbarOutForTheNewDesktop)
{
    testsupport::AppWithFrame fixture;
    CItemToolbar& toolbar = *fixture.frame().itemToolBar();
    QScreen* screen = QGuiApplication::primaryScreen();
    const int desktop = screen->geometry().width();
    // The strip as it was laid out with full labels on a far wider desktop.
    toolbar.UpdateLanguageTexts();
    std::map<int, QSize> sizes;
    for (const ToolbarButton& row : ToolbarButtons())
        sizes[row.id] = toolbar.button(row.id)->size();
    const ToolbarLayout wide = LayoutToolbarButtons(sizes, toolbar.button(kProgramButton)->x(),
                                                    toolbar.height(), false, 4 * desktop);
    for (const auto& [id, rect] : wide.geometry)
        toolbar.button(id)->setGeometry(rect);
    ASSERT_GT(toolbar.button(kPreviewButton)->geometry().right(), desktop);

    Q_EMIT screen->geometryChanged(screen->geometry());
    EXPECT_TRUE(toolbar.compactLabels());
    EXPECT_LE(toolbar.button(kPreviewButton)->geometry().right(), desktop);
}

TEST(CMainFrame, TheWindowComesBackMaximisedOrWhereItWas)
{
    const auto keptPlacement = [](testsupport::AppWithFrame& fixture) {
        return fixture.app().profile().GetProfileBinary(u"Workspace"_s, u"WindowPlacement"_s);
    };
    const auto closeAfter = [](testsupport::AppWithFrame& fixture, bool maximised) {
        CMainFrame& frame = fixture.frame();
        frame.show();
        if (maximised)
            frame.showMaximized();
        ASSERT_TRUE(
            testsupport::processEventsUntil([&] { return frame.isMaximized() == maximised; }));
        frame.close();
    };
    {
        testsupport::AppWithFrame first;
        first.app().profile().WriteProfileBinary(u"Workspace"_s, u"WindowPlacement"_s, {});
        // Nothing kept yet: the window stays where the start puts it.
        EXPECT_FALSE(first.frame().RestoreWindowPlacement());
        closeAfter(first, true);
    }
    for (const bool maximised : {true, false}) {
        testsupport::AppWithFrame next;
        ASSERT_FALSE(keptPlacement(next).isEmpty());
        EXPECT_TRUE(next.frame().RestoreWindowPlacement());
        EXPECT_EQ(next.frame().windowState().testFlag(Qt::WindowMaximized), maximised);
        next.frame().showNormal();
        closeAfter(next, false);
    }
    testsupport::AppWithFrame last;
    last.app().profile().WriteProfileBinary(u"Workspace"_s, u"WindowPlacement"_s, {});
    last.app().profile().sync();
}

TEST(CMainFrame, ThePropertyPaneComesBackAsHighAsTheUserLeftIt)
{
    const auto paneHeight = [](testsupport::AppWithFrame& fixture) {
        return fixture.frame().pane(CMainFrame::kPropertyPaneId)->height();
    };
    int leftHeight = 0;
    {
        testsupport::AppWithFrame first;
        CMainFrame& frame = first.frame();
        frame.show();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return frame.isVisible(); }));
        const int startHeight = paneHeight(first);
        // The splitter above the pane dragged up, as a user makes room for an editor.
        frame.resizeDocks({frame.pane(CMainFrame::kPropertyPaneId)}, {startHeight + 120},
                          Qt::Vertical);
        ASSERT_TRUE(testsupport::processEventsUntil(
            [&] { return paneHeight(first) == startHeight + 120; }));
        leftHeight = paneHeight(first);
        frame.close();
    }
    testsupport::AppWithFrame next;
    ASSERT_TRUE(next.frame().RestoreWindowPlacement());
    next.frame().show();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return paneHeight(next) == leftHeight; }))
        << paneHeight(next) << " instead of " << leftHeight;
    next.app().profile().WriteProfileBinary(u"Workspace"_s, u"WindowPlacement"_s, {});
    next.app().profile().WriteProfileInt(u"Workspace"_s, u"PropertyPaneHeight"_s, 0);
    next.app().profile().sync();
}

TEST(CMainFrame, TheConnectionTextFitsItsPaneInEveryLanguage)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    frame.show();
    CScreen* screen = fixture.app().document().AddScreen();
    screen->communicationType = 0;
    frame.SetSelectedItem({0, -1, -1});
    auto* pane = qobject_cast<QLabel*>(frame.statusPane(0));
    ASSERT_NE(pane, nullptr);
    CSerialDevice card;
    card.comPort = 1;
    card.baudRate = 115200;
    card.cardType = screen->cardType;
    fixture.app().AddPortDevice(card);
    CSerialDevice& added = fixture.app().devices().portDevices().back();
    const QString names[] = {u"ttyUSB0"_s,
                             u"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"_s};
    for (const QString& language : {u"English"_s, u"简体中文"_s}) {
        ASSERT_FALSE(theLanguageTable().LoadLanguage(language).isEmpty());
        for (const QString& name : names) {
            added.portName = name;
            frame.UpdateConnectionStatus({0, -1, -1}, false);
            const QString whole = name + u"  115200  "_s + languageText(u"Open");
            ASSERT_TRUE(testsupport::processEventsUntil(
                [&] { return pane->width() == pane->minimumWidth(); }));
            SCOPED_TRACE(whole.toStdString());
            // A framed label indents its text by half an x.
            const int indent = pane->fontMetrics().horizontalAdvance(u'x') / 2;
            EXPECT_LE(pane->fontMetrics().horizontalAdvance(pane->text()) + indent,
                      pane->contentsRect().width());
            EXPECT_GE(pane->width(), FrameStatusPanes::kWidths[0]);
            // Cut only when it cannot fit: then the tooltip holds all of it.
            if (pane->text() != whole)
                EXPECT_EQ(pane->toolTip(), whole);
            else
                EXPECT_TRUE(pane->toolTip().isEmpty());
        }
    }
    testsupport::loadEnglishTexts();
}

} // namespace
