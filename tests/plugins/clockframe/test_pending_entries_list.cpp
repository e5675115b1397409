// The clock editors' lists whose fixed entries wait until the editor shows an item: they are
// added once, after the entries the list already had, whichever comes first of the editor filling
// its fields and the list being shown.

#include "plugins/clockframe/pending_entries_list.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using clockframe::PendingEntriesList;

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

} // namespace
