#pragma once

// The table of entry points that the border plug-in returns from its exported GetFunctions. The
// program calls only CreateEditor; the item plug-ins call the others through the table they get.

#include <vector>

class LanguageTexts;
class QImage;
class QWidget;
struct BorderSettings;

struct BorderPluginFunctions
{
    // 0: a new hidden border editor.
    QWidget* (*CreateEditor)();
    // 1: shows `settings` in the border editor on behalf of `ownerDialog`.
    void (*LoadSettings)(QWidget* borderEditor, QWidget* ownerDialog, const LanguageTexts* language,
                         BorderSettings* settings);
    // 2: writes the border editor's state back; returns 0.
    int (*StoreSettings)(QWidget* borderEditor);
    // 3: a property of pattern `index` of `kind`.
    int (*GetPatternInfo)(int index, int kind);
    // 4: the picture of a pattern; the caller owns it.
    QImage* (*CreatePatternBitmap)(int index, int kind);
    // 5: a picture turned into bit planes; returns the byte count.
    int (*BitmapToPlanes)(QImage* bitmap, std::vector<unsigned char*>* planes);
    // 6: a buffer from the border plug-in's heap; null for size 0.
    void* (*AllocBuffer)(int size, int ignored);
};
