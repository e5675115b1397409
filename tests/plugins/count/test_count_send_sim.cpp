// Count areas in a whole screen: the screen reaches a simulated controller on loopback exactly as
// lxtool compiles it, and each count's block in it is the count's own send data, its background
// text rendered by the editor library the plug-in binds in the tool.

#include "plugins/count/count_render.h"
#include "tests/comm/sim_support.h"
#include "tests/plugins/calendar/clock_project_support.h"
#include "tests/plugins/common/item_send_sim_fixture.h"
#include "tests/plugins/count/count_area_support.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CountSendSim, TheControllerReceivesTheCountsAsLxtoolCompilesThem)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("counts.lx3"));
    counttest::BackgroundText text(QStringLiteral("END"), qRgb(0, 255, 0));
    const auto countFace = [](TimingItemParams& count) {
        count.strFont_timing = QStringLiteral("LX_Font");
        count.FontSize_timing = 9;
    };
    // A background text inside a border of 2, moved into the area.
    const auto textCount = [&](TimingItemParams& count) {
        countFace(count);
        count.border.BorderType = 1;
        count.border.WidthMagic = 2;
        count.BackX_timing = 3;
        count.UnitClr_timing = 1;
        count.FontClr_timing = 6;
    };
    // Counting up with colons, no text, a target years ahead.
    const auto colonCount = [&](TimingItemParams& count) {
        countFace(count);
        count.Language_Tinming = 13;
        count.TimingMode_timing = 1;
        count.Show_Mode_Tinming = 7;
        count.nYear = 2031;
        count.nMonth = 2;
        count.nDay = 3;
    };
    std::vector<clockproject::AreaPlan> plans = {{kCountArea, 13, 4, 96, 28, textCount},
                                                 {kCountArea, 120, 0, 64, 16, colonCount}};
    plans.front().fixedText = text.rtf();
    const clockproject::SavedProject saved = clockproject::saveProject(project, plans);
    ASSERT_TRUE(saved.saved);
    ASSERT_EQ(saved.areas.size(), plans.size());

    const testsupport::LxtoolDelivery delivery =
        testsupport::sendAndCompileWithLxtool(project, folder.path(), 4661);
    ASSERT_TRUE(sendsim::deliveredAsCompiled(delivery, 4661));

    const auto areas = clockproject::imageAreas(delivery.compiled);
    ASSERT_TRUE(areas);
    RegionDisplayInfo display = counttest::countScreen(2);
    display.nScreenWidth = 256;
    display.nScreenHeight = 64;
    for (const clockproject::SavedArea& area : saved.areas) {
        TimingItemParams count = area.count;
        if (!area.fixedText.isEmpty())
            text.attachTo(count);
        const int border = count::CountBorderWidth(count);
        const clockproject::ImageArea* sent = clockproject::findArea(
            *areas, kCountArea, count.rect.PointX + border, count.rect.PointY + border);
        ASSERT_NE(sent, nullptr) << count.rect.PointX;
        EXPECT_EQ(sent->content,
                  count::BuildCountSendData(count, display, &counttest::editorLibrary()))
            << count.rect.PointX;
    }
    // The first count's background text is among its bytes.
    EXPECT_GT(
        clockproject::bigEndian32(clockproject::findArea(*areas, kCountArea, 15, 6)->content, 27),
        40u);
}

} // namespace
