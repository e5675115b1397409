#pragma once

// The fallback faces that draw what the program's LED faces lack (glyph_sources.h): the files
// Debian's fonts-wqy-microhei and fonts-dejavu-core install, and the families they hold. The font
// loader adds them to the font database beside the program's own files (private_fonts.h).

inline constexpr const char* kFallbackFaceFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline constexpr const char* kFallbackFamily = "WenQuanYi Micro Hei";
inline constexpr const char* kSecondFallbackFaceFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kSecondFallbackFamily = "DejaVu Sans";
