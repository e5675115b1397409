#pragma once

// The rendering rules of every font that draws program pixels: what a controller receives and
// what a preview shows. A machine's font configuration or desktop may choose hinting (none,
// slight, full, or the automatic hinter), antialiasing and the order of a screen's subpixels, and
// each of them moves pixels; a font drawn here chooses them itself, so that the same project
// lights the same LEDs whichever machine sends it.

#include <QFont>

// No hinting, which alone leaves the machine's choice of hinter without effect; no antialiasing
// and no subpixels, since a LED is lit or not.
inline constexpr QFont::HintingPreference kProgramPixelHinting = QFont::PreferNoHinting;
inline constexpr QFont::StyleStrategy kProgramPixelStrategy =
    QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias);

// `font` with the rules above; its family, size, style and other strategy flags are kept.
QFont withProgramPixelRendering(QFont font);
