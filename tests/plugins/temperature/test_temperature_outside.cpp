// The temperature item seen from outside: its send data in `lxtool image`, on projects made with
// the project model, against a reference worked out from the controller's layout
// (temperature_reference_support.h): the header, the dark background planes on the byte grid, the
// cell sizes, and the colours as a screen with blue and green swapped receives them.

#include "tests/plugins/calendar/clock_project_support.h"
#include "tests/plugins/temperature/temperature_reference_support.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using clockproject::AreaPlan;

// A temperature area in program `program`: a program holds one at most.
AreaPlan temperaturePlan(int program, int x, int y, int width, int height,
                         std::function<void(TempItemParams&)> set)
{
    AreaPlan plan{kTemperatureArea, x, y, width, height};
    plan.setTemperature = std::move(set);
    plan.program = program;
    return plan;
}

AreaPlan withText(AreaPlan plan)
{
    plan.fixedText = clockproject::redAndGreenText();
    return plan;
}

// Seven temperatures: an item inside a border whose left edge (13) and width (20) make a canvas of
// 32 dots with the item at column 5; the correction at both ends of its range, a damaged file's
// -200, -5 and 0; centred values; colours that trade places when blue and green are swapped, one
// beyond the list; an item of 4 rows inside its border, too low for background planes; and two
// with the red and green background text: one whose item (left edge 46, 28 dots wide) makes a
// canvas of 40 dots, and one too low for planes.
std::vector<AreaPlan> temperaturePlans()
{
    return {
        temperaturePlan(0, 11, 0, 24, 20,
                        [](TempItemParams& t) {
                            t.border.BorderType = 1;
                            t.border.WidthMagic = 2;
                            t.UnitType = 1;
                            t.FontClr = 1;
                            t.UnitClr = 4;
                            t.TemperatureCorrection = -20;
                            t.LeveX = 255;
                            t.VertY = 3;
                        }),
        temperaturePlan(1, 40, 0, 40, 16,
                        [](TempItemParams& t) {
                            t.UnitType = 0;
                            t.FontClr = 9;
                            t.UnitClr = 2;
                            t.FontSize = 12;
                            t.TemperatureCorrection = 20;
                            t.LeveX = 300;
                        }),
        temperaturePlan(2, 88, 0, 33, 16,
                        [](TempItemParams& t) {
                            t.FontClr = 3;
                            t.UnitClr = 5;
                            t.TemperatureCorrection = -200;
                            t.LeveX = 7;
                            t.VertY = 255;
                        }),
        temperaturePlan(3, 128, 0, 64, 32,
                        [](TempItemParams& t) {
                            t.UnitType = 1;
                            t.FontClr = 6;
                            t.UnitClr = 7;
                            t.FontSize = 20;
                            t.TemperatureCorrection = -5;
                        }),
        temperaturePlan(4, 200, 0, 16, 8,
                        [](TempItemParams& t) {
                            t.border.BorderType = 1;
                            t.border.WidthMagic = 2;
                            t.TemperatureCorrection = 0;
                        }),
        withText(temperaturePlan(5, 45, 40, 30, 20,
                                 [](TempItemParams& t) {
                                     t.border.BorderType = 1;
                                     t.border.WidthMagic = 1;
                                     t.BackX = 2;
                                     t.BackY = 1;
                                 })),
        withText(temperaturePlan(6, 100, 40, 16, 8,
                                 [](TempItemParams& t) {
                                     t.border.BorderType = 1;
                                     t.border.WidthMagic = 2;
                                 })),
    };
}

// Every temperature's send data in the compiled image against the controller's layout.
void expectTemperaturesInImage(const QString& project, const QString& folder,
                               const clockproject::SavedProject& saved, int colourType,
                               bool swapBlueGreen, const std::string& what)
{
    clockproject::expectAreasInImage(
        project, folder, saved, kTemperatureArea,
        [&](const QByteArray& content, const clockproject::SavedArea& kept) {
            return temperatureref::sendDataFaults(content, kept.temperature, colourType,
                                                  swapBlueGreen, !kept.fixedText.isEmpty());
        },
        what);
}

// The reference against the controller's own examples, before it judges the plug-in.
TEST(TemperatureReference, FollowsTheControllersExamples)
{
    EXPECT_EQ(temperatureref::correctionByte(-20), 0x94);
    EXPECT_EQ(temperatureref::correctionByte(20), 0x14);
    EXPECT_EQ(temperatureref::correctionByte(0), 0x00);
    EXPECT_EQ(temperatureref::correctionByte(-5), 0x85);
    EXPECT_EQ(temperatureref::correctionByte(-200), 0x94);
    EXPECT_EQ(temperatureref::sentColour(1, 2, true), 3);
    EXPECT_EQ(temperatureref::sentColour(4, 2, true), 2);
    EXPECT_EQ(temperatureref::sentColour(9, 2, true), 0);
    EXPECT_EQ(temperatureref::sentColour(1, 1, true), 1);
    TempItemParams item;
    item.rect = {11, 0, 24, 20};
    item.border.BorderType = 1;
    item.border.WidthMagic = 2;
    const temperatureref::Canvas canvas = temperatureref::canvasOf(item);
    EXPECT_EQ(canvas.width, 32);
    EXPECT_EQ(canvas.column, 5);
    EXPECT_EQ(temperatureref::backgroundBytes(item, 2), 3 * 4 * 16);
}

TEST(TemperatureOutside, TheCompiledImageCarriesEachTemperaturesSendData)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"temperatures.lx3"_s);
    const clockproject::SavedProject saved = clockproject::saveProject(project, temperaturePlans());
    ASSERT_TRUE(saved.saved);
    ASSERT_EQ(saved.areas.size(), 7u);
    expectTemperaturesInImage(project, folder.path(), saved, 2, false, "full colour");
}

// With blue and green swapped, only a full-colour screen receives the colours remapped; the
// background planes of every screen have as many planes as its colour type.
TEST(TemperatureOutside, SwappedBlueAndGreenRemapTheColoursOfFullColourScreensOnly)
{
    clockproject::forEachSwappedScreen({0, 1, 2}, temperaturePlans(),
                                       [](const QString& project, const QString& folder,
                                          const clockproject::SavedProject& saved, int colourType) {
                                           expectTemperaturesInImage(
                                               project, folder, saved, colourType, true,
                                               "colour type " + std::to_string(colourType));
                                       });
}

} // namespace
