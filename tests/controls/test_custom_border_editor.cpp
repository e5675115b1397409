// The custom border editor: the stored bytes of an empty and a reopened pattern, the width and
// height steps with the window's size, painting by dragging, and what Cancel and broken bytes do.

#include "controls/borders/custom_border_dialog.h"
#include "tests/controls/control_fixtures.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <span>

namespace {

using controltest::sendMouse;

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlack = 0xFF000000;

using testsupport::customBorderBytes;

// A colour that differs from cell to cell, so that a shifted row or column shows.
QRgb stripes(int row, int column)
{
    return qRgb(column * 6, row * 40, (row + column) % 2 ? 255 : 0);
}

// The middle of a cell, in the window.
QPoint cellCentre(const CustomBorderGrid& grid, int row, int column)
{
    return grid.cellRect(row, column).center();
}

int litCells(const CustomBorderGrid& grid)
{
    int lit = 0;
    for (int row = 0; row < grid.height(); ++row) {
        for (int column = 0; column < grid.width(); ++column)
            lit += grid.cell(row, column) != kBlack;
    }
    return lit;
}

TEST(CustomBorderEditor, AnEmptyPatternIs32By4AndStoresExactly392Bytes)
{
    QByteArray bytes;
    CCustomBorderDialog dialog(bytes, nullptr);
    EXPECT_EQ(dialog.grid().width(), 32);
    EXPECT_EQ(dialog.grid().height(), 4);
    EXPECT_EQ(dialog.size(), QSize(576, 30 + 4 * 18));
    EXPECT_EQ(dialog.currentColour(), kRed);
    EXPECT_EQ(dialog.grid().cellRect(0, 0), QRect(0, 31, 17, 17));
    EXPECT_TRUE(dialog.patternBitmap().isNull());

    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(bytes.size(), 392);
    EXPECT_EQ(bytes.left(384), QByteArray(384, '\0'));
    EXPECT_EQ(bytes.right(8).toHex(' '), "00 00 00 20 00 00 00 04");
    EXPECT_EQ(dialog.patternBitmap().size(), QSize(32, 4));
    EXPECT_EQ(dialog.patternBitmap().depth(), 24);
}

TEST(CustomBorderEditor, AStoredPatternReopensWithItsColoursAndWidth)
{
    const QByteArray stored = customBorderBytes(40, 6, stripes);
    QByteArray bytes = stored;
    CCustomBorderDialog dialog(bytes, nullptr);
    EXPECT_EQ(dialog.size(), QSize(720, 30 + 6 * 18));
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 40; ++column)
            ASSERT_EQ(dialog.grid().cell(row, column), stripes(row, column)) << row << column;
    }
    // The window draws each cell where a click finds it.
    const QImage shown = dialog.grab().toImage();
    EXPECT_EQ(shown.pixel(cellCentre(dialog.grid(), 5, 39)), stripes(5, 39));
    EXPECT_EQ(shown.pixel(17, 30 + 1), CustomBorderGrid::kGridGrey); // between two cells
    dialog.accept();
    EXPECT_EQ(bytes, stored);
}

