#include "controls/check_head_ctrl.h"
#include "controls/color_combox.h"
#include "controls/color_list_ctrl.h"
#include "controls/list_ctrl_ex.h"
#include "controls/list_sort.h"
#include "controls/lx_combo_box.h"
#include "controls/lx_progress_ctrl.h"
#include "tests/controls/control_fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace controltest;

int sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(CompareListTexts, NumbersThenDatesThenCaseSensitiveText)
{
    struct Case
    {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"9", "10", -1},
        {"100", "10", 1},
        {"", "0", 0},
        {"9a", "10a", 1},
        {"01/02/2020", "31/01/2021", -1},
        {"01/02/2020", "15/12/2019", 1},
        {"15/01/2020", "14/01/2020", 1},
        {"01/02/2020", "01/02/2020", 0},
        {"1/02/2022", "31/01/2021", -1}, // not a date: text
        {"B", "a", -1},
        {"abc", "abc", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(compareListTexts(QString::fromLatin1(c.a), QString::fromLatin1(c.b))),
                  c.order)
            << c.a << " vs " << c.b;
    }
}

QStringList firstColumn(const QTreeWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        texts += list.topLevelItem(row)->text(0);
    return texts;
}

TEST(CColorListCtrl, ColumnClicksSortAndTellTheOwner)
{
    MessageRecorder owner;
    auto* list = new CColorListCtrl(&owner);
    ASSERT_TRUE(list->SetHeadings(QStringLiteral("Size,60;Name,80")));
    EXPECT_EQ(list->columnCountOfList(), 2);
    for (const char* size : {"100", "9", "10"})
        list->InsertItem({QString::fromLatin1(size), QStringLiteral("n") + QLatin1String(size)});

    list->OnColumnClick(0);
    EXPECT_EQ(firstColumn(*list), (QStringList{"9", "10", "100"}));
    list->OnColumnClick(0);
    EXPECT_EQ(firstColumn(*list), (QStringList{"100", "10", "9"}));
    list->OnColumnClick(1);
    EXPECT_TRUE(list->sortAscending());
    EXPECT_EQ(firstColumn(*list), (QStringList{"10", "100", "9"})); // "n10" < "n100" < "n9"
    EXPECT_EQ(owner.withId(kListSorted).size(), 3u);

    EXPECT_FALSE(list->SetHeadings(QStringLiteral("Bad;")));
    EXPECT_FALSE(list->SetHeadings(QStringLiteral("Wide,x;")));
    EXPECT_EQ(list->columnCountOfList(), 2);
}

TEST(CColorListCtrl, AValuePickedInOneRowLeavesTheOthers)
{
    MessageRecorder owner;
    auto* list = new CColorListCtrl(&owner);
    list->SetHeadings(QStringLiteral("Card,100;"));
    std::vector<CLXComboBox*> editors;
    for (int row = 0; row < 3; ++row) {
        list->InsertItem({QString()});
        CLXComboBox* editor = list->CreateCellCombo(row);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->id(), 1024 + row);
        if (row != 2)
            editor->addItem(QStringLiteral("none"), -1);
        editor->addItem(QStringLiteral("card 7"), 7);
        editor->SelectByItemData(7);
        editors.push_back(editor);
    }
    EXPECT_EQ(list->CreateCellCombo(3), nullptr);
    EXPECT_EQ(editors[1]->SelectByItemData(42), -1);

    // The user picks card 7 in row 1; row 0 gives it up, row 2 has no "none" entry and keeps it.
    editors[1]->activated(editors[1]->currentIndex());
    deliverPosted();
    EXPECT_EQ(list->GetCellComboData(0), -1);
    EXPECT_EQ(list->GetCellComboData(1), 7);
    EXPECT_EQ(list->GetCellComboData(2), 7);
    EXPECT_EQ(owner.withId(kListEditorPicked).size(), 1u);
}

