#pragma once

// The table of entry points that the border plug-in returns from its exported GetFunctions, and
// the border record that its settings window edits. The program calls only CreateEditor; the item
// plug-ins call the others through the table they get. Pattern kinds and indexes are those of
// plugin-api/border/border_pattern_catalog.h, always kind first.
//
// Ownership: the border window belongs to whoever asked for it (the program's host destroys it
// before it unloads the plug-in). The border record belongs to the item editor that binds it;
// the window keeps only a pointer until another record is bound. A custom pattern block comes
// from AllocBuffer and is released with delete[] (the item plug-ins' FreeBuffer, kind 2).
//
// Custom pattern blocks have one owner, the area's record: the window never releases a block.
// When the user draws a new pattern, the window puts a new block into the bound record and the
// area keeps its old one, still readable, until the item editor copies the record back
// (copyBorderWords, on kBorderChangedMessage), which releases the area's old block. An item editor
// that drops a bound record without copying it back releases the record's block itself when it
// differs from the area's.

#include <cstdint>
#include <vector>

class LanguageTexts;
class QImage;
class QWidget;

// Messages between the border window and the item editor that shows it (numbered as in
// platform/threads/window_message.h). The window posts kBorderChangedMessage (both parameters 0) to
// its owner after each change of the bound record; the item editor sends kBorderSetLockMessage when
// it shows the window, wParam 1 when the area may not blink.
constexpr std::uint32_t kBorderChangedMessage = 0x400 + 300;
constexpr std::uint32_t kBorderSetLockMessage = 0x466B;

// The border words of an area as the border window edits them, with what it needs to know of
// the area and its screen.
struct BorderSettings
{
    std::int32_t enabled = 0;       // non-zero: the area has a magic border
    std::int32_t mode = 0;          // 0 purity, 1 motley, 2 custom, 3 tricolour
    std::int32_t speed = 0;         // position in the speed list: 0 is +9, 9 is 0, 18 is -9
    std::int32_t effect = 0;        // 0 clockwise, 1 anticlockwise, 2 blink
    std::int32_t purityIndex = 0;   // purity pattern
    std::int32_t colorIndex = 0;    // colour of a purity pattern, a position in the colour list
    std::int32_t motleyIndex = 0;   // motley pattern
    std::int32_t tricolorIndex = 0; // tricolour pattern
    std::int32_t width = 0;         // dots across the border, derived by StoreSettings
    std::int32_t length = 0;        // dots along the border, derived by StoreSettings
    void* reservedBuffer = nullptr; // left alone by the border window
    std::int32_t reservedLength = 0;
    std::uint8_t* customData = nullptr; // custom pattern bytes (border_pattern_pictures.h)
    std::int32_t customLength = 0;      // bytes
    std::int32_t areaWidth = 0;         // the bordered area, in dots
    std::int32_t areaHeight = 0;
    std::int32_t colorType = 0; // the screen's: 0 single colour, 1 two colours, 2 full colour

    bool operator==(const BorderSettings&) const = default;
};

// The record of an area's border words (ItemMagicBorder, ItemMagicBorderWidthFirst), for an item
// editor to bind.
template<class Border>
BorderSettings borderSettingsOf(const Border& border, int areaWidth, int areaHeight, int colorType)
{
    return {border.BorderType,
            border.TypeMagic,
            border.SpeedMagic,
            border.EffectMagic,
            border.IndexPurityMagic,
            border.ColorPurityMagic,
            border.IndexMotleyMagic,
            border.IndexTricolorMagic,
            border.WidthMagic,
            border.LengthMagic,
            border.reservedBuffer,
            border.BorderDataLength,
            border.CustomerBorderData,
            border.CustomerBorderDataLength,
            areaWidth,
            areaHeight,
            colorType};
}

// Copies the border words of `settings` back into an area's record. A custom pattern block that
// the area held and `settings` no longer names is released: the area owns its block.
template<class Border> void copyBorderWords(const BorderSettings& settings, Border& border)
{
    if (border.CustomerBorderData != settings.customData)
        delete[] border.CustomerBorderData;
    border.BorderType = settings.enabled;
    border.TypeMagic = settings.mode;
    border.SpeedMagic = settings.speed;
    border.EffectMagic = settings.effect;
    border.IndexPurityMagic = settings.purityIndex;
    border.ColorPurityMagic = settings.colorIndex;
    border.IndexMotleyMagic = settings.motleyIndex;
    border.IndexTricolorMagic = settings.tricolorIndex;
    border.WidthMagic = settings.width;
    border.LengthMagic = settings.length;
    border.reservedBuffer = settings.reservedBuffer;
    border.BorderDataLength = settings.reservedLength;
    border.CustomerBorderData = settings.customData;
    border.CustomerBorderDataLength = settings.customLength;
}

struct BorderPluginFunctions
{
    // 0: a new hidden border window without a parent.
    QWidget* (*CreateEditor)();
    // 1: binds `settings` to the border window and shows it in the window's controls; the window
    // tells `ownerDialog` of each change and reads its texts from `language`.
    void (*LoadSettings)(QWidget* borderEditor, QWidget* ownerDialog, const LanguageTexts* language,
                         BorderSettings* settings);
    // 2: writes the border window's state into the bound record, width and length included;
    // returns 0.
    int (*StoreSettings)(QWidget* borderEditor);
    // 3: the width of a pattern, which the item editors show beside it; 0 for a pattern that does
    // not exist.
    int (*GetPatternInfo)(int kind, int index);
    // 4: the picture of a pattern, which the caller owns; null when it cannot be made. A kind
    // other than purity or motley stands for tricolour.
    QImage* (*CreatePatternBitmap)(int kind, int index);
    // 5: replaces the contents of `planes` with the red, green and blue planes of `bitmap` and
    // deletes `bitmap`; returns the byte count (0 for a null picture).
    int (*BitmapToPlanes)(QImage* bitmap, std::vector<unsigned char>* planes);
    // 6: a new zeroed block of `size` bytes, released with delete[]; null for a size below 1 or
    // when there is no memory for it.
    void* (*AllocBuffer)(int size, int ignored);
};
