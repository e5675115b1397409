// The tracing grid, its header and row-label strip, and the colour-bar list, as real widgets
// offscreen: the cell notice, the arrow keys, fixed columns, the colours drawn.

#include "params/smart/smart_grid.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

namespace {

// The grid's parent: records the cell notices it gets.
class NoticeWindow : public QWidget, public MessageWindow
{
public:
    std::vector<std::pair<int, int>> notices;

    NoticeWindow()
        : MessageWindow(this)
    {
        onMessage(kSmartCellClicked, [this](const WindowMessage& message) {
            notices.emplace_back(int(message.wParam), int(message.lParam));
            return LRESULT(0);
        });
    }
};

struct GridFixture
{
    NoticeWindow window;
    CSmartListCtrl* grid = new CSmartListCtrl(&window);

    GridFixture(int rows, int columns, QSize size = {400, 300})
    {
        grid->Reset(rows, columns);
        grid->setGeometry(QRect(QPoint(0, 0), size));
        window.resize(size);
        grid->CreateRowHeaderStrip();
        window.show();
        QApplication::processEvents();
    }

    void press(QWidget* target, QPoint at, Qt::MouseButtons held = Qt::LeftButton)
    {
        QMouseEvent event(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void release(QWidget* target, QPoint at)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void clickCell(int row, int column)
    {
        const QPoint centre = grid->visualRect(grid->model()->index(row, column)).center();
        press(grid->viewport(), centre);
        release(grid->viewport(), centre);
        deliver();
    }
    // True when the grid took the key.
    bool key(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        event.setAccepted(false);
        QApplication::sendEvent(grid, &event);
        deliver();
        return event.isAccepted();
    }
    void deliver()
    {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    QColor viewportPixel(QPoint at) { return grid->viewport()->grab().toImage().pixelColor(at); }
};

TEST(SmartGrid, AClickOnACellIsPostedToTheParentAndAClickOutsideIsNot)
{
    GridFixture f(4, 5);
    f.clickCell(2, 3);
    EXPECT_EQ(f.window.notices, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(f.grid->currentCellRow(), 2);
    EXPECT_EQ(f.grid->currentCellColumn(), 3);
    EXPECT_TRUE(f.grid->isRowHighlighted(2));

    // Below the last row and right of the last column: no cell.
    f.press(f.grid->viewport(), {390, 250});
    f.deliver();
    EXPECT_EQ(f.window.notices.size(), 1u);
    EXPECT_EQ(f.grid->currentCellRow(), 2);
    EXPECT_EQ(f.grid->currentCellColumn(), 3);
}

TEST(SmartGrid, ArrowKeysClickTheNeighbourCellAndAreAlwaysTaken)
{
    // 3 rows, LED columns 1..4 behind the row-label column 0.
    const struct
    {
        std::pair<int, int> from;
        int key;
        std::optional<std::pair<int, int>> notice;
    } cases[] = {
        {{1, 2}, Qt::Key_Right, std::pair{1, 3}}, {{1, 2}, Qt::Key_Left, std::pair{1, 1}},
        {{1, 2}, Qt::Key_Up, std::pair{0, 2}},    {{1, 2}, Qt::Key_Down, std::pair{2, 2}},
        {{1, 1}, Qt::Key_Left, std::pair{1, 0}},  {{1, 4}, Qt::Key_Right, std::nullopt},
        {{0, 2}, Qt::Key_Up, std::nullopt},       {{2, 2}, Qt::Key_Down, std::nullopt},
    };
    for (const auto& c : cases) {
        GridFixture f(3, 4);
        f.clickCell(c.from.first, c.from.second);
        f.window.notices.clear();
        EXPECT_TRUE(f.key(c.key));
        if (c.notice) {
            EXPECT_EQ(f.window.notices, (std::vector<std::pair<int, int>>{*c.notice}));
            EXPECT_EQ(f.grid->currentCellRow(), c.notice->first);
            EXPECT_EQ(f.grid->currentCellColumn(), c.notice->second);
        } else {
            EXPECT_TRUE(f.window.notices.empty());
            EXPECT_EQ(f.grid->currentCellRow(), c.from.first);
            EXPECT_EQ(f.grid->currentCellColumn(), c.from.second);
        }
    }
}

TEST(SmartGrid, ArrowKeysBeforeTheFirstClickAreLeftToTheList)
{
    GridFixture f(3, 4);
    for (const int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up})
        f.key(key);
    EXPECT_TRUE(f.window.notices.empty());
    EXPECT_EQ(f.grid->currentCellRow(), -1);
}

TEST(SmartGrid, StepsPastTheRightEdgeAndBackKeepTheCurrentCellInView)
{
    // As wide as the dialog makes the grid of a module wider than 32 LEDs.
    GridFixture f(3, 64, {995, 200});
    const QScrollBar* sideways = f.grid->horizontalScrollBar();
    int column = 1;
    f.clickCell(0, column);
    const auto visible = [&](int col) {
        const QRect cell = f.grid->visualRect(f.grid->model()->index(0, col));
        return cell.left() >= kSmartStripWidth - 1 && cell.right() < f.grid->viewport()->width();
    };
    while (column < 64) {
        f.key(Qt::Key_Right);
        ++column;
        ASSERT_TRUE(visible(column)) << "column " << column;
    }
    EXPECT_GT(sideways->value(), 0);
    while (column > 1) {
        f.key(Qt::Key_Left);
        --column;
        ASSERT_TRUE(visible(column)) << "column " << column;
    }
    EXPECT_EQ(f.window.notices.back(), (std::pair<int, int>{0, 1}));
}

TEST(SmartGrid, DraggingOnTheHeaderDoesNotResizeAColumn)
{
    GridFixture f(3, 4);
    QHeaderView* header = f.grid->headerCtrl();
    const int boundary = header->sectionViewportPosition(2) - 1;
    f.press(header, {boundary, 5});
    for (int x = boundary + 5; x <= boundary + 40; x += 5) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 5), header->mapToGlobal(QPointF(x, 5)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header, &move);
    }
    f.release(header, {boundary + 40, 5});
    f.deliver();
    for (int column = 0; column < f.grid->columnCount(); ++column)
        EXPECT_EQ(f.grid->columnWidth(column), kSmartColumnWidth);
}

TEST(SmartGrid, TheCurrentCellIsGreenTheOthersWhiteWithGreyEdges)
{
    GridFixture f(4, 5);
    f.clickCell(1, 2);
    f.grid->viewport()->repaint();
    const QRect current = f.grid->visualRect(f.grid->model()->index(1, 2));
    const QRect other = f.grid->visualRect(f.grid->model()->index(1, 4));
    EXPECT_EQ(f.viewportPixel(current.topLeft() + QPoint(4, 4)), QColor(90, 162, 0));
    EXPECT_EQ(f.viewportPixel(other.topLeft() + QPoint(4, 4)), QColor(255, 255, 255));
    EXPECT_EQ(f.viewportPixel(other.topLeft() + QPoint(0, 10)), QColor(167, 167, 167));
}

TEST(SmartGrid, TheStripShowsNoStaleHighlightAfterScrollingDown)
{
    GridFixture f(20, 5, {400, 300});
    const auto topLabelIsHighlighted = [&] {
        const QColor c = f.grid->rowHeaderStrip()->grab().toImage().pixelColor(3, 5);
        return c.blue() > c.red() + 20;
    };
    f.clickCell(0, 1);
    EXPECT_TRUE(topLabelIsHighlighted());

    QWheelEvent wheel(QPointF(100, 100), f.grid->viewport()->mapToGlobal(QPointF(100, 100)),
                      QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(f.grid->viewport(), &wheel);
    f.deliver();
    ASSERT_GT(f.grid->verticalScrollBar()->value(), kSmartRowHeight);
    EXPECT_FALSE(topLabelIsHighlighted());
}

QColor fieldCentre(CSmartColorComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &combo);
    return combo.grab().toImage().pixelColor(field.center());
}

TEST(SmartGrid, ColourListDrawsBarsAndBlackForNoSelection)
{
    CSmartColorComboBox combo;
    combo.resize(120, 30);
    combo.addColorItem(QStringLiteral("none"), QColor(0, 0, 0));
    combo.addColorItem(QStringLiteral("red"), QColor(255, 0, 0));
    combo.setCurrentIndex(-1);
    EXPECT_EQ(fieldCentre(combo), QColor(Qt::black));
    combo.setCurrentIndex(1);
    EXPECT_EQ(fieldCentre(combo), QColor(255, 0, 0));
    combo.setCurrentIndex(0);
    EXPECT_EQ(fieldCentre(combo), QColor(Qt::black));
    EXPECT_EQ(combo.itemColor(-1), QColor(Qt::black));
}

} // namespace
