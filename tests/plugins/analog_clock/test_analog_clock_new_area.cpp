// An analog clock area the user has just added shows its default content apart on the default
// screen: a date or week day it shows stands inside the face and clear of the dial and of each
// other.

#include "model/area/region.h"
#include "model/project/project_document.h"
#include "plugin-api/item/area_kind.h"
#include "plugins/analog_clock/analog_clock_layout.h"
#include "tests/plugins/item_frame/new_area_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(AnalogClockNewArea, ANewClocksTextsStandInsideTheFaceClearOfTheDial)
{
    const testsupport::ScopedTimeZone zone("UTC");
    CProjectDocument doc;
    ASSERT_NE(doc.AddScreen(), nullptr);
    ASSERT_NE(doc.AddProgram(0), nullptr);
    CRegion* area = clocktest::addAreaAsTheToolbarDoes(doc, 0, 0, kAnalogClockArea);
    ASSERT_NE(area, nullptr);
    const DialItemParams& clock = *static_cast<DialItemParams*>(area->GetParamBlock());

    const analog_clock::DialLayout layout =
        analog_clock::LayoutDial(clock, clock_common::WallClockReading{2025, 12, 31, 23, 58, 58});
    const analog_clock::FaceGeometry& face = layout.face;
    ASSERT_GT(face.radius, 0);
    const QRect faceRect(0, 0, face.width, face.height);
    const QRect dialRect(face.cx - face.radius, face.cy - face.radius, 2 * face.radius + 1,
                         2 * face.radius + 1);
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

} // namespace