// Bytes of another size than they store, or larger than the editor draws, hold no pattern: the
// editor opens blank at the default size and its Cancel leaves them as they were.
TEST(CustomBorderEditor, BrokenBytesOpenBlankAndCancelLeavesTheBytes)
{
    const auto lit = [](int, int) { return kGreen; };
    QByteArray oneShort = customBorderBytes(8, 2, lit);
    oneShort.remove(0, 1);
    const QByteArray broken[] = {
        oneShort,
        customBorderBytes(8, 2, lit, 8, 3),
        customBorderBytes(0, 2, lit),
        customBorderBytes(65, 2, lit),
        customBorderBytes(8, 0, lit),
        customBorderBytes(8, 13, lit),
        QByteArray("\0\0\0\x08\0\0\0", 7),
    };
    for (const QByteArray& stored : broken) {
        QByteArray bytes = stored;
        CCustomBorderDialog dialog(bytes, nullptr);
        EXPECT_EQ(dialog.grid().width(), 32) << stored.size();
        EXPECT_EQ(dialog.grid().height(), 4) << stored.size();
        EXPECT_EQ(litCells(dialog.grid()), 0) << stored.size();
        dialog.reject();
        EXPECT_EQ(bytes, stored);
        EXPECT_TRUE(dialog.patternBitmap().isNull());
    }

    // Cancel after painting keeps the owner's pattern too.
    const QByteArray kept = customBorderBytes(16, 3, stripes);
    QByteArray bytes = kept;
    CCustomBorderDialog dialog(bytes, nullptr);
    dialog.show();
    controltest::click(&dialog, cellCentre(dialog.grid(), 0, 0));
    EXPECT_EQ(dialog.grid().cell(0, 0), kRed);
    dialog.reject();
    EXPECT_EQ(bytes, kept);
}

TEST(CustomBorderEditor, WidthStepsBy8Within8To64AndTheWindowWidensFrom32On)
{
    struct Step
    {
        int direction;
        int width;
        int clientWidth;
    };
    const Step down[] = {{-1, 24, 576}, {-1, 16, 576}, {-1, 8, 576}, {-1, 8, 576}};
    const Step up[] = {{+1, 16, 576}, {+1, 24, 576},  {+1, 32, 576},  {+1, 40, 720},
                       {+1, 48, 864}, {+1, 56, 1008}, {+1, 64, 1152}, {+1, 64, 1152}};
    QByteArray bytes;
    CCustomBorderDialog dialog(bytes, nullptr);
    auto* spin = dialog.findChild<QSpinBox*>(QStringLiteral("widthSpin"));
    for (const auto& steps : {std::span<const Step>(down), std::span<const Step>(up)}) {
        for (const Step& step : steps) {
            spin->stepBy(step.direction);
            EXPECT_EQ(dialog.grid().width(), step.width);
            EXPECT_EQ(spin->value(), step.width);
            EXPECT_EQ(dialog.width(), step.clientWidth) << step.width;
            EXPECT_EQ(dialog.height(), 30 + 4 * 18);
        }
    }
    // The grid stays centred on 32 columns below 32 and starts at the left edge above.
    EXPECT_EQ(dialog.grid().cellRect(0, 63).right(), 63 * 18 + 16);
    for (int i = 0; i < 7; ++i)
        spin->stepBy(-1);
    EXPECT_EQ(dialog.grid().width(), 8);
    EXPECT_EQ(dialog.grid().cellRect(0, 0).left(), 12 * 18);
    dialog.accept();
    EXPECT_EQ(bytes.size(), 4 * 24 + 8);
    EXPECT_EQ(bytes.right(8).toHex(' '), "00 00 00 08 00 00 00 04");
}

TEST(CustomBorderEditor, HeightStepsBy1Within1To12)
{
    QByteArray bytes;
    CCustomBorderDialog dialog(bytes, nullptr);
    auto* spin = dialog.findChild<QSpinBox*>(QStringLiteral("heightSpin"));
    for (int expected : {5, 6, 7, 8, 9, 10, 11, 12, 12}) {
        spin->stepBy(1);
        EXPECT_EQ(dialog.grid().height(), expected);
        EXPECT_EQ(dialog.height(), 30 + expected * 18);
    }
    for (int i = 0; i < 12; ++i)
        spin->stepBy(-1);
    EXPECT_EQ(dialog.grid().height(), 1);
    EXPECT_EQ(dialog.height(), 30 + 18);
}

