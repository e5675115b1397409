#pragma once

// What the count's tests share: a count area with its fields as a test sets them, a screen to draw
// it on, a background text in the editor library's stored form, and the build's editor library
// that renders it.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"
#include "plugins/clock_common/clock_time.h"

#include <QByteArray>
#include <QRgb>
#include <QString>

namespace item_frame {
class EditorLibraryBinding;
}

namespace counttest {

// A screen 128 x 32 of `colorType`, one LED a dot, the texts' threshold at 30.
RegionDisplayInfo countScreen(int colorType, bool rgbOrderFlag = false);

// A count area at `x`, `y`, `width` x `height` without border, in the program's LED face at size
// 9, English words, all four units, carry on, counting down to `target`.
TimingItemParams countArea(int x, int y, int width, int height,
                           const clock_common::WallClockReading& target = {2030, 1, 1, 0, 0, 0});

// A one-line background text in `colour`, as the editor stores it. The item points into the
// object, which must outlive it.
class BackgroundText
{
public:
    BackgroundText(const QString& text, QRgb colour, int points = 10);
    void attachTo(TimingItemParams& item);
    const QByteArray& rtf() const { return m_rtf; }

private:
    QByteArray m_rtf;
};

// The build's editor library (lib/lumexa/LXEdit.so beside the tests' folder).
item_frame::EditorLibraryBinding& editorLibrary();

} // namespace counttest
