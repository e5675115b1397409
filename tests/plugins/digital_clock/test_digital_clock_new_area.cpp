// A digital clock area the user has just added shows all of its default content on the default
// screen: nothing of it is cut at an edge of the area the program places it in.

#include "model/area/region.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "plugin-api/item/area_kind.h"
#include "plugins/digital_clock/digital_clock_render.h"
#include "tests/plugins/item_frame/new_area_support.h"
#include "tests/support/test_support.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

int litDots(const QImage& picture)
{
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            lit += picture.pixel(x, y) != qRgb(0, 0, 0);
    }
    return lit;
}

TEST(DigitalClockNewArea, ANewClockShowsAllItsContentInTheAreaItIsGiven)
{
    const testsupport::ScopedTimeZone zone("UTC");
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(doc.AddProgram(0), nullptr);
    CRegion* area = clocktest::addAreaAsTheToolbarDoes(doc, 0, 0, kDigitalClockArea);
    ASSERT_NE(area, nullptr);
    const TimerItemParams clock = *static_cast<TimerItemParams*>(area->GetParamBlock());
    ASSERT_EQ(screen->width, 128);
    ASSERT_EQ(screen->height, 32);
    ASSERT_EQ(clock.rect.AreaW, 64);
    ASSERT_EQ(clock.rect.AreaH, 16);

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
            << "the clock is cut at " << now.hour << ":" << now.minute;
    }
}

} // namespace
