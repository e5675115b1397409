// A project with a multi-colour text area: the screen reaches a simulated controller on loopback
// exactly as lxtool compiles it, and the area's block in it is the plug-in's send data.

#include "model/area/region.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "plugins/colour_text/colour_text_render.h"
#include "tests/comm/sim_support.h"
#include "tests/plugins/calendar/clock_project_support.h"
#include "tests/plugins/colour_text/colour_text_render_support.h"
#include "tests/plugins/common/item_send_sim_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A new multi-colour area's block on the plan's screen, as the project model makes it, with its
// rectangle and `text`, and the area's display records.
struct NewColourTextArea
{
    ColorTextItemParams params;
    RegionContext context;
};

std::optional<NewColourTextArea> newArea(const clockproject::AreaPlan& plan, QByteArray& text)
{
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    CProgram* program = doc.AddProgram(0);
    if (!screen || !program)
        return std::nullopt;
    const clockproject::ScreenPlan shape;
    screen->color = shape.colourType;
    screen->width = shape.width;
    screen->height = shape.height;
    CRegion* area = program->AddArea(kColorTextArea);
    if (!area || !area->GetParamBlock())
        return std::nullopt;
    NewColourTextArea made{*static_cast<ColorTextItemParams*>(area->GetParamBlock()),
                           area->context()};
    made.params.rect = {plan.x, plan.y, plan.width, plan.height};
    made.params.Content = reinterpret_cast<std::uint8_t*>(text.data());
    made.params.DataLength = std::int32_t(text.size());
    made.context.display.pLanguageTable = nullptr;
    return made;
}

TEST(ColourTextSendSim, TheControllerReceivesTheAreaAsLxtoolCompilesIt)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"colours.lx3"_s);
    QByteArray text = colourtext::rtfOf({colourtext::ledRun(u"AB"_s, 12, qRgb(255, 0, 0)),
                                         colourtext::ledRun(u"CD"_s, 12, qRgb(0, 255, 0))});
    clockproject::AreaPlan plan{kColorTextArea, 13, 4, 64, 16};
    plan.fixedText = text;
    ASSERT_TRUE(clockproject::saveProject(project, {plan}).saved);

    const testsupport::LxtoolDelivery delivery =
        testsupport::sendAndCompileWithLxtool(project, folder.path(), 4662);
    ASSERT_TRUE(sendsim::deliveredAsCompiled(delivery, 4662));

    const auto areas = clockproject::imageAreas(delivery.compiled);
    ASSERT_TRUE(areas);
    const clockproject::ImageArea* sent = clockproject::findArea(*areas, kColorTextArea, 13, 4);
    ASSERT_NE(sent, nullptr);
    std::optional<NewColourTextArea> area = newArea(plan, text);
    ASSERT_TRUE(area);
    const colour_text::TextBlock expected =
        colour_text::BuildSendBlock(area->params, area->context.display, area->context);
    ASSERT_TRUE(expected.ok()) << expected.problemKey.toStdString();
    EXPECT_EQ(sent->content, QByteArray(reinterpret_cast<const char*>(expected.bytes.data()),
                                        qsizetype(expected.bytes.size())));
    // The text is among the frames: some dot is lit.
    EXPECT_TRUE(clockproject::hasInk(sent->content, colour_text::kSendBlockHeaderBytes,
                                     sent->content.size() - colour_text::kSendBlockHeaderBytes));
}

} // namespace
