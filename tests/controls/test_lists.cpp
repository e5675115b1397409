#include "controls/counting_progress_bar.h"
#include "controls/lists/checked_list.h"
#include "controls/lists/checked_list_header.h"
#include "controls/lists/colour_combo_box.h"
#include "controls/lists/colour_list.h"
#include "controls/lists/list_sort.h"
#include "controls/lists/notifying_colour_combo.h"
#include "tests/controls/control_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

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
        {"1/02/2022", "31/01/2021", 1}, // not a date: a text, after every date
        {"B", "a", -1},
        {"abc", "abc", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(compareListTexts(QString::fromLatin1(c.a), QString::fromLatin1(c.b))),
                  c.order)
            << c.a << " vs " << c.b;
    }
}

TEST(CompareListTexts, MixedKindsSortTheSameWhateverTheirStartingOrder)
{
    // Numbers first, then dates, then texts; each kind in its own order.
    const QStringList sorted{"",          "5",  "10", "15/12/2019", "01/02/2020",
                             "1/02/2022", "9a", "B",  "abc"};
    for (const QString& a : sorted) {
        for (const QString& b : sorted) {
            EXPECT_EQ(sign(compareListTexts(a, b)), -sign(compareListTexts(b, a)))
                << qPrintable(a) << " vs " << qPrintable(b);
        }
    }
    QStringList texts{"10", "abc", "5", "01/02/2020"};
    std::sort(texts.begin(), texts.end());
    do {
        QStringList shuffled = texts;
        std::sort(shuffled.begin(), shuffled.end(),
                  [](const QString& a, const QString& b) { return compareListTexts(a, b) < 0; });
        EXPECT_EQ(shuffled, (QStringList{"5", "10", "01/02/2020", "abc"}))
            << qPrintable(texts.join(u','));
    } while (std::next_permutation(texts.begin(), texts.end()));
}

QStringList firstColumn(const QTreeWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        texts += list.topLevelItem(row)->text(0);
    return texts;
}

