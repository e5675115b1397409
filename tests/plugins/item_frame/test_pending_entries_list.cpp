// The clock editors' lists whose fixed entries wait until the editor shows an item: they are
// added once, after the entries the list already had, whichever comes first of the editor filling
// its fields and the list being shown. A list filled while hidden fits its entries once shown.

#include "plugins/item_frame/editor/pending_entries_list.h"

#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/drop_down_width.h"

#include <QAbstractItemView>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using item_frame::PendingEntriesList;

QStringList entriesOf(const QComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

TEST(PendingEntriesList, TakesItsEntriesOnceWhenItsEditorFillsItOrItFirstShows)
{
    struct Case
    {
        const char* name;
        std::function<void(QWidget& page, PendingEntriesList& list)> firstNeed;
    };
    const Case cases[] = {
        {"the editor fills its fields",
         [](QWidget&, PendingEntriesList& list) { list.addPendingEntries(); }},
        {"the page shows first", [](QWidget& page, PendingEntriesList&) { page.show(); }},
    };
    const QStringList expected = {QStringLiteral("LX_Font"), QStringLiteral("Sans"),
                                  QStringLiteral("宋体")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto* list = new PendingEntriesList(&page);
        list->addItem(expected.first());
        list->addEntriesLater(expected.mid(1));
        EXPECT_EQ(entriesOf(*list), expected.mid(0, 1));

        c.firstNeed(page, *list);
        EXPECT_EQ(entriesOf(*list), expected);
        EXPECT_EQ(list->currentIndex(), 0);

        // Neither a later fill nor another show adds them again.
        list->addPendingEntries();
        page.hide();
        page.show();
        EXPECT_EQ(entriesOf(*list), expected);
    }
}

// The editors are made hidden: a text list and its drop-down fit their entries when they show,
// and at once while they show.
TEST(PendingEntriesList, FitsItsEntriesWhenShownAndEachTimeItIsFilledWhileShown)
{
    QWidget page;
    PendingEntriesList* list = item_frame::NewTextList(&page);
    const auto dropDownFits = [list] {
        return list->view()->minimumWidth() == list->view()->sizeHintForColumn(0);
    };
    list->addItem(QStringLiteral("A"));
    item_frame::WidenDropDown(list);
    list->addItem(QStringLiteral("A longer entry"));
    item_frame::WidenDropDown(list);

    page.show();
    EXPECT_EQ(list->sizeAdjustPolicy(), QComboBox::AdjustToContents);
    EXPECT_TRUE(dropDownFits());
    const int shownWidth = list->sizeHint().width();

    list->addItem(QStringLiteral("An entry longer than all of the others"));
    item_frame::WidenDropDown(list);
    EXPECT_TRUE(dropDownFits()) << "filled while shown";
    EXPECT_GT(list->sizeHint().width(), shownWidth);

    page.hide();
    list->addItem(QStringLiteral("An entry added while hidden, the longest of them all by far"));
    item_frame::WidenDropDown(list);
    page.show();
    EXPECT_TRUE(dropDownFits()) << "filled while hidden again";
}

} // namespace
