#include "controls/colour_label.h"
#include "controls/jump_slider.h"
#include "controls/read_only_edit.h"
#include "controls/windows/busy_animation.h"
#include "tests/controls/control_fixtures.h"
#include "tests/support/widget_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QStyleOptionSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace controltest;

// A 1 x 1 GIF of two frames, black for 5 and white for 7 hundredths of a second.
QByteArray twoFrameGif()
{
    const unsigned char bytes[] = {
        'G',  'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, // screen, 2-colour table
        0,    0,    0,   255, 255, 255,                         // black, white
        0x21, 0xF9, 4,   0,   5,   0,   0, 0,                   // delay 5
        0x2C, 0,    0,   0,   0,   1,   0, 1, 0, 0, 2,    2, 0x44, 0x01, 0, // pixel 0
        0x21, 0xF9, 4,   0,   7,   0,   0, 0,                               // delay 7
        0x2C, 0,    0,   0,   0,   1,   0, 1, 0, 0, 2,    2, 0x4C, 0x01, 0, // pixel 1
        0x3B};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(CBusyAnimation, PlaysEachFrameForTenTimesItsDelayInMilliseconds)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("load.gif"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(twoFrameGif());
    file.close();

    QWidget parent;
    parent.resize(200, 100);
    auto* busy = new CBusyAnimation(&parent);
    EXPECT_FALSE(busy->Start(folder.filePath(QStringLiteral("missing.gif"))));
    EXPECT_FALSE(busy->isRunning());

    ASSERT_TRUE(busy->Start(path));
    EXPECT_EQ(busy->frameDelays_ms(), (QList<int>{50, 70}));
    EXPECT_EQ(busy->size(), QSize(11, 11));
    EXPECT_EQ(busy->pos(), QPoint(94, 44));
    QElapsedTimer waited;
    waited.start();
    while (busy->activeFrame() == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(busy->activeFrame(), 1);
    EXPECT_EQ(busy->grab().toImage().pixelColor(0, 0), QColor(Qt::white));
    busy->Stop();
    EXPECT_FALSE(busy->isRunning());
}

TEST(CColourLabel, TakesThePicturesSizeAndDrawsIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("module.png"));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    ASSERT_TRUE(picture.save(path));

    CColourLabel note;
    note.resize(100, 100);
    note.SetPicture(path);
    const QImage shown = note.grab().toImage();
    EXPECT_EQ(note.size(), QSize(30, 20));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(0, 200, 0));
}

TEST(SliderPositionAt, RoundsTheFractionOfTheChannel)
{
    struct Case
    {
        int lower, upper, start, end, coordinate, position;
    };
    const Case cases[] = {
        {0, 100, 10, 210, 110, 50}, {0, 100, 10, 210, 10, 0}, {0, 100, 10, 210, 210, 100},
        {0, 10, 0, 100, 94, 9},     {0, 10, 0, 100, 95, 10},  {20, 30, 0, 100, 50, 25},
        {0, 100, 10, 10, 50, 0}, // a channel without length
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sliderPositionAt(c.lower, c.upper, c.start, c.end, c.coordinate), c.position)
            << c.lower << ".." << c.upper << " at " << c.coordinate;
    }
}

class ProbedSlider : public CJumpSlider
{
public:
    using CJumpSlider::CJumpSlider;

    QRect channel()
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    }
};

TEST(CJumpSlider, JumpsToTheClickAndReportsTrackThenPosition)
{
    MessageRecorder owner;
    auto* slider = new ProbedSlider(Qt::Horizontal, &owner);
    slider->setRange(0, 100);
    slider->resize(200, 24);
    const QRect channel = slider->channel();
    const QPoint middle(channel.left() + channel.width() / 2, 12);

    sendMouse(slider, QEvent::MouseButtonPress, middle);
    EXPECT_TRUE(slider->isDragging());
    sendMouse(slider, QEvent::MouseButtonRelease, middle, Qt::NoButton);
    deliverPosted();
    EXPECT_EQ(slider->value(), 50);
    const auto self = LPARAM(reinterpret_cast<std::intptr_t>(slider));
    ASSERT_EQ(owner.messages.size(), 4u);
    EXPECT_EQ(owner.messages[0].id, kSliderScroll);
    EXPECT_EQ(owner.messages[0].wParam, (WPARAM(50) << 16) | 5);
    EXPECT_EQ(owner.messages[0].lParam, self);
    EXPECT_EQ(owner.messages[1].id, kSliderChanged);
    EXPECT_EQ(owner.messages[1].wParam, 50u);
    EXPECT_EQ(owner.messages[2].wParam, (WPARAM(50) << 16) | 4);
    EXPECT_EQ(owner.messages[3].id, kSliderChanged);

    // A click on the position it already has reports nothing.
    owner.messages.clear();
    click(slider, middle);
    deliverPosted();
    EXPECT_TRUE(owner.messages.empty());

    // A drag to the start reports every change while it moves and its end once.
    sendMouse(slider, QEvent::MouseButtonPress, middle);
    sendMouse(slider, QEvent::MouseMove, QPoint(channel.left(), 12));
    sendMouse(slider, QEvent::MouseButtonRelease, QPoint(channel.left(), 12), Qt::NoButton);
    deliverPosted();
    EXPECT_EQ(slider->value(), 0);
    ASSERT_EQ(owner.withId(kSliderScroll).size(), 2u);
    EXPECT_EQ(owner.withId(kSliderScroll)[0].wParam, WPARAM(5));
    EXPECT_EQ(owner.withId(kSliderScroll)[1].wParam, WPARAM(4));

    // An owner other than the parent gets the reports instead.
    MessageRecorder other;
    slider->setOwner(&other);
    owner.messages.clear();
    click(slider, middle);
    deliverPosted();
    EXPECT_TRUE(owner.messages.empty());
    EXPECT_EQ(other.withId(kSliderChanged).size(), 2u);
}

