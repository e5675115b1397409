#include "lxedit/fonts/pixel_rendering.h"

QFont withProgramPixelRendering(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | kProgramPixelStrategy));
    font.setHintingPreference(kProgramPixelHinting);
    return font;
}
