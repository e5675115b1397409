// The festival list control, a real widget offscreen: the header's tick image, the ticks and the
// editors over the selected row, the colours a screen can show, and Up and Down.

#include "plugins/calendar/festival_list_ctrl.h"

#include "controls/lists/checked_list_header.h"
#include "controls/lists/colour_combo_box.h"
#include "tests/plugins/calendar/festival_test_support.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using festivaltest::FixedTexts;
using festivaltest::listFileOf;
using festivaltest::ownFestival;
using festivaltest::rowsWith;
using festivaltest::tickedNumbers;

// A press and release of the left button at `point` of `widget`.
void clickAt(QWidget* widget, QPoint point)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, widget->mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// The middle of a cell.
QPoint cellCentre(const FestivalListView& list, int row, int column)
{
    const QRect rect = list.visualItemRect(list.topLevelItem(row));
    return {list.header()->sectionViewportPosition(column) + list.header()->sectionSize(column) / 2,
            rect.center().y()};
}

void pressListKey(FestivalListView& list, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&list, &event);
}

class FestivalListCtrl : public ::testing::Test
{
protected:
    explicit FestivalListCtrl(int colourType = 2)
        : list(texts, colourType)
    {
        list.resize(480, 400);
        list.show();
    }

    void showRows(std::vector<FestivalRow> rows, bool ticked)
    {
        for (FestivalRow& row : rows)
            row.ticked = ticked;
        list.SetRows(rows);
    }

    FixedTexts texts;
    FestivalListView list;
};

TEST_F(FestivalListCtrl, TheHeaderImageShowsWhetherEveryRowIsTicked)
{
    list.SetRows({});
    EXPECT_EQ(list.HeaderImage(), 2);
    showRows(rowsWith({}), true);
    EXPECT_EQ(list.HeaderImage(), 2);

    clickAt(list.viewport(), cellCentre(list, 4, FestivalListView::kNumberColumn));
    EXPECT_EQ(list.HeaderImage(), 1);
    EXPECT_FALSE(list.Rows()[4].ticked);
    clickAt(list.viewport(), cellCentre(list, 4, FestivalListView::kNumberColumn));
    EXPECT_EQ(list.HeaderImage(), 2);
    EXPECT_EQ(tickedNumbers(list.Rows()).size(), 20u);

    // A click elsewhere in the row selects it without touching its tick.
    clickAt(list.viewport(), cellCentre(list, 6, FestivalListView::kNameColumn));
    EXPECT_EQ(list.currentRow(), 6);
    EXPECT_EQ(list.HeaderImage(), 2);

    // A click on the header's box unticks and ticks every row.
    Q_EMIT list.checkHeader()->sectionClicked(0);
    EXPECT_EQ(list.HeaderImage(), 1);
    EXPECT_TRUE(tickedNumbers(list.Rows()).empty());
    Q_EMIT list.checkHeader()->sectionClicked(0);
    EXPECT_EQ(list.HeaderImage(), 2);
    EXPECT_EQ(tickedNumbers(list.Rows()).size(), 20u);

    showRows(rowsWith({}), false);
    EXPECT_EQ(list.HeaderImage(), 1);
}

TEST_F(FestivalListCtrl, BuiltInRowsOfferOnlyTheirColour)
{
    showRows(rowsWith({ownFestival(21, FestivalDayType::Gregorian, 6, 30, 4)}), false);
    const QByteArray before = listFileOf(list.Rows());

    list.ClickRow(2);
    EXPECT_TRUE(list.colourList()->isVisible());
    EXPECT_FALSE(list.nameEdit()->isVisible());
    EXPECT_FALSE(list.dayTypeList()->isVisible());
    // Even a selection that reaches the hidden lists changes nothing of a built-in row.
    Q_EMIT list.dayTypeList()->activated(1);
    Q_EMIT list.monthList()->activated(5);
    EXPECT_EQ(listFileOf(list.Rows()), before);
    Q_EMIT list.colourList()->activated(6);
    EXPECT_EQ(list.Rows()[2].record.colour, 6);

    list.ClickRow(20);
    for (QWidget* editor :
         std::initializer_list<QWidget*>{list.nameEdit(), list.dayTypeList(), list.monthList(),
                                         list.dayList(), list.colourList()})
        EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(list.nameEdit()->text(), QStringLiteral("own 21"));
    EXPECT_EQ(list.dayTypeList()->currentIndex(), 1);
    EXPECT_EQ(list.monthList()->currentText(), QStringLiteral("6"));
    EXPECT_EQ(list.dayList()->currentText(), QStringLiteral("30"));
    EXPECT_EQ(list.colourList()->currentIndex(), 4);
    EXPECT_EQ(list.colourList()->count(), 8);
    // The editors lie over their cells of the current row.
    EXPECT_EQ(list.monthList()->geometry().left(),
              list.header()->sectionViewportPosition(FestivalListView::kMonthColumn));
    EXPECT_EQ(list.monthList()->geometry().top(), list.visualItemRect(list.topLevelItem(20)).top());
}