TEST(CJumpSlider, TheClickedEndIsTheEndTheSliderShows)
{
    struct Case
    {
        Qt::Orientation orientation;
        Qt::LayoutDirection direction;
        bool nearStart; // clicked next to the channel's left or top end
        int position;
    };
    const Case cases[] = {
        {Qt::Horizontal, Qt::LeftToRight, true, 0},
        {Qt::Horizontal, Qt::RightToLeft, true, 100},
        {Qt::Vertical, Qt::LeftToRight, true, 100}, // the minimum is at the bottom
        {Qt::Vertical, Qt::LeftToRight, false, 0},
    };
    for (const Case& c : cases) {
        ProbedSlider slider(c.orientation);
        slider.setLayoutDirection(c.direction);
        slider.setRange(0, 100);
        slider.setValue(50);
        slider.resize(c.orientation == Qt::Horizontal ? QSize(200, 24) : QSize(24, 200));
        const QRect channel = slider.channel();
        // The far corner just past the last pixel, where the channel's measure ends.
        const QPoint point = c.nearStart
                                 ? channel.topLeft()
                                 : channel.topLeft() + QPoint(channel.width(), channel.height());
        click(&slider, point);
        EXPECT_EQ(slider.value(), c.position)
            << c.orientation << " " << c.direction << " " << c.nearStart;
    }
}

TEST(CJumpSlider, OnlyTheLeftButtonMovesItAndAStoppedDragReportsNothing)
{
    MessageRecorder owner;
    auto* slider = new ProbedSlider(Qt::Horizontal, &owner);
    slider->setRange(0, 100);
    slider->setValue(50);
    slider->resize(200, 24);
    const QRect channel = slider->channel();

    click(slider, QPoint(channel.left(), 12), Qt::RightButton);
    deliverPosted();
    EXPECT_FALSE(slider->isDragging());
    EXPECT_EQ(slider->value(), 50);
    EXPECT_TRUE(owner.messages.empty());

    // Dragged to the end and on past it: the end reports once, the rest nothing.
    sendMouse(slider, QEvent::MouseButtonPress, QPoint(channel.center().x(), 12));
    const int end = channel.left() + channel.width();
    for (int beyond : {0, 40, 80})
        sendMouse(slider, QEvent::MouseMove, QPoint(end + beyond, 12));
    sendMouse(slider, QEvent::MouseButtonRelease, QPoint(end + 80, 12), Qt::NoButton);
    deliverPosted();
    EXPECT_EQ(slider->value(), 100);
    ASSERT_EQ(owner.withId(kSliderScroll).size(), 2u);
    EXPECT_EQ(owner.withId(kSliderScroll)[0].wParam, (WPARAM(100) << 16) | 5);
    EXPECT_EQ(owner.withId(kSliderScroll)[1].wParam, (WPARAM(100) << 16) | 4);
}

TEST(CReadOnlyEdit, RefusesTypingAndLeavesTheCaretAtTheEnd)
{
    CReadOnlyEdit edit;
    edit.setText(QStringLiteral("fixed"));
    edit.setCursorPosition(0);
    testsupport::typeText(&edit, QStringLiteral("ab"));
    EXPECT_EQ(edit.text(), QStringLiteral("fixed"));
    EXPECT_EQ(edit.cursorPosition(), 5);
    edit.setText(QStringLiteral("set by the program"));
    EXPECT_EQ(edit.text(), QStringLiteral("set by the program"));

    // A text committed by an input method is typing too.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("xy"));
    QApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.text(), QStringLiteral("set by the program"));
}

} // namespace
