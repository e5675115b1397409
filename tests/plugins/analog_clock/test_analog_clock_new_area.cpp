// An analog clock area the user has just added shows its default content whole and apart in any
// area the program places a new one in on the default screen, down to the smallest it gives one:
// a dial inside the face, large enough that the hour hand stands clearly shorter than the minute
// hand, and a date or week day it shows inside the face, clear of the dial and of each other.

#include "model/area/region.h"
#include "model/project/project_document.h"
#include "plugin-api/item/area_kind.h"
#include "plugins/analog_clock/analog_clock_layout.h"
#include "tests/plugins/item_frame/new_area_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double handLength(const analog_clock::DialLayout& layout, int hand)
{
    const QPoint from =
        layout.hands[std::size_t(hand)].tip - QPoint(layout.face.cx, layout.face.cy);
    return std::hypot(from.x(), from.y());
}

TEST(AnalogClockNewArea, ANewClockShowsItsDialHandsAndTextsApart)
{
    const testsupport::ScopedTimeZone zone("UTC");
    CProjectDocument doc;
    const std::vector<CRegion*> areas =
        clocktest::addAreasUntilTheScreenIsFull(doc, kAnalogClockArea);
    ASSERT_GE(areas.size(), 2u);
    for (CRegion* area : areas) {
        const DialItemParams& clock = *static_cast<DialItemParams*>(area->GetParamBlock());
        SCOPED_TRACE(std::to_string(clock.rect.AreaW) + " x " + std::to_string(clock.rect.AreaH));
        // Ten past ten: the hands stand apart.
        const analog_clock::DialLayout layout = analog_clock::LayoutDial(
            clock, clock_common::WallClockReading{2025, 12, 31, 10, 10, 40});
        const analog_clock::FaceGeometry& face = layout.face;
        const QRect faceRect(0, 0, face.width, face.height);
        const QRect dialRect(face.cx - face.radius, face.cy - face.radius, 2 * face.radius + 1,
                             2 * face.radius + 1);
        EXPECT_TRUE(faceRect.contains(dialRect));
        // Hands a few dots apart in length read as hands, not as one blob.
        EXPECT_GE(face.radius, 12);
        EXPECT_GE(handLength(layout, analog_clock::kMinuteHand) -
                      handLength(layout, analog_clock::kHourHand),
                  3.0);
        std::vector<QRect> shown;
        for (const analog_clock::DialText* text : {&layout.date, &layout.week}) {
            if (!text->shown)
                continue;
            EXPECT_TRUE(faceRect.contains(text->rect)) << text->text.toStdString();
            EXPECT_FALSE(dialRect.intersects(text->rect)) << text->text.toStdString();
            for (const QRect& other : shown)
                EXPECT_FALSE(other.intersects(text->rect)) << text->text.toStdString();
            shown.push_back(text->rect);
        }
    }
}

} // namespace
