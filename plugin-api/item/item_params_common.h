#pragma once

// The parts that the parameter blocks of the item kinds share. A parameter block is the plain
// record of one area that the program owns and hands by pointer to its kind's item plug-in, which
// edits, renders and encodes it. Both sides are built against these headers; the plug-in
// fingerprint carries the size of every block (plugin_abi.h).
//
// The fields that mirror a key of the area's node carry the key's name. Every field is zero
// until the area's loader sets the kind's defaults.

#include <cstdint>

// Who allocates a buffer that a block points to, and so who frees it: the kind's item plug-in,
// through AllocBuffer and FreeBuffer with the same kind.
enum ItemBufferKind : int {
    kBufferPluginHeap = 0,    // the item plug-in's own heap
    kBufferEditorLibrary = 1, // the embedded text editor library of the plug-in
    kBufferBorderPlugin = 2,  // the border plug-in's allocator
};

// The area's own magic border, in the order most blocks keep it.
struct ItemMagicBorder
{
    std::int32_t BorderType = 0; // 0 none; non-zero: the area draws a magic border
    std::int32_t TypeMagic = 0;  // 0 pure colour, 1 motley, 2 custom pattern, 3 tricolour
    std::int32_t SpeedMagic = 0;
    std::int32_t EffectMagic = 0;
    std::int32_t IndexPurityMagic = 0;
    std::int32_t ColorPurityMagic = 0; // one of seven colours, 0..6
    std::int32_t IndexMotleyMagic = 0;
    std::int32_t IndexTricolorMagic = 0;
    std::int32_t WidthMagic = 0; // LED dots
    std::int32_t LengthMagic = 0;
    void* reservedBuffer = nullptr; // never set by the program
    std::int32_t BorderDataLength = 0;
    // The custom pattern (TypeMagic 2), from AllocBuffer kind kBufferBorderPlugin.
    std::uint8_t* CustomerBorderData = nullptr;
    std::int32_t CustomerBorderDataLength = 0; // bytes
};

// The same fields with the width and the length before the tricolour index, as the analog clock
// and count blocks keep them.
struct ItemMagicBorderWidthFirst
{
    std::int32_t BorderType = 0;
    std::int32_t TypeMagic = 0;
    std::int32_t SpeedMagic = 0;
    std::int32_t EffectMagic = 0;
    std::int32_t IndexPurityMagic = 0;
    std::int32_t ColorPurityMagic = 0;
    std::int32_t IndexMotleyMagic = 0;
    std::int32_t WidthMagic = 0;
    std::int32_t LengthMagic = 0;
    std::int32_t IndexTricolorMagic = 0;
    void* reservedBuffer = nullptr;
    std::int32_t BorderDataLength = 0;
    std::uint8_t* CustomerBorderData = nullptr;
    std::int32_t CustomerBorderDataLength = 0;
};

// The area's rectangle in LED dots from the screen's top-left corner.
struct ItemRect
{
    std::int32_t PointX = 0;
    std::int32_t PointY = 0;
    std::int32_t AreaW = 0;
    std::int32_t AreaH = 0;
};

// The image background behind the item, sent with the area's content.
struct ItemBackground
{
    std::int32_t useBG = 0;
    std::uint8_t bgEffectIndex = 0;
    std::uint8_t bgImgIndex = 0;
    std::uint8_t bgImgColorIndex = 0;
    std::uint8_t bgSpeedIndex = 0;
    std::uint8_t bgImgCount = 0;
};

// The file path that the Excel and Flash blocks begin with: at most 259 characters and a
// terminating zero.
constexpr int kItemPathLength = 260;