TEST(CustomBorderEditor, ChangingTheSizeClearsThePainting)
{
    QByteArray bytes = customBorderBytes(24, 3, stripes);
    CCustomBorderDialog dialog(bytes, nullptr);
    ASSERT_GT(litCells(dialog.grid()), 0);
    dialog.findChild<QSpinBox*>(QStringLiteral("heightSpin"))->stepBy(1);
    EXPECT_EQ(litCells(dialog.grid()), 0);

    dialog.show();
    controltest::click(&dialog, cellCentre(dialog.grid(), 1, 1));
    ASSERT_EQ(litCells(dialog.grid()), 1);
    dialog.findChild<QSpinBox*>(QStringLiteral("widthSpin"))->stepBy(1);
    EXPECT_EQ(dialog.grid().width(), 32);
    EXPECT_EQ(litCells(dialog.grid()), 0);
}

TEST(CustomBorderEditor, DraggingPaintsTheCellsItCrossesAndNothingOutsideTheGrid)
{
    QByteArray bytes;
    CCustomBorderDialog dialog(bytes, nullptr);
    dialog.findChild<QSpinBox*>(QStringLiteral("widthSpin"))->stepBy(-1); // 24, centred
    dialog.show();
    const CustomBorderGrid& grid = dialog.grid();

    // A drag along row 1 from column 2 to column 6, then beyond the grid's right edge.
    sendMouse(&dialog, QEvent::MouseButtonPress, cellCentre(grid, 1, 2));
    for (int column = 3; column <= 6; ++column)
        sendMouse(&dialog, QEvent::MouseMove, cellCentre(grid, 1, column));
    sendMouse(&dialog, QEvent::MouseMove, QPoint(grid.cellRect(1, 23).right() + 20, 50));
    sendMouse(&dialog, QEvent::MouseButtonRelease, cellCentre(grid, 1, 6), Qt::NoButton);
    for (int column = 0; column < grid.width(); ++column)
        EXPECT_EQ(grid.cell(1, column), column >= 2 && column <= 6 ? kRed : kBlack) << column;
    EXPECT_EQ(litCells(grid), 5);

    // Moves after the release paint nothing; nor does a drag that starts beside the grid or on
    // the strip of controls.
    sendMouse(&dialog, QEvent::MouseMove, cellCentre(grid, 2, 2), Qt::NoButton);
    for (QPoint start : {QPoint(10, 40), QPoint(300, 10)}) {
        sendMouse(&dialog, QEvent::MouseButtonPress, start);
        sendMouse(&dialog, QEvent::MouseMove, cellCentre(grid, 3, 0));
        sendMouse(&dialog, QEvent::MouseButtonRelease, start, Qt::NoButton);
    }
    EXPECT_EQ(litCells(grid), 5);

    // Another colour paints over; black erases.
    dialog.findChild<QToolButton*>(QStringLiteral("colourGreen"))->click();
    controltest::click(&dialog, cellCentre(grid, 1, 2));
    EXPECT_EQ(grid.cell(1, 2), kGreen);
    dialog.findChild<QToolButton*>(QStringLiteral("colourBlack"))->click();
    controltest::click(&dialog, cellCentre(grid, 1, 3));
    EXPECT_EQ(litCells(grid), 4);

    dialog.accept();
    const int rowSize = 24 * 3;                                          // a multiple of 4 already
    EXPECT_EQ(bytes.mid(rowSize + 2 * 3, 3), QByteArray("\0\xff\0", 3)); // green, as B, G, R
    EXPECT_EQ(bytes.mid(rowSize + 4 * 3, 3), QByteArray("\0\0\xff", 3)); // red
    EXPECT_EQ(dialog.patternBitmap().pixel(4, 1), kRed);
}

TEST(CustomBorderEditor, RunningItGivesTheBytesOfOkAndNothingForCancel)
{
    testsupport::onNextModalWindow([](QWidget* window) {
        window->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    const std::optional<QByteArray> drawn = RunCustomBorderEditor(nullptr, QByteArray(), nullptr);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->size(), 392);

    testsupport::onNextModalWindow([](QWidget* window) { window->close(); });
    EXPECT_FALSE(RunCustomBorderEditor(nullptr, *drawn, nullptr));
}

} // namespace
