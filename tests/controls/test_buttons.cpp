#include "controls/buttons/button_veil.h"
#include "controls/buttons/click_outside_watch.h"
#include "controls/buttons/menu_button.h"
#include "controls/buttons/push_button.h"
#include "tests/controls/control_fixtures.h"

#include <QEnterEvent>
#include <QMenu>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace controltest;

const QColor kHighlight(0, 0, 255);

TEST(ButtonOverlay, VeilsTowardsTheHighlightInsideAHighlightFrame)
{
    struct Case
    {
        ButtonState state;
        int alpha;
        int topGrey;
    };
    for (const Case& c :
         {Case{ButtonState::Hovered, 100, 255}, Case{ButtonState::Pressed, 150, 189}}) {
        QImage picture(40, 100, QImage::Format_ARGB32);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        paintButtonOverlay(painter, picture.size(), c.state, kHighlight);
        painter.end();
        SCOPED_TRACE(c.alpha);
        // Near the top: the grey at the state's alpha over black; near the bottom: the highlight.
        EXPECT_NEAR(picture.pixelColor(20, 3).red(), c.topGrey * c.alpha / 255, 6);
        EXPECT_NEAR(picture.pixelColor(20, 96).blue(), c.alpha, 6);
        EXPECT_LE(picture.pixelColor(20, 96).red(), 6);
        // The frame is the opaque highlight, 2 pixels wide centred on the edge.
        EXPECT_EQ(picture.pixelColor(0, 50), kHighlight);
        EXPECT_EQ(picture.pixelColor(20, 0), kHighlight);
    }

    QImage untouched(10, 10, QImage::Format_ARGB32);
    untouched.fill(Qt::black);
    QPainter painter(&untouched);
    paintButtonOverlay(painter, untouched.size(), ButtonState::Normal, kHighlight);
    painter.end();
    EXPECT_EQ(untouched.pixelColor(0, 0), QColor(Qt::black));
}

void useHighlight(QWidget& button)
{
    QPalette colours = button.palette();
    colours.setColor(QPalette::Highlight, kHighlight);
    button.setPalette(colours);
    button.resize(80, 30);
}

void hover(QWidget& button)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
}

