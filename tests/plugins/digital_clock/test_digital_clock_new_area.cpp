// A digital clock area the user has just added shows all of its default content: nothing of it is
// cut at an edge of any area the program places a new clock in on the default screen, down to the
// smallest it gives one.

#include "model/area/region.h"
#include "model/project/project_document.h"
#include "plugin-api/item/area_kind.h"
#include "plugins/digital_clock/digital_clock_render.h"
#include "tests/plugins/item_frame/new_area_support.h"
#include "tests/support/test_support.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using clocktest::litDots;

TEST(DigitalClockNewArea, ANewClockShowsAllItsContentInEveryAreaItIsGiven)
{
    const testsupport::ScopedTimeZone zone("UTC");
    CProjectDocument doc;
    const std::vector<CRegion*> areas =
        clocktest::addAreasUntilTheScreenIsFull(doc, kDigitalClockArea);
    ASSERT_GE(areas.size(), 5u);
    for (CRegion* area : areas) {
        const TimerItemParams clock = *static_cast<TimerItemParams*>(area->GetParamBlock());
        // The widest texts of the year: a Wednesday in December, late in the day.
        for (const clock_common::WallClockReading now :
             {clock_common::WallClockReading{2025, 12, 31, 23, 58, 58},
              clock_common::WallClockReading{2025, 1, 1, 0, 0, 0}}) {
            TimerItemParams roomy = clock;
            roomy.rect.AreaW = 512;
            roomy.rect.AreaH = 128;
            const int whole = litDots(digital_clock::DrawClockPicture(roomy, now, false));
            ASSERT_GT(whole, 0);
            EXPECT_EQ(litDots(digital_clock::DrawClockPicture(clock, now, false)), whole)
                << "a " << clock.rect.AreaW << " x " << clock.rect.AreaH << " clock is cut at "
                << now.hour << ":" << now.minute;
        }
    }
}

} // namespace