TEST(CColourList, ColumnClicksSortAndTellTheOwner)
{
    MessageRecorder owner;
    auto* list = new CColourList(&owner);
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

TEST(CColourList, AValuePickedInOneRowLeavesTheOthers)
{
    MessageRecorder owner;
    auto* list = new CColourList(&owner);
    list->SetHeadings(QStringLiteral("Card,100;"));
    std::vector<CNotifyingColourCombo*> editors;
    for (int row = 0; row < 3; ++row) {
        list->InsertItem({QString()});
        CNotifyingColourCombo* editor = list->CreateCellCombo(row);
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

    // An entry without item data reads and reports as -1 alike.
    CNotifyingColourCombo plain(&owner);
    plain.addItem(QStringLiteral("no data"));
    EXPECT_EQ(plain.selectedData(), -1);
    plain.activated(0);
    deliverPosted();
    ASSERT_EQ(owner.withId(kControlNotify).size(), 1u);
    EXPECT_EQ(owner.withId(kControlNotify)[0].lParam, LPARAM(-1));

    // The user picks card 7 in row 1; row 0 gives it up, row 2 has no "none" entry and keeps it.
    editors[1]->activated(editors[1]->currentIndex());
    deliverPosted();
    EXPECT_EQ(list->GetCellComboData(0), -1);
    EXPECT_EQ(list->GetCellComboData(1), 7);
    EXPECT_EQ(list->GetCellComboData(2), 7);
    EXPECT_EQ(owner.withId(kListEditorPicked).size(), 1u);
}

// A one-column list of `names` with an editor on every row whose selection is its row's value.
CColourList* listWithEditors(QWidget* owner, const QStringList& names, const QList<int>& values)
{
    auto* list = new CColourList(owner);
    list->SetHeadings(QStringLiteral("Card,100"));
    for (int row = 0; row < names.size(); ++row) {
        list->InsertItem({names[row]});
        CNotifyingColourCombo* editor = list->CreateCellCombo(row);
        editor->addItem(QStringLiteral("none"), -1);
        editor->addItem(QStringLiteral("card"), values[row]);
        editor->SelectByItemData(values[row]);
    }
    return list;
}

void deleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(CColourList, EditorsFollowTheirRowsThroughSortsAndRemovals)
{
    MessageRecorder owner;
    CColourList* list = listWithEditors(&owner, {"c", "a", "b"}, {3, 1, 2});
    list->OnColumnClick(0);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list->GetCellComboData(row), row + 1) << row;

    // A row taken out by the list itself takes its editor along.
    delete list->takeTopLevelItem(1);
    deleteDeferred();
    EXPECT_EQ(list->GetCellComboData(1), 3);
    EXPECT_EQ(list->GetCellComboData(2), -1);
    auto* editor = static_cast<CNotifyingColourCombo*>(list->itemWidget(list->topLevelItem(0), 0));
    editor->activated(editor->currentIndex());
    deliverPosted();
    EXPECT_EQ(owner.withId(kListEditorPicked).size(), 1u);

    list->clear();
    deleteDeferred();
    EXPECT_EQ(list->GetCellComboData(0), -1);
    list->DeleteAllItems();
}

TEST(CColourList, AnEditorMadeAfterASortTakesAValueFromAnOlderOne)
{
    MessageRecorder owner;
    CColourList* list = listWithEditors(&owner, {"b"}, {5});
    list->InsertItem({QStringLiteral("a")});
    list->OnColumnClick(0);
    // Row 0 ("a") gets an editor now that the first one has moved to row 1; both offer card 5.
    CNotifyingColourCombo* editor = list->CreateCellCombo(0);
    EXPECT_NE(
        editor->id(),
        static_cast<CNotifyingColourCombo*>(list->itemWidget(list->topLevelItem(1), 0))->id());
    editor->addItem(QStringLiteral("none"), -1);
    editor->addItem(QStringLiteral("card"), 5);
    editor->SelectByItemData(5);
    editor->activated(editor->currentIndex());
    deliverPosted();
    EXPECT_EQ(list->GetCellComboData(0), 5);
    EXPECT_EQ(list->GetCellComboData(1), -1);
}

TEST(CColourComboBox, StacksSeveralColoursAsBands)
{
    CColourComboBox combo;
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

TEST(CCountingProgressBar, CountsInBlackOverARedFillUnderTheVeil)
{
    CCountingProgressBar bar;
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

TEST(CCountingProgressBar, FillStaysWithinTheBarForAnyRangeAndPosition)
{
    struct Case
    {
        int lower, upper, position;
        int filled; // pixels of the 100 that are red
    };
    const Case cases[] = {
        {0, 2000000000, 1500000000, 75}, // the product passes the int range
        {0, 100, 150, 100},              // past the upper bound: full
        {-10, 10, -5, 0},                // a negative position fills nothing
        {100, 0, 40, 40},                // a reversed range counts its width
        {10, 20, 15, 100},               // measured from 0: 15 of 10 is full
    };
    for (const Case& c : cases) {
        CCountingProgressBar bar;
        bar.resize(100, 20);
        bar.setRange(c.lower, c.upper);
        bar.setPos(c.position);
        const QImage picture = bar.grab().toImage();
        SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper << " at " << c.position);
        auto red = [&](int x) { return picture.pixelColor(x, 18).green() < 100; };
        if (c.filled > 0) {
            EXPECT_TRUE(red(c.filled - 1));
        }
        if (c.filled < 100) {
            EXPECT_FALSE(red(c.filled));
        }
    }
}

TEST(CCountingProgressBar, TheCountNeverPassesItsTotalAndTheEndShowsHowItWent)
{
    CCountingProgressBar bar;
    bar.resize(100, 20);
    bar.setRange(0, 2);
    bar.setPos(5);
    EXPECT_EQ(bar.pos(), 2);
    bar.setRange(0, 4);
    bar.setPos(1);

    // How much of the bar the work never reached is marked red: the hatch of a failure.
    auto redDotsBeyondTheFill = [&bar] {
        const QImage picture = bar.grab().toImage();
        int red = 0;
        for (int x = 30; x < 100; ++x) {
            for (int y = 14; y < 20; ++y)
                red += picture.pixelColor(x, y).green() < 120 ? 1 : 0;
        }
        return red;
    };
    EXPECT_EQ(redDotsBeyondTheFill(), 0);
    bar.setOutcome(CCountingProgressBar::Outcome::Failed);
    EXPECT_GT(redDotsBeyondTheFill(), 20);

    // A success fills the bar in green, not in the red of a failure.
    bar.setOutcome(CCountingProgressBar::Outcome::Succeeded);
    bar.setPos(4);
    const QColor fill = bar.grab().toImage().pixelColor(50, 18);
    EXPECT_GT(fill.green(), fill.red()) << qPrintable(fill.name());
}

TEST(CCountingProgressBar, OnlyTheLeftButtonTellsTheOwner)
{
    MessageRecorder owner;
    CCountingProgressBar bar;
    bar.resize(100, 20);
    bar.setKey(3);
    bar.setOwner(&owner);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
        click(&bar, {5, 5}, button);
    deliverPosted();
    EXPECT_TRUE(owner.messages.empty());
    click(&bar, {5, 5});
    deliverPosted();
    ASSERT_EQ(owner.withId(kControlNotify).size(), 2u); // the press and the release
    EXPECT_EQ(owner.messages[0].wParam, 3u);
}

TEST(CCheckedList, ABarClickSelectsItsRowAndTheHeaderMirrorsTheBoxes)
{
    CCheckedList list;
    list.setColumnCount(3);
    ASSERT_TRUE(list.InitHeader());
    EXPECT_FALSE(list.checkHeader()->isChecked());
    for (int row = 0; row < 3; ++row)
        list.appendRow({QStringLiteral("screen %1").arg(row)});
    CCountingProgressBar* bar = list.PlaceProgressBar(2);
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

TEST(CCheckedList, BarsOfRemovedRowsAreForgotten)
{
    CCheckedList list;
    list.setColumnCount(3);
    for (int row = 0; row < 2; ++row) {
        list.appendRow({QStringLiteral("screen %1").arg(row)});
        list.PlaceProgressBar(row);
    }
    delete list.takeTopLevelItem(0);
    deleteDeferred();
    list.SetProgressPos(0, 5);
    list.SetProgressPos(1, 7);
    EXPECT_EQ(list.GetProgressPos(0), -1);
    EXPECT_EQ(list.GetProgressPos(1), 7);
    list.clear();
    deleteDeferred();
    EXPECT_EQ(list.GetProgressPos(1), -1);
}

TEST(CCheckedListHeader, ThePlainLabelStartsPastTheBox)
{
    CCheckedList list;
    list.setHeaderLabels({QStringLiteral("WWWW"), QStringLiteral("Size")});
    list.InitHeader();
    list.header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette colours = list.header()->palette();
    colours.setColor(QPalette::ButtonText, Qt::red);
    list.header()->setPalette(colours);
    list.resize(300, 200);
    list.show();
    deliverPosted();

    const QImage picture = list.header()->grab().toImage();
    int firstRed = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width() / 2; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100)
                firstRed = std::min(firstRed, x);
        }
    }
    const int boxRight = 3 + list.style()->pixelMetric(QStyle::PM_IndicatorWidth);
    EXPECT_GT(firstRed, boxRight);
    EXPECT_LT(firstRed, list.header()->sectionSize(0));
}

} // namespace
