#pragma once

// Projects of analog clocks made with the project model and saved, for tests that run lxtool and
// the simulator on them, and the clock's send data found in a compiled screen image.

#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_clock.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace analogclocktest {

// One area to place: its kind, rectangle in LED dots and, for an analog clock, its settings.
struct AreaPlan
{
    int kind = kAnalogClockArea;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::function<void(DialItemParams&)> setClock;
    // A program shows at most eight areas with content, so a project of every kind needs two.
    int program = 0;
};

// The analog clocks as saved, in area order.
struct SavedProject
{
    bool saved = false;
    std::vector<DialItemParams> clocks;
};

// Five analog clocks on a screen of 256 x 64 dots: style 0 with minute and hour discs and no
// texts; style 6 (Roman numerals, ticks, rim, both texts) in a border; style 0 on a face of
// 64 x 32 dots whose wide hands meet the axes; style 0 in a border with texts of no format; a
// face of 12 x 4 dots, too low to send planes, whose hour discs leave no radius.
std::vector<AreaPlan> sampleClockPlans();

// Whether the face the controller receives draws no text (style 0: the controller draws the
// date and week itself), so that the drawing rules alone give its pixels.
bool sendFaceFontFree(const DialItemParams& clock);

// Saves a screen of 256 x 64 dots in full colour with one program holding `areas` to `path`.
SavedProject saveProject(const QString& path, const std::vector<AreaPlan>& areas);

// Where `headerThenPlanes` starts in `image`; -1 when it is not there exactly once.
int findOnce(const QByteArray& image, const QByteArray& headerThenPlanes);

} // namespace analogclocktest
