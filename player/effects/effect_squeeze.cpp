// Effects 36-39: the picture squeezed to fewer rows. 36 unrolls it downwards from the top, 37
// upwards from the bottom, 38 unfolds it from the middle, 39 turns it over: upside down it
// unfolds, folds up again, and unfolds upright. Display rows outside the squeezed picture keep
// what they show.

#include "player/effects/effect_drawing_parts.h"
#include "player/effects/effect_steps.h"

namespace effect {

namespace {

struct Squeeze
{
    int rows = 0;          // the squeezed height n
    bool bottomUp = false; // source rows walked from the bottom (upside down for 39)
    int start = 0;         // the display row of the first taken row
    int direction = 1;     // +1 writes downwards, -1 upwards
};

// Source row i of the walk is taken when floor((i+1) n / H) > floor(i n / H), so n rows are
// chosen evenly.
void drawSqueezed(const Squeeze& squeeze, AreaPlanes& display, const AreaPlanes& source)
{
    const long long h = display.height();
    const long long n = squeeze.rows;
    int written = 0;
    for (long long i = 0; i < h && n > 0; ++i) {
        if ((i + 1) * n / h <= i * n / h)
            continue;
        const int sourceRow = squeeze.bottomUp ? int(h - 1 - i) : int(i);
        display.copyRow(squeeze.start + squeeze.direction * written, source, sourceRow);
        ++written;
    }
}

// 38 at step s: 2s+1 rows (H odd) or 2s+2 (H even) about the middle.
Squeeze unfolded(int s, int h, bool upsideDown)
{
    return {2 * s + 1 + evenOne(h), upsideDown, h / 2 - s - evenOne(h), 1};
}

void drawTurnOver(int s, AreaPlanes& display, const AreaPlanes& source)
{
    const int h = display.height();
    const int half = (h + 1) / 2;
    const int upright = h + h % 2;
    if (s < half) {
        drawSqueezed(unfolded(s, h, true), display, source);
    } else if (s < upright) {
        const int folded = s - half;
        drawSqueezed({h - 2 * folded, true, folded, 1}, display, source);
        if (s > half) {
            display.clearRow(folded - 1);
            display.clearRow(h - folded);
        }
    } else {
        drawSqueezed(unfolded(s - upright, h, false), display, source);
    }
}

} // namespace

void drawSqueeze(int code, int step, AreaPlanes& display, const AreaPlanes& source)
{
    const int h = display.height();
    switch (code) {
    case 36:
        return drawSqueezed({step + 1, false, 0, 1}, display, source);
    case 37:
        return drawSqueezed({step + 1, true, h - 1, -1}, display, source);
    case 38:
        return drawSqueezed(unfolded(step, h, false), display, source);
    case 39:
        return drawTurnOver(step, display, source);
    }
}

} // namespace effect