TEST(CColorCombox, StacksSeveralColoursAsBands)
{
    CColorCombox combo;
    combo.setIconSize(QSize(16, 16));
    const int index = combo.AddColor(QStringLiteral("Three colours"), Qt::red);
    const QList<QColor> bands{Qt::red, Qt::green, Qt::blue};
    ASSERT_TRUE(combo.AddColors(index, bands));
    EXPECT_FALSE(combo.AddColors(5, bands));
    EXPECT_FALSE(combo.AddColors(index, {}));
    EXPECT_EQ(combo.colorsOf(index), bands);

    // 16 / 3: bands of 5 pixels, the last one 6, inside the frame.
    const QImage swatch = combo.itemIcon(index).pixmap(QSize(16, 16)).toImage();
    for (int y : {1, 4})
        EXPECT_EQ(swatch.pixelColor(8, y), QColor(Qt::red)) << y;
    for (int y : {5, 9})
        EXPECT_EQ(swatch.pixelColor(8, y), QColor(Qt::green)) << y;
    for (int y : {10, 14})
        EXPECT_EQ(swatch.pixelColor(8, y), QColor(Qt::blue)) << y;
    EXPECT_EQ(swatch.pixelColor(8, 15), QColor(Qt::black));
}

TEST(CLXProgressCtrl, CountsInBlackOverARedFillUnderTheVeil)
{
    CLXProgressCtrl bar;
    bar.resize(100, 20);
    bar.setRange(0, 4);
    bar.setPos(1);
    const QImage picture = bar.grab().toImage();
    // White and red under ARGB(100, 128, 128, 255).
    const QColor veiledWhite(205, 205, 255);
    const QColor veiledRed(205, 50, 100);
    EXPECT_TRUE(near(picture.pixelColor(5, 18), veiledRed))
        << qPrintable(picture.pixelColor(5, 18).name());
    EXPECT_TRUE(near(picture.pixelColor(24, 18), veiledRed));
    EXPECT_TRUE(near(picture.pixelColor(26, 18), veiledWhite));
    EXPECT_TRUE(near(picture.pixelColor(95, 18), veiledWhite));
    // The count "1/4" sits at the top centre.
    int darkest = 255;
    for (int y = 0; y < 14; ++y) {
        for (int x = 40; x < 60; ++x)
            darkest = std::min(darkest, picture.pixelColor(x, y).value());
    }
    EXPECT_LT(darkest, 80);

    bar.setRange(0, 0);
    bar.setPos(0);
    const QImage empty = bar.grab().toImage();
    EXPECT_TRUE(near(empty.pixelColor(5, 18), veiledWhite));
}

TEST(CListCtrlEx, ABarClickSelectsItsRowAndTheHeaderMirrorsTheBoxes)
{
    CListCtrlEx list;
    list.setColumnCount(3);
    ASSERT_TRUE(list.InitHeader());
    EXPECT_FALSE(list.checkHeader()->isChecked());
    for (int row = 0; row < 3; ++row)
        list.appendRow({QStringLiteral("screen %1").arg(row)});
    CLXProgressCtrl* bar = list.PlaceProgressBar(2);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(list.PlaceProgressBar(9), nullptr);
    list.SetProgressRange(2, 50);
    list.SetProgressPos(2, 20);
    EXPECT_EQ(list.GetProgressPos(2), 20);
    EXPECT_EQ(bar->upper(), 50);
    EXPECT_EQ(list.GetProgressPos(0), -1);

    list.topLevelItem(0)->setSelected(true);
    click(bar, {5, 5});
    deliverPosted();
    ASSERT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.selectedItems().first(), list.topLevelItem(2));

    for (int row = 0; row < 3; ++row)
        list.topLevelItem(row)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(list.checkHeader()->isChecked());
    list.topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(list.checkHeader()->isChecked());

    // A click on the header box turns every row's box to match.
    list.checkHeader()->sectionClicked(0);
    EXPECT_TRUE(list.checkHeader()->isChecked());
    EXPECT_EQ(list.topLevelItem(1)->checkState(0), Qt::Checked);
    list.checkHeader()->sectionClicked(1);
    EXPECT_TRUE(list.checkHeader()->isChecked());
}

} // namespace
