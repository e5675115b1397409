// The item toolbar's rules without its window: which buttons each tree level enables, the layout
// chain on ordinary and cross-shaped screens with its desktop-edge test, and the background of
// each application look.

#include "editor/toolbar/toolbar_background.h"
#include "editor/toolbar/toolbar_buttons.h"
#include "plugin-api/item/area_kind.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(ItemToolbarRules, EachTreeLevelEnablesItsButtons)
{
    struct Case
    {
        int level;
        bool ticked;
        bool othersEnabled;
        bool sendEnabled;
    };
    const Case cases[] = {
        {-1, true, false, false}, // nothing selected: all off, a ticked program or not
        {0, false, true, false},  // a screen without a ticked program cannot be sent
        {0, true, true, true},    {1, true, true, true}, {2, false, true, false},
    };
    for (const Case& c : cases) {
        const auto states = ButtonStatesForLevel(c.level, c.ticked);
        EXPECT_EQ(states.size(), ToolbarButtons().size() - 1) << c.level;
        for (const auto& [id, enabled] : states) {
            EXPECT_NE(id, kProgramMenuButton) << "the program menu button is never changed";
            EXPECT_EQ(enabled, id == kSendButton ? c.sendEnabled : c.othersEnabled)
                << "level " << c.level << " button " << id;
        }
    }
    EXPECT_TRUE(ButtonStatesForLevel(3, true).empty());
    EXPECT_TRUE(ButtonStatesForLevel(-2, true).empty());
}

TEST(ItemToolbarRules, AButtonOrItemWhoseKindLacksItsPluginIsFound)
{
    struct Case
    {
        const char* installed;
        std::set<int> missingKinds;
        std::set<int> buttons;
        std::set<int> menuItems;
    };
    const Case cases[] = {
        {"every plug-in", {}, {}, {}},
        {"as delivered", {kExcelArea, kTempHumidityArea}, {kExcelButton}, {32915}},
        // A menu keeps its button while one of its items can act.
        {"no movie plug-in", {kFlashArea}, {}, {32904}},
        {"none",
         {kSingleLineTextArea, kMultiLineTextArea, kHyperTextArea, kDigitalClockArea,
          kAnalogClockArea, kCountArea, kTemperatureArea, kColorTextArea, kExcelArea, kFlashArea,
          kCalendarArea, kTempHumidityArea},
         {kTextMenuButton, kHypertextMenuButton, kTimeMenuButton, kTemperatureMenuButton,
          kColorTextButton, kExcelButton},
         {32845, 32847, 32903, 32904, 32842, 32843, 32844, 32906, 32914, 32915}},
    };
    for (const Case& c : cases) {
        const EntriesWithoutPlugin found =
            FindEntriesWithoutPlugin([&c](int kind) { return !c.missingKinds.count(kind); });
        EXPECT_EQ(found.buttons, c.buttons) << c.installed;
        EXPECT_EQ(found.menuItems, c.menuItems) << c.installed;
    }
}

// Buttons of distinct sizes, so that every position shows which neighbour it was taken from.
std::map<int, QSize> buttonSizes()
{
    std::map<int, QSize> sizes;
    int width = 40;
    for (const ToolbarButton& button : ToolbarButtons())
        sizes[button.id] = QSize(width++, 30 + button.id % 7);
    sizes[kProgramButton] = QSize(50, 36);
    sizes[kProgramMenuButton] = QSize(70, 40);
    return sizes;
}

TEST(ItemToolbarRules, ButtonsChainRightOfTheProgramButtonOrItsMenuButton)
{
    const std::map<int, QSize> sizes = buttonSizes();
    const int height = 50;
    for (const bool cross : {false, true}) {
        const ToolbarLayout layout = LayoutToolbarButtons(sizes, 4, height, cross, 100000);
        // Both program buttons share the centred place of the program button.
        const QPoint programPlace(4, (height - 36) / 2);
        EXPECT_EQ(layout.geometry.at(kProgramButton).topLeft(), programPlace);
        EXPECT_EQ(layout.geometry.at(kProgramMenuButton).topLeft(), programPlace);
        QRect left = layout.geometry.at(cross ? kProgramMenuButton : kProgramButton);
        // Every button right of its neighbour, centred on the neighbour's height.
        for (const ToolbarButton& button : ToolbarButtons()) {
            if (button.id == kProgramButton || button.id == kProgramMenuButton)
                continue;
            const QRect rect = layout.geometry.at(button.id);
            EXPECT_EQ(rect, QRect(QPoint(left.right() + 1, (height - left.height()) / 2),
                                  sizes.at(button.id)))
                << "cross " << cross << " button " << button.id;
            left = rect;
        }
        EXPECT_FALSE(layout.passesScreenEdge);
    }

    // The desktop's edge: reaching it is fine, passing it by one pixel is not.
    const int stripRight =
        LayoutToolbarButtons(sizes, 4, height, false, 100000).geometry.at(kPreviewButton).right() +
        1;
    EXPECT_FALSE(LayoutToolbarButtons(sizes, 4, height, false, stripRight).passesScreenEdge);
    EXPECT_TRUE(LayoutToolbarButtons(sizes, 4, height, false, stripRight - 1).passesScreenEdge);
}

TEST(ItemToolbarRules, EachLookPaintsItsBackground)
{
    const QColor untouched(255, 0, 255);
    struct Case
    {
        unsigned look;
        QPoint at; // in a 200 x 50 toolbar
        QColor expected;
    };
    const Case cases[] = {
        {207, {100, 25}, QColor(211, 218, 237)},
        // Blended: the top colour, halfway at a fifth of the height, the bottom colour.
        {205, {100, 0}, QColor(240, 240, 240)},
        {206, {100, 10}, QColor(220, 220, 220)},
        {205, {100, 49}, QColor(200, 200, 200)},
        {216, {5, 10}, QColor(112, 112, 112)},
        {208, {5, 10}, QColor(220, 233, 246)},
        // Without the blend the gradient runs straight.
        {217, {100, 10}, QColor(212, 215, 222)},
        // From the centre colour in the middle to the edge colour at the border.
        {218, {100, 25}, QColor(228, 228, 228)},
        {218, {0, 0}, QColor(196, 195, 195)},
        {218, {150, 25}, QColor(212, 212, 212)},
        // No fill.
        {219, {100, 25}, untouched},
        {0, {100, 25}, untouched},
    };
    for (const Case& c : cases) {
        QImage picture(200, 50, QImage::Format_RGB32);
        picture.fill(untouched);
        {
            QPainter painter(&picture);
            PaintToolbarBackground(painter, picture.rect(), ToolbarFillForLook(c.look));
        }
        const QColor got = picture.pixelColor(c.at);
        EXPECT_NEAR(got.red(), c.expected.red(), 2) << "look " << c.look;
        EXPECT_NEAR(got.green(), c.expected.green(), 2) << "look " << c.look;
        EXPECT_NEAR(got.blue(), c.expected.blue(), 2) << "look " << c.look;
    }
}

} // namespace
