#include "controls/buttons/click_outside_watch.h"
#include "controls/editable_tree.h"
#include "controls/property_tabs.h"
#include "controls/windows/desktop_opener.h"
#include "controls/windows/html_browser.h"
#include "controls/windows/html_window.h"
#include "controls/windows/picture_window.h"
#include "tests/controls/control_fixtures.h"

#include <QCursor>
#include <QEnterEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace controltest;

void pressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

TEST(CEditableTree, F2EditsTheSelectedLabelAndSpaceTogglesNothing)
{
    CEditableTree tree;
    auto* screen = new QTreeWidgetItem(&tree, {QStringLiteral("screen")});
    screen->setCheckState(0, Qt::Unchecked);
    tree.show();

    pressKey(&tree, Qt::Key_F2);
    EXPECT_EQ(tree.findChild<QLineEdit*>(), nullptr);

    tree.setCurrentItem(screen);
    pressKey(&tree, Qt::Key_Space);
    EXPECT_EQ(screen->checkState(0), Qt::Unchecked);

    pressKey(&tree, Qt::Key_F2);
    auto* label = tree.findChild<QLineEdit*>();
    ASSERT_NE(label, nullptr);
    label->setText(QStringLiteral("renamed"));
    pressKey(label, Qt::Key_Return);
    deliverPosted();
    EXPECT_EQ(screen->text(0), QStringLiteral("renamed"));
}

TEST(CPropertyTabs, StaysDockedWhenItsTitleIsDoubleClicked)
{
    QMainWindow frame;
    auto* pane = new CPropertyTabs(QStringLiteral("Properties"));
    auto* plain = new QDockWidget(QStringLiteral("Plain"));
    frame.addDockWidget(Qt::BottomDockWidgetArea, pane);
    frame.addDockWidget(Qt::LeftDockWidgetArea, plain);
    EXPECT_EQ(pane->addTab(new QLabel, QStringLiteral("Area")), 0);
    frame.resize(600, 400);
    frame.show();
    deliverPosted();

    // The same double click floats a plain pane, so it does hit the title.
    for (QDockWidget* dock : {static_cast<QDockWidget*>(pane), plain})
        sendMouse(dock, QEvent::MouseButtonDblClick, QPoint(10, 5));
    EXPECT_TRUE(plain->isFloating());
    EXPECT_FALSE(pane->isFloating());
    EXPECT_FALSE(pane->features() & QDockWidget::DockWidgetMovable);
    EXPECT_FALSE(pane->tabs()->isMovable());
}

class ProbedHtmlDlg : public CHtmlWindow
{
public:
    using CHtmlWindow::OnTimer;
};

TEST(CHtmlWindow, HidesWhenTheMouseStaysAwayAfterItsTimer)
{
    ProbedHtmlDlg window;
    window.setGeometry(100, 100, 300, 200);
    // Made well before it is shown, it counts from the show.
    EXPECT_FALSE(window.hasTimer(CHtmlWindow::kHideTimer));
    window.show();
    deliverPosted();
    EXPECT_TRUE(window.hasTimer(CHtmlWindow::kHideTimer));

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(105, 105));
    QApplication::sendEvent(&window, &enter);
    EXPECT_FALSE(window.hasTimer(CHtmlWindow::kHideTimer));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&window, &leave);
    EXPECT_TRUE(window.hasTimer(CHtmlWindow::kHideTimer));

    // The cursor came back without an enter: the timer fires and the window stays.
    QCursor::setPos(window.frameGeometry().center());
    window.OnTimer(CHtmlWindow::kHideTimer);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.hasTimer(CHtmlWindow::kHideTimer));

    QCursor::setPos(window.frameGeometry().bottomRight() + QPoint(50, 50));
    window.OnTimer(CHtmlWindow::kHideTimer);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.hasTimer(CHtmlWindow::kHideTimer));
    window.show();
    EXPECT_TRUE(window.hasTimer(CHtmlWindow::kHideTimer));
}

