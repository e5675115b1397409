#pragma once

// The two records of an area that every item plug-in call receives beside the parameter block:
// what the plug-in needs to know of the screen (display) and of the area's program (context).
// The area fills them from its screen and program; the plug-ins only read them.

#include <cstdint>

class LanguageTexts;

struct RegionDisplayInfo
{
    std::int32_t nScreenWidth = 0;  // LED dots
    std::int32_t nScreenHeight = 0; // LED dots
    std::int32_t nZoom = 3;         // view pixels per LED dot, 1..3
    std::int32_t nFixed20 = 20;
    std::int32_t nColorType = 0; // 0 one colour, 1 two colours, 2 full colour
    const LanguageTexts* pLanguageTable = nullptr; // the program's texts, to look keys up in
    // Copies of the application settings of these names, taken when the area is made.
    std::int32_t nTextScan = 0;
    std::int32_t nImageScan = 0;
    std::int32_t nTextColorIndex = 0;
    std::int32_t nImageColorIndex = 0;
    std::int32_t nTextProcess = 0;
    std::int32_t bSwapBG = 0;
    std::int32_t m_ScreenType = 0; // non-zero: a cross-shaped screen, area rectangles are locked
    std::int32_t m_bUseBG = 0;     // non-zero: an image background is allowed
};

struct RegionContext
{
    // The margin in LED dots that areas keep from every screen edge: the program's magic-border
    // width.
    std::int32_t nBorderWidth = 0;
    // 1 when the program holds a single area that fills the screen less that margin.
    std::int32_t nProgramFlag = 0;
    RegionDisplayInfo display;
};