TEST(CPushButton, HoverAndPressChangeTheLookUntilTheMouseLeaves)
{
    CPushButton button;
    useHighlight(button);
    EXPECT_NE(button.grab().toImage().pixelColor(0, 15), kHighlight);

    hover(button);
    EXPECT_EQ(button.state(), ButtonState::Hovered);
    EXPECT_EQ(button.grab().toImage().pixelColor(0, 15), kHighlight);
    sendMouse(&button, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(button.state(), ButtonState::Pressed);
    sendMouse(&button, QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
    EXPECT_EQ(button.state(), ButtonState::Hovered);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.state(), ButtonState::Normal);
}

// Whether the progress fill reddened the pixel at x (mid-height) against the plain button.
bool filledAt(const QImage& plain, const QImage& shown, int x)
{
    const QColor before = plain.pixelColor(x, 15);
    const QColor after = shown.pixelColor(x, 15);
    return (after.red() - after.green()) - (before.red() - before.green()) > 30;
}

struct FillCase
{
    int maximum;
    int value;
    int lastFilled; // -1: nothing filled
    int firstEmpty; // -1: filled to the edge
};

template<class Button> void expectFill(const FillCase& c)
{
    Button button;
    useHighlight(button);
    const QImage plain = button.grab().toImage();
    button.SetProgress(c.maximum, c.value);
    const QImage shown = button.grab().toImage();
    SCOPED_TRACE(testing::Message() << c.maximum << "/" << c.value);
    if (c.lastFilled >= 0) {
        EXPECT_TRUE(filledAt(plain, shown, c.lastFilled));
    } else {
        EXPECT_FALSE(filledAt(plain, shown, 40));
    }
    if (c.firstEmpty >= 0) {
        EXPECT_FALSE(filledAt(plain, shown, c.firstEmpty));
    }
}

TEST(CPushButton, FillsValueOverMaximumOfItsWidthLessOne)
{
    // (80 - 1) * value / maximum pixels from the left edge; nothing while either is 0.
    for (const FillCase& c : {FillCase{4, 2, 38, 40}, FillCase{4, 0, -1, 2}, FillCase{0, 3, -1, 2},
                              FillCase{2000000000, 1000000000, 38, 40}})
        expectFill<CPushButton>(c);
}

TEST(CMenuButton, FillsOneStepMoreThanItsValue)
{
    // (value + 1) * 80 / maximum pixels from x = 1: value 0 of 10 already shows a tenth.
    for (const FillCase& c :
         {FillCase{10, 0, 8, 10}, FillCase{10, 4, 40, 42}, FillCase{10, 9, 78, -1},
          FillCase{0, 5, -1, 2}, FillCase{2000000000, 999999999, 40, 42}})
        expectFill<CMenuButton>(c);
}

TEST(CMenuButton, VeilsOnlyWithTheEffectOn)
{
    CMenuButton button;
    useHighlight(button);
    hover(button);
    EXPECT_EQ(button.state(), ButtonState::Normal);
    EXPECT_NE(button.grab().toImage().pixelColor(0, 15), kHighlight);

    button.setEffect(true);
    hover(button);
    EXPECT_EQ(button.grab().toImage().pixelColor(0, 15), kHighlight);
    sendMouse(&button, QEvent::MouseButtonPress, {5, 5});
    // Released outside the button: back to normal.
    sendMouse(&button, QEvent::MouseButtonRelease, {200, 5}, Qt::NoButton);
    EXPECT_EQ(button.state(), ButtonState::Normal);
}

TEST(CMenuButton, LosesItsPressedLookWhenItsMenuCloses)
{
    CMenuButton button;
    button.setEffect(true);
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    button.setMenu(&menu);
    // The menu runs inside the press; closing it sends the button no release.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu,
                     [&menu] { QTimer::singleShot(0, &menu, &QMenu::close); });
    button.setAttribute(Qt::WA_UnderMouse);
    QCursor::setPos(button.mapToGlobal(QPoint(5, 5)));
    hover(button);
    sendMouse(&button, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(button.state(), ButtonState::Hovered);
}

TEST(CPushButton, TakesNoVeilWhileDisabled)
{
    CPushButton button;
    useHighlight(button);
    button.setAttribute(Qt::WA_UnderMouse);
    hover(button);
    button.setEnabled(false);
    EXPECT_EQ(button.state(), ButtonState::Normal);
    hover(button);
    EXPECT_EQ(button.state(), ButtonState::Normal);
    EXPECT_NE(button.grab().toImage().pixelColor(0, 15), kHighlight);
    // Enabled again under the mouse, it shows the hover at once.
    button.setEnabled(true);
    EXPECT_EQ(button.state(), ButtonState::Hovered);
}

TEST(PlacePopup, HugsTheButtonAndStaysOnTheDesktop)
{
    const QRect desktop(0, 0, 1920, 1080);
    const QSize popup(200, 100);
    struct Case
    {
        QRect button;
        QPoint topLeft;
        bool above;
    };
    const Case cases[] = {
        {{100, 100, 80, 30}, {100, 130}, false},
        {{1880, 100, 80, 30}, {1720, 130}, false}, // passes the right edge: flush with it
        {{1840, 100, 80, 30}, {1840, 130}, false}, // ends on the right edge: stays at the button
        {{-10, 100, 80, 30}, {0, 130}, false},
        {{100, 1000, 80, 30}, {100, 900}, true}, // no room below: above, sliding upward
        {{100, 920, 80, 30}, {100, 950}, false}, // ends exactly on the bottom edge
    };
    for (const Case& c : cases) {
        const PopupPlacement placement = placePopup(c.button, desktop, popup);
        EXPECT_EQ(placement.topLeft, c.topLeft) << c.button.x() << "," << c.button.y();
        EXPECT_EQ(placement.above, c.above) << c.button.x() << "," << c.button.y();
    }
}

TEST(CMenuButton, PopupSlidesOpenAndClosesOnTheFirstClickOutside)
{
    QWidget owner;
    owner.setGeometry(50, 50, 200, 100);
    auto* button = new CMenuButton(&owner);
    button->setGeometry(10, 10, 80, 30);
    QWidget elsewhere;
    elsewhere.setGeometry(400, 300, 100, 100);
    owner.show();
    elsewhere.show();
    deliverPosted();

    MessageRecorder popup;
    popup.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    popup.resize(120, 60);
    button->ShowPopup(&popup);
    QPropertyAnimation* slide = button->popupAnimation();
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->duration(), 200);
    const QRect rest(button->mapToGlobal(QPoint(0, 30)), QSize(120, 60));
    EXPECT_EQ(slide->endValue().toRect(), rest);
    slide->setCurrentTime(200);
    EXPECT_EQ(popup.geometry(), rest);

    click(button, {5, 5});
    deliverPosted();
    EXPECT_TRUE(popup.withId(kControlNotify).empty());
    EXPECT_TRUE(globalMouseHook().isHooked());

    click(&elsewhere, {5, 5});
    click(&elsewhere, {6, 6});
    deliverPosted();
    EXPECT_EQ(popup.withId(kControlNotify).size(), 1u);
    EXPECT_FALSE(globalMouseHook().isHooked());
}

TEST(CMenuButton, DestroyingAButtonLeavesAnotherButtonsPopupWatched)
{
    QWidget owner;
    owner.setGeometry(50, 50, 200, 100);
    auto* first = new CMenuButton(&owner);
    auto* second = new CMenuButton(&owner);
    second->move(100, 0);
    owner.show();
    MessageRecorder firstPopup;
    MessageRecorder secondPopup;
    for (MessageRecorder* popup : {&firstPopup, &secondPopup}) {
        popup->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        popup->resize(60, 40);
    }
    first->ShowPopup(&firstPopup);
    second->ShowPopup(&secondPopup);

    delete first;
    EXPECT_TRUE(globalMouseHook().isHooked());
    EXPECT_EQ(globalMouseHook().target(), &secondPopup);
    delete second;
    EXPECT_FALSE(globalMouseHook().isHooked());
}

TEST(CClickOutsideWatch, TheProgramLosingActivationClosesThePopupOnce)
{
    MessageRecorder popup;
    globalMouseHook().ClearRectList();
    globalMouseHook().SetMouseHook(&popup);

    QApplicationStateChangeEvent active(Qt::ApplicationActive);
    QApplication::sendEvent(qApp, &active);
    deliverPosted();
    EXPECT_TRUE(popup.withId(kControlNotify).empty());

    // Another program took the focus, by a click on it or on the desktop.
    for (int repeat = 0; repeat < 2; ++repeat) {
        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
        QApplication::sendEvent(qApp, &inactive);
    }
    deliverPosted();
    EXPECT_EQ(popup.withId(kControlNotify).size(), 1u);
    EXPECT_FALSE(globalMouseHook().isHooked());
}

} // namespace
