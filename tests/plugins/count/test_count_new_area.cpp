// A count area the user has just added counts down to a moment ahead, and shows all of its
// default content: nothing of it is cut at an edge of any area the program places a new count in
// on the default screen, down to the smallest it gives one.

#include "model/area/region.h"
#include "model/project/project_document.h"
#include "plugin-api/item/area_kind.h"
#include "plugins/count/count_parts.h"
#include "plugins/count/count_render.h"
#include "tests/plugins/count/count_area_support.h"
#include "tests/plugins/item_frame/new_area_support.h"
#include "tests/support/test_support.h"

#include <QDateTime>

#include <bit>

#include <gtest/gtest.h>

namespace {

int ink(const count::CountPlanes& planes)
{
    int lit = 0;
    for (const std::uint8_t byte : planes.planes)
        lit += std::popcount(byte);
    return lit;
}

TEST(CountNewArea, ANewCountDownCountsToAMomentAheadAndShowsAllOfIt)
{
    const testsupport::ScopedTimeZone zone("UTC");
    const qint64 added = QDateTime::currentSecsSinceEpoch();
    CProjectDocument doc;
    const std::vector<CRegion*> areas = clocktest::addAreasUntilTheScreenIsFull(doc, kCountArea);
    ASSERT_GE(areas.size(), 3u);
    RegionDisplayInfo display = counttest::countScreen(0);
    display.nScreenWidth = 1024;
    display.nScreenHeight = 256;
    for (CRegion* area : areas) {
        const TimingItemParams item = *static_cast<TimingItemParams*>(area->GetParamBlock());
        ASSERT_EQ(item.TimingMode_timing, count::kCountDown);
        const std::optional<qint64> target = count::CountTargetSeconds(item);
        ASSERT_TRUE(target);
        EXPECT_GE(*target - added, 12 * 3600) << "the count is over too soon";
        TimingItemParams roomy = item;
        roomy.rect = {0, 0, 1024, 256};
        // The count as it starts, in its widest moments and as it ends.
        for (const qint64 left : {*target - added, qint64(86399), qint64(36000), qint64(1)}) {
            const qint64 now = *target - left;
            const int whole = ink(count::RenderCountPlanes(roomy, display, now, true, nullptr));
            ASSERT_GT(whole, 0);
            const int shown = ink(count::RenderCountPlanes(item, display, now, true, nullptr));
            EXPECT_EQ(shown, whole) << "a " << item.rect.AreaW << " x " << item.rect.AreaH
                                    << " count is cut " << left << " s before its end";
        }
        // As it starts it shows more than the zero count of its end.
        TimingItemParams over = roomy;
        over.TimingMode_timing = 9;
        EXPECT_NE(count::RenderCountPlanes(roomy, display, added, true, nullptr).planes,
                  count::RenderCountPlanes(over, display, added, true, nullptr).planes);
    }
}

} // namespace
