// The temperature editor's rules, through its form functions.

#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "plugins/temperature/temperature_background.h"
#include "plugins/temperature/temperature_form.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using clocktest::Screen;
using temperature::Axis;
using temperature::Place;
constexpr auto area = &clocktest::areaAt<TempItemParams>;

TEST(TemperatureForm, SizesAreCheckedThenClampedInsideTheBorder)
{
    struct Case
    {
        int border; // 0: off
        Axis axis;
        int typed;
        int stored;
    };
    const Case cases[] = {
        {2, Axis::Horizontal, 10, 20},
        {2, Axis::Vertical, 3, 12},
        {0, Axis::Horizontal, 5, 16},
        {0, Axis::Vertical, 40, 40},
        // Past the screen: refused, the record keeps its size.
        {0, Axis::Horizontal, 129, 64},
        {2, Axis::Vertical, 65, 32},
    };
    const Screen screen(128, 64, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.border << " " << c.typed);
        TempItemParams params = area(0, 0, 64, 32);
        params.border.BorderType = c.border != 0;
        params.border.WidthMagic = c.border;
        const int shown =
            item_frame::CommitAreaSize(params.rect, temperature::TempBorderWidth(params), c.axis,
                                       c.typed, &screen.display, &screen.context);
        EXPECT_EQ(shown, c.stored);
        EXPECT_EQ(c.axis == Axis::Horizontal ? params.rect.AreaW : params.rect.AreaH, c.stored);
    }
    // A border that is off does not count, whatever its width.
    TempItemParams off = area(0, 0, 64, 32);
    off.border.WidthMagic = 5;
    EXPECT_EQ(item_frame::CommitAreaSize(off.rect, temperature::TempBorderWidth(off),
                                         Axis::Horizontal, 10, &screen.display, &screen.context),
              16);
}

TEST(TemperatureForm, PositionsKeepTheAreaInsideTheScreensMargin)
{
    const Screen screen(128, 32, 2);
    TempItemParams params = area(10, 2, 64, 28);
    EXPECT_TRUE(item_frame::ChangePosition(params.rect, Axis::Horizontal, 62, &screen.display,
                                           &screen.context));
    EXPECT_FALSE(item_frame::ChangePosition(params.rect, Axis::Horizontal, 63, &screen.display,
                                            &screen.context));
    EXPECT_FALSE(item_frame::ChangePosition(params.rect, Axis::Horizontal, 1, &screen.display,
                                            &screen.context));
    EXPECT_FALSE(item_frame::ChangePosition(params.rect, Axis::Vertical, 3, &screen.display,
                                            &screen.context));
    EXPECT_EQ(params.rect.PointX, 62);
    EXPECT_EQ(params.rect.PointY, 2);
}

TEST(TemperatureForm, ATypedCorrectionIsHeldToTwentyEitherWay)
{
    struct Case
    {
        const char* text;
        int value;
        bool clamped;
    };
    const Case numbers[] = {{"25", 20, true},    {"-25", -20, true},  {"20", 20, false},
                            {"-20", -20, false}, {"-7", -7, false},   {"0", 0, false},
                            {"99999", 20, true}, {"-9999", -20, true}};
    for (const Case& c : numbers) {
        SCOPED_TRACE(c.text);
        const auto typed = temperature::ReadCorrection(QString::fromLatin1(c.text));
        ASSERT_TRUE(typed.has_value());
        EXPECT_EQ(typed->value, c.value);
        EXPECT_EQ(typed->clamped, c.clamped);
    }
    // While a negative number is being typed the field holds no number yet.
    for (const char* text : {"", "-", "1-2"})
        EXPECT_FALSE(temperature::ReadCorrection(QString::fromLatin1(text)).has_value()) << text;
}

TEST(TemperatureForm, SpinsStopAtTheirLimits)
{
    EXPECT_EQ(temperature::StepCorrection(-20, -1), -20);
    EXPECT_EQ(temperature::StepCorrection(20, 1), 20);
    EXPECT_EQ(temperature::StepCorrection(-20, 1), -19);
    // A damaged file's correction comes back into range with the first step.
    EXPECT_EQ(temperature::StepCorrection(90, -1), 20);

    struct Case
    {
        Place place;
        int value;
        int delta;
        int stepped;
    };
    const Case cases[] = {
        {Place::ValueX, 0, -1, 0},
        {Place::BackX, 0, -1, 0},
        {Place::ValueX, 4, 1, 5},
        {Place::ValueY, 0, -1, -1},
        {Place::BackY, -40, -1, -41},
        {Place::BackY, INT_MIN, -1, INT_MIN},
        {Place::BackX, INT_MAX, 1, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.place) << " " << c.value);
        EXPECT_EQ(temperature::StepPlace(c.place, c.value, c.delta), c.stepped);
    }
}

TEST(TemperatureForm, EachPlaceEditsItsOwnField)
{
    TempItemParams params;
    temperature::PlaceField(params, Place::ValueX) = 1;
    temperature::PlaceField(params, Place::ValueY) = 2;
    temperature::PlaceField(params, Place::BackX) = 3;
    temperature::PlaceField(params, Place::BackY) = 4;
    EXPECT_EQ(params.LeveX, 1);
    EXPECT_EQ(params.VertY, 2);
    EXPECT_EQ(params.BackX, 3);
    EXPECT_EQ(params.BackY, 4);
    EXPECT_TRUE(temperature::IsCentred(255));
    EXPECT_FALSE(temperature::IsCentred(254));
}

TEST(TemperatureForm, AMissingFaceShowsTheFaceItIsDrawnIn)
{
    struct Case
    {
        QStringList faces;
        QString stored;
        int selected;
    };
    const Case cases[] = {
        {{"Times New Roman", "LX_Font", "Arial"}, "Arial", 2},
        {{"Times New Roman", "LX_Font", "Arial"}, "Missing", 1},
        {{"Times New Roman", "LX_Font", "Arial"}, "", 1},
        {{"Times New Roman", "Arial"}, "Missing", 0},
        {{}, "Missing", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(temperature::SelectItemFace(c.faces, c.stored), c.selected)
            << c.stored.toStdString() << " in " << c.faces.join(u',').toStdString();
    }
}

TEST(TemperatureForm, ListsOfferTheSizesAndUnits)
{
    const QStringList sizes = temperature::FontSizeLabels();
    EXPECT_EQ(sizes.size(), 72);
    EXPECT_EQ(sizes.first(), u"8");
    EXPECT_EQ(sizes.last(), u"79");
    EXPECT_EQ(temperature::UnitLabels(),
              QStringList({QString::fromUtf8("°C"), QString::fromUtf8("°F")}));
}

} // namespace
