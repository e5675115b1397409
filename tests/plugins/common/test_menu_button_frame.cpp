#include "plugins/common/menu_button_frame.h"

#include "tests/support/test_support.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QColor kHighlight(200, 30, 60);

void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButtons buttons = Qt::NoButton)
{
    const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget* widget)
{
    sendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease);
}

class FlatButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QPalette palette = button.palette();
        palette.setColor(QPalette::Highlight, kHighlight);
        button.setPalette(palette);
        button.setFixedSize(80, 24);
        button.show();
        QObject::connect(&button, &QPushButton::clicked, [this] { ++clicks; });
        // A dropped menu runs its own loop inside the press: note it and close it at once.
        QObject::connect(&menu, &QMenu::aboutToShow, [this] {
            menuShown = true;
            QTimer::singleShot(0, &menu, &QMenu::close);
        });
    }

    MenuButtonFrame button{QStringLiteral("Border")};
    QMenu menu;
    int clicks = 0;
    bool menuShown = false;
};

TEST_F(FlatButtonTest, HoverLaysTheHighlightFillAndOutlineOverTheButtonUntilTheMouseLeaves)
{
    const QImage plain = button.grab().toImage();
    sendMouse(&button, QEvent::MouseMove);
    ASSERT_TRUE(button.isHovered());

    const QImage hovered = button.grab().toImage();
    const QPoint inside(button.width() / 2, button.height() / 2);
    const QColor under = plain.pixelColor(inside);
    const QColor seen = hovered.pixelColor(inside);
    auto blended = [](int highlight, int base) { return (highlight * 40 + base * 215) / 255; };
    EXPECT_NEAR(seen.red(), blended(kHighlight.red(), under.red()), 2);
    EXPECT_NEAR(seen.green(), blended(kHighlight.green(), under.green()), 2);
    EXPECT_NEAR(seen.blue(), blended(kHighlight.blue(), under.blue()), 2);
    for (const QPoint corner : {QPoint(0, 0), QPoint(button.width() - 1, button.height() - 1),
                                QPoint(button.width() / 2, 0)})
        EXPECT_EQ(hovered.pixelColor(corner), kHighlight) << corner.x() << "," << corner.y();

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.isHovered());
    EXPECT_EQ(button.grab().toImage(), plain);
}

TEST_F(FlatButtonTest, AnInertButtonNeverHighlightsNorDropsItsMenuButStillSendsItsClick)
{
    button.setMenu(&menu);
    const QImage plain = button.grab().toImage();
    button.setInteractive(false);

    sendMouse(&button, QEvent::MouseMove);
    EXPECT_FALSE(button.isHovered());
    EXPECT_EQ(button.grab().toImage(), plain);

    click(&button);
    EXPECT_FALSE(menuShown);
    EXPECT_EQ(clicks, 1);

    // A press that is released outside the button is no click.
    sendMouse(&button, QEvent::MouseButtonPress, Qt::LeftButton);
    QMouseEvent away(QEvent::MouseButtonRelease, QPointF(-5, -5),
                     button.mapToGlobal(QPointF(-5, -5)), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&button, &away);
    EXPECT_EQ(clicks, 1);

    // Made interactive again, the same press drops the menu.
    button.setInteractive(true);
    sendMouse(&button, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(menuShown);
}

TEST_F(FlatButtonTest, PopupOpensBelowTheButtonOrAboveItWhenTheScreenEndsBelow)
{
    const QRect usable = button.screen()->availableGeometry();
    struct Case
    {
        const char* name;
        int buttonTop;
        bool above;
    };
    const Case cases[] = {
        {"near the top", usable.top() + 10, false},
        {"near the bottom", usable.bottom() - 40, true},
    };
    for (const Case& c : cases) {
        button.move(usable.left() + 50, c.buttonTop);
        QWidget popup(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        popup.resize(120, 90);
        QPropertyAnimation* slide = MenuButtonFrame::PlacePopup(&popup, &button);
        ASSERT_NE(slide, nullptr) << c.name;
        EXPECT_EQ(slide->duration(), CMenuButton::kSlideDuration_ms) << c.name;
        const QRect rest = slide->endValue().toRect();
        const QRect buttonRect(button.mapToGlobal(QPoint(0, 0)), button.size());
        EXPECT_EQ(rest.size(), QSize(120, 90)) << c.name;
        EXPECT_EQ(rest.left(), buttonRect.left()) << c.name;
        if (c.above)
            EXPECT_EQ(rest.bottom() + 1, buttonRect.top()) << c.name;
        else
            EXPECT_EQ(rest.top(), buttonRect.bottom() + 1) << c.name;
        EXPECT_TRUE(popup.isVisible()) << c.name;
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return popup.geometry() == rest; }))
            << c.name;
    }
}

} // namespace
