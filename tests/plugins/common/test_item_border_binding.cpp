// The item editors' side of the shared border window: which record the window edits, who frees a
// pattern the user drew, and what goes back into the area.

#include "plugins/common/item_border_binding.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A border table whose window records what it was bound to and "draws" patterns on request.
std::vector<BorderSettings*> bindings;
BorderSettings* bound = nullptr;

void recordBinding(QWidget*, QWidget*, const LanguageTexts*, BorderSettings* settings)
{
    bindings.push_back(settings);
    bound = settings;
}

int storeSettings(QWidget*)
{
    return 0;
}

// What the window does when the user draws a custom pattern: a new block in the bound record.
void drawPattern()
{
    ASSERT_NE(bound, nullptr);
    bound->mode = 2;
    bound->customData = new std::uint8_t[12]();
    bound->customLength = 12;
}

class ItemBorderBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bindings.clear();
        bound = nullptr;
        table.LoadSettings = &recordBinding;
        table.StoreSettings = &storeSettings;
        first.setPlugin(&table, &window);
        second.setPlugin(&table, &window);
    }
    void TearDown() override
    {
        delete[] areaA.CustomerBorderData;
        delete[] areaB.CustomerBorderData;
    }

    BorderPluginFunctions table{};
    QWidget window;
    ItemMagicBorder areaA;
    ItemMagicBorder areaB;
    ItemBorderBinding first;
    ItemBorderBinding second;
};

TEST_F(ItemBorderBindingTest, TheWindowLetsGoOnlyOfItsOwnRecord)
{
    first.bind(areaA, 40, 16, 1, nullptr, nullptr);
    ASSERT_EQ(bindings.size(), 1u);
    // Another editor (of this plug-in or another) takes the window over.
    second.bind(areaB, 40, 16, 1, nullptr, nullptr);
    ASSERT_EQ(bindings.size(), 2u);
    // The first one goes; the window keeps editing the second one's record.
    first.release();
    EXPECT_EQ(bindings.size(), 2u);
    EXPECT_EQ(bound, bindings.back());
    second.release();
    ASSERT_EQ(bindings.size(), 3u);
    EXPECT_EQ(bindings.back(), nullptr);
}

TEST_F(ItemBorderBindingTest, APatternDrawnButNeverCopiedBackIsFreedWithTheCopy)
{
    // Leak and double-free checks of the sanitizer build are what fail here.
    first.bind(areaA, 40, 16, 1, nullptr, nullptr);
    drawPattern();
    first.reload(40, 16); // the area's size changed: the copy is taken afresh
    EXPECT_EQ(areaA.CustomerBorderData, nullptr);
    drawPattern();
    first.release();
    EXPECT_EQ(areaA.CustomerBorderData, nullptr);
}

TEST_F(ItemBorderBindingTest, CopyingBackHandsThePatternToTheAreaAndKeepsItsOnOffWord)
{
    areaA.BorderType = 0;
    areaA.CustomerBorderData = new std::uint8_t[4]();
    areaA.CustomerBorderDataLength = 4;
    first.bind(areaA, 40, 16, 1, nullptr, nullptr);
    drawPattern();
    bound->enabled = 1;
    std::uint8_t* drawn = bound->customData;
    first.copyBack();
    // The area's old block went with the copy-back; the new one is the area's now.
    EXPECT_EQ(areaA.CustomerBorderData, drawn);
    EXPECT_EQ(areaA.CustomerBorderDataLength, 12);
    EXPECT_EQ(areaA.TypeMagic, 2);
    EXPECT_EQ(areaA.BorderType, 0) << "only the editor's check box switches the border";
    first.setEnabled(true);
    EXPECT_EQ(areaA.BorderType, 1);
    first.release();
    EXPECT_EQ(areaA.CustomerBorderData, drawn);
}

} // namespace