TEST_F(FestivalListCtrl, EditorsFollowTheirRowWhenTheListScrolls)
{
    std::vector<FestivalRecord> own;
    for (int number = 21; number <= 60; ++number)
        own.push_back(ownFestival(number, FestivalDayType::Lunar, 2, 2));
    showRows(rowsWith(own), false);
    list.ClickRow(30);
    list.scrollToItem(list.topLevelItem(30), QAbstractItemView::PositionAtTop);
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->value() - 3);
    EXPECT_EQ(list.nameEdit()->geometry().top(), list.visualItemRect(list.topLevelItem(30)).top());
    list.header()->resizeSection(FestivalListView::kNameColumn, 90);
    EXPECT_EQ(list.colourList()->geometry().left(),
              list.header()->sectionViewportPosition(FestivalListView::kColourColumn));
}

TEST_F(FestivalListCtrl, RowsShowTheSelectionAndTheColourSwatch)
{
    std::vector<FestivalRow> rows = rowsWith({});
    rows[3].record.colour = 3;
    showRows(rows, false);
    list.ClickRow(1);
    const QImage picture = list.viewport()->grab().toImage();
    const auto pixelOf = [&](int row, int column) {
        return QColor(picture.pixel(cellCentre(list, row, column) +
                                    QPoint(list.header()->sectionSize(column) / 2 - 2, 0)))
            .rgb();
    };
    EXPECT_EQ(pixelOf(1, FestivalListView::kMonthColumn), qRgb(0x5A, 0xA2, 0x00));
    EXPECT_EQ(pixelOf(2, FestivalListView::kMonthColumn), qRgb(255, 255, 255));
    // The swatch fills the middle of the colour cell.
    EXPECT_EQ(QColor(picture.pixel(cellCentre(list, 2, FestivalListView::kColourColumn))).rgb(),
              qRgb(255, 0, 0));
    EXPECT_EQ(QColor(picture.pixel(cellCentre(list, 3, FestivalListView::kColourColumn))).rgb(),
              qRgb(0, 0, 255));
}

TEST_F(FestivalListCtrl, EditorsWriteCodesIntoTheOwnRow)
{
    showRows(rowsWith({ownFestival(21, FestivalDayType::Gregorian, 6, 30)}), false);
    list.ClickRow(20);
    list.nameEdit()->selectAll();
    testsupport::typeText(list.nameEdit(), QStringLiteral("母亲节"));
    Q_EMIT list.nameEdit()->editingFinished();
    Q_EMIT list.dayTypeList()->activated(0);
    Q_EMIT list.monthList()->activated(4);
    Q_EMIT list.dayList()->activated(9);
    Q_EMIT list.colourList()->activated(3);

    const FestivalRecord edited = list.Rows()[20].record;
    EXPECT_EQ(FestivalName(edited), QStringLiteral("母亲节"));
    EXPECT_EQ(edited.dayType, 0);
    EXPECT_EQ(edited.month, 5);
    EXPECT_EQ(edited.day, 10);
    EXPECT_EQ(edited.colour, 3);
    EXPECT_EQ(list.topLevelItem(20)->text(FestivalListView::kMonthColumn), QStringLiteral("5"));
}

TEST_F(FestivalListCtrl, UpAndDownMoveTheCurrentRowWithinTheList)
{
    showRows(rowsWith({ownFestival(21, FestivalDayType::Lunar, 2, 2)}), false);
    pressListKey(list, Qt::Key_Down); // no current row yet
    EXPECT_EQ(list.currentRow(), -1);
    list.ClickRow(19);
    pressListKey(list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 20);
    EXPECT_TRUE(list.nameEdit()->isVisible());
    pressListKey(list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 20);
    pressListKey(list, Qt::Key_Up);
    EXPECT_EQ(list.currentRow(), 19);
    EXPECT_FALSE(list.nameEdit()->isVisible());
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{19});
    list.ClickRow(0);
    pressListKey(list, Qt::Key_Up);
    EXPECT_EQ(list.currentRow(), 0);
}

class SingleColourFestivalListCtrl : public FestivalListCtrl
{
protected:
    SingleColourFestivalListCtrl()
        : FestivalListCtrl(0)
    {}
};

TEST_F(SingleColourFestivalListCtrl, AColourBeyondTheScreenIsShownAsRed)
{
    showRows(rowsWith({ownFestival(21, FestivalDayType::Lunar, 2, 2, 3)}), false);
    EXPECT_EQ(list.topLevelItem(20)->text(FestivalListView::kColourColumn), QStringLiteral("0"));
    EXPECT_EQ(list.Rows()[20].record.colour, 0);
    list.ClickRow(20);
    EXPECT_EQ(list.colourList()->count(), 1);
    EXPECT_EQ(list.colourList()->currentIndex(), 0);
}

} // namespace
