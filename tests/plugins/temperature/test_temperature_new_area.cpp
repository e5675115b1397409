// A temperature area the user has just added shows its whole sample reading and unit sign in any
// area the program places a new one in on the default screen, down to the smallest it gives one.

#include "model/area/region.h"
#include "model/project/project_document.h"
#include "plugin-api/item/area_kind.h"
#include "plugins/temperature/temperature_render.h"
#include "tests/plugins/item_frame/new_area_support.h"
#include "tests/plugins/temperature/temperature_item_support.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using clocktest::litDots;

TEST(TemperatureNewArea, ANewTemperatureShowsItsWholeReading)
{
    CProjectDocument doc;
    const std::vector<CRegion*> areas =
        clocktest::addAreasUntilTheScreenIsFull(doc, kTemperatureArea);
    ASSERT_EQ(areas.size(), 2u) << "the one a program holds, and the smallest";
    RegionDisplayInfo display = temperaturetest::screenOf(0);
    display.nScreenWidth = 512;
    display.nScreenHeight = 128;
    for (CRegion* area : areas) {
        const TempItemParams item = *static_cast<TempItemParams*>(area->GetParamBlock());
        // The widest readings: the largest correction either way, in both units.
        for (const int correction : {-20, 20}) {
            for (const int fahrenheit : {0, 1}) {
                TempItemParams shown = item;
                shown.TemperatureCorrection = correction;
                shown.UnitType = fahrenheit;
                TempItemParams roomy = shown;
                roomy.rect = {0, 0, 512, 128};
                const int whole = litDots(temperature::DrawPreviewImage(roomy, display, nullptr));
                ASSERT_GT(whole, 0);
                EXPECT_EQ(litDots(temperature::DrawPreviewImage(shown, display, nullptr)), whole)
                    << "a " << item.rect.AreaW << " x " << item.rect.AreaH
                    << " temperature is cut at " << correction;
            }
        }
    }
}

} // namespace
