// The scan-mode picker: its groups, and the picker window against a wizard that records the
// notices it is sent.

#include "controls/control_message.h"
#include "model/settings/language_table.h"
#include "params/scan_mode/scan_mode_picker.h"
#include "tests/params/params_test_host.h"
#include "tests/support/test_support.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QList<int> modesOf(const ScanTreeGroup& group)
{
    QList<int> modes;
    for (const ScanTreeMode& mode : group.modes)
        modes.append(mode.scanMode);
    return modes;
}

TEST(ScanTree, GroupsTheListsModesInItsOrderByExactNumber)
{
    const QList<LanguageTextEntry> list = {
        {u"ScanMode"_s, u"16"_s, u"sixteen"_s}, {u"ScanMode"_s, u"4"_s, u"four"_s},
        {u"ScanMode"_s, u"016"_s, u"padded"_s}, {u"ScanMode"_s, u"61"_s, u"ungrouped"_s},
        {u"ScanMode"_s, u"0"_s, u"zero"_s},     {u"ScanMode"_s, u"100"_s, u"hundred"_s},
        {u"ScanMode"_s, u""_s, u"Scan mode"_s},
    };
    const QList<ScanTreeGroup> tree = BuildScanTree(list, u"Still"_s);
    QStringList titles;
    for (const ScanTreeGroup& group : tree)
        titles.append(group.title);
    EXPECT_EQ(titles, (QStringList{u"1/16"_s, u"1/8"_s, u"1/4"_s, u"Still"_s, u"1/2"_s, u"1/3"_s,
                                   u"1/5"_s, u"1/6"_s}));
    EXPECT_EQ(modesOf(tree[0]), (QList<int>{16, 0}));
    EXPECT_EQ(tree[0].modes[0].label, u"sixteen"_s);
    EXPECT_TRUE(tree[1].modes.isEmpty());
    EXPECT_EQ(modesOf(tree[2]), QList<int>{4});
    EXPECT_EQ(modesOf(tree[3]), QList<int>{100});
    for (int g = 4; g < tree.size(); ++g)
        EXPECT_TRUE(tree[g].modes.isEmpty());
}

// The wizard: the top-level window that owns the page the picker drops from.
class Wizard : public QWidget, public MessageWindow
{
public:
    Wizard()
        : MessageWindow(this)
    {
        onMessage(kScanTypeChosen, [this](const WindowMessage& message) -> LRESULT {
            chosen.append(int(message.wParam));
            return 0;
        });
    }
    QList<int> chosen;
};

class ScanPicker : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        CLanguageTable& table = theLanguageTable();
        table.ScanLanguageFolder(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
        table.LoadLanguage(u"English"_s);
    }

    QTreeWidgetItem* group(int index) const { return picker.tree()->topLevelItem(index); }
    QTreeWidgetItem* expandedGroup() const
    {
        QTreeWidgetItem* open = nullptr;
        for (int g = 0; g < picker.tree()->topLevelItemCount(); ++g) {
            if (group(g)->isExpanded()) {
                EXPECT_EQ(open, nullptr) << "two groups open";
                open = group(g);
            }
        }
        return open;
    }

    Wizard wizard;
    QWidget* page = new QWidget(&wizard);
    testsupport::TestParamsPrompts prompts;
    CScanModePicker picker{page, prompts};
};

TEST_F(ScanPicker, SelectingAModeOpensItsGroupWithoutTellingTheWizard)
{
    ASSERT_EQ(picker.tree()->topLevelItemCount(), 8);
    EXPECT_EQ(group(3)->text(0), languageText(u"static"));
    EXPECT_FALSE(picker.isVisible());

    picker.SelectScanType(100);
    EXPECT_EQ(picker.selectedScanType(), 100);
    EXPECT_EQ(expandedGroup(), group(3));

    // 61 is in no group: nothing changes.
    picker.SelectScanType(61);
    EXPECT_EQ(picker.selectedScanType(), 100);
    EXPECT_EQ(expandedGroup(), group(3));
    EXPECT_TRUE(wizard.chosen.isEmpty());
}

TEST_F(ScanPicker, OpeningAGroupClosesTheOthersAndChoosesItsFirstMode)
{
    picker.SelectScanType(100);
    group(2)->setExpanded(true);
    EXPECT_EQ(expandedGroup(), group(2));
    const QList<LanguageTextEntry> modes = languageTextList(u"ScanMode");
    const auto firstQuarter = std::find_if(modes.begin(), modes.end(), [](const auto& entry) {
        return entry.text.startsWith(u"1/4"_s);
    });
    ASSERT_NE(firstQuarter, modes.end());
    EXPECT_EQ(picker.selectedScanType(), firstQuarter->id.toInt());
    EXPECT_EQ(wizard.chosen, QList<int>{firstQuarter->id.toInt()});

    // The user's selection of another mode is told at once.
    picker.tree()->setCurrentItem(group(2)->child(1));
    EXPECT_EQ(wizard.chosen.size(), 2);
    EXPECT_EQ(wizard.chosen.back(), picker.selectedScanType());
}

TEST_F(ScanPicker, AGroupHeadingIsNeverTakenForAMode)
{
    picker.tree()->setCurrentItem(group(1));
    EXPECT_EQ(picker.selectedScanType(), -1);
    EXPECT_TRUE(wizard.chosen.isEmpty());
}

TEST_F(ScanPicker, PickingSendsTheModeAndHidesButNeedsASelection)
{
    picker.show();
    picker.Pick();
    EXPECT_EQ(prompts.told, std::vector<QString>{u"SelectScan"_s});
    EXPECT_TRUE(picker.isVisible());
    EXPECT_TRUE(wizard.chosen.isEmpty());

    picker.SelectScanType(42);
    picker.Pick();
    EXPECT_EQ(wizard.chosen, QList<int>{42});
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(ScanPicker, AClickOutsideRollsItUp)
{
    picker.show();
    const QRect shown = picker.geometry();
    postMessage(&picker, kControlNotify);
    EXPECT_TRUE(testsupport::processEventsUntil(
        [&] { return !picker.isVisible() && picker.geometry() == shown; }));
    EXPECT_TRUE(wizard.chosen.isEmpty());
    // The sizes of the roll that the window system reports late leave it whole when it opens again.
    picker.show();
    EXPECT_EQ(picker.geometry(), shown);
}

} // namespace