TEST(CHtmlBrowser, FollowsLocalLinksAndHandsRemoteOnesToTheBrowser)
{
    QTemporaryDir folder;
    for (const char* name : {"first.html", "second.html"}) {
        QFile page(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<p>page</p>");
    }
    QList<QUrl> opened;
    const UrlOpener previous = setUrlOpener([&opened](const QUrl& url) {
        opened += url;
        return true;
    });

    CHtmlWindow window;
    CHtmlBrowser* browser = window.browser();
    const QUrl first = QUrl::fromLocalFile(folder.filePath(QStringLiteral("first.html")));
    browser->setSource(first);
    browser->anchorClicked(QUrl(QStringLiteral("https://example.org/news")));
    browser->anchorClicked(QUrl(QStringLiteral("mailto:someone@example.org")));
    // Pages may come from the network: any other scheme is neither opened nor followed.
    for (const char* link :
         {"javascript:alert(1)", "smb://host/share", "ftp://example.org/x", "vnd.custom:run"})
        browser->anchorClicked(QUrl(QString::fromLatin1(link)));
    EXPECT_EQ(browser->source(), first);
    browser->anchorClicked(QUrl(QStringLiteral("second.html")));
    EXPECT_EQ(browser->source(),
              QUrl::fromLocalFile(folder.filePath(QStringLiteral("second.html"))));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/news")),
                                   QUrl(QStringLiteral("mailto:someone@example.org"))}));
    setUrlOpener(previous);
}

TEST(ImagePopupSize, ClipsEachSideToTwoThirdsOfTheDesktopByItself)
{
    struct Case
    {
        QSize picture, shown;
    };
    const QSize desktop(1920, 1080);
    for (const Case& c : {Case{{4000, 100}, {1280, 100}}, Case{{300, 200}, {300, 200}},
                          Case{{100, 2000}, {100, 720}}, Case{{1280, 720}, {1280, 720}},
                          Case{{5000, 5000}, {1280, 720}}}) {
        EXPECT_EQ(imagePopupSize(c.picture, desktop), c.shown) << c.picture.width();
    }
}

class ImagePopupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(QColor(200, 0, 0));
        path = folder.filePath(QStringLiteral("module.png"));
        ASSERT_TRUE(picture.save(path));
    }
    void TearDown() override
    {
        if (CPictureWindow* open = openImagePopup())
            open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CPictureWindow* show()
    {
        EXPECT_TRUE(ShowImagePopup(path));
        deliverPosted();
        return openImagePopup();
    }

    QTemporaryDir folder;
    QString path;
};

TEST_F(ImagePopupTest, ShowsThePictureAndReusesItsWindow)
{
    EXPECT_FALSE(ShowImagePopup(folder.filePath(QStringLiteral("missing.png"))));
    EXPECT_EQ(openImagePopup(), nullptr);

    CPictureWindow* window = show();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(60, 40));
    EXPECT_EQ(window->pictureControl()->grab().toImage().pixelColor(30, 20), QColor(200, 0, 0));
    EXPECT_EQ(show(), window);
}

TEST_F(ImagePopupTest, ADragMovesItAndAPlainClickClosesIt)
{
    CPictureWindow* window = show();
    ASSERT_NE(window, nullptr);
    const QPoint start = window->pos();
    sendMouse(window, QEvent::MouseButtonPress, {5, 5});
    const QPointF global = window->mapToGlobal(QPointF(25, 15));
    QMouseEvent drag(QEvent::MouseMove, QPointF(25, 15), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window, &drag);
    sendMouse(window, QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
    EXPECT_EQ(window->pos(), start + QPoint(20, 10));
    EXPECT_EQ(openImagePopup(), window);

    click(window, {5, 5});
    EXPECT_EQ(openImagePopup(), nullptr);
}

TEST_F(ImagePopupTest, APressOnTheMovedWindowDoesNotCountAsOutside)
{
    CPictureWindow* window = show();
    ASSERT_NE(window, nullptr);
    // Dragged well clear of where it was shown.
    sendMouse(window, QEvent::MouseButtonPress, {5, 5});
    const QPointF global = window->mapToGlobal(QPointF(205, 5));
    QMouseEvent drag(QEvent::MouseMove, QPointF(205, 5), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window, &drag);
    sendMouse(window, QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
    ASSERT_EQ(openImagePopup(), window);

    sendMouse(window, QEvent::MouseButtonPress, {5, 5});
    deliverPosted();
    EXPECT_EQ(openImagePopup(), window);
    EXPECT_TRUE(globalMouseHook().isHooked());
}

TEST_F(ImagePopupTest, EscapeOrAClickElsewhereClosesIt)
{
    CPictureWindow* window = show();
    ASSERT_NE(window, nullptr);
    pressKey(window, Qt::Key_A);
    EXPECT_EQ(openImagePopup(), window);
    pressKey(window, Qt::Key_Escape);
    EXPECT_EQ(openImagePopup(), nullptr);

    window = show();
    ASSERT_NE(window, nullptr);
    QWidget elsewhere;
    elsewhere.setGeometry(0, 0, 20, 20);
    elsewhere.show();
    click(&elsewhere, {5, 5});
    deliverPosted();
    EXPECT_EQ(openImagePopup(), nullptr);
    EXPECT_FALSE(globalMouseHook().isHooked());
}

} // namespace
