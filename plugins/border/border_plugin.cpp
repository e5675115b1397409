// The border plug-in's export: the one table of its seven entries and the fingerprint of the
// records it was built against. Every entry works on the window it is given, so several border
// windows may live at once (the program's and the Flash editor's own). Each window opens the
// program's custom border editor, which the plug-in shares (controls/). No exception leaves an
// entry: a call that runs out of memory gives what a failed call gives.

#include "controls/borders/custom_border_dialog.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/border/border_page.h"
#include "plugins/border/border_render.h"

#include <exception>

namespace {

CDialogBorder* borderWindow(QWidget* window)
{
    return dynamic_cast<CDialogBorder*>(window);
}

template<class Result, class Call> Result guarded(Result failed, Call call)
{
    try {
        return call();
    } catch (const std::exception&) {
        return failed;
    }
}

QWidget* CreateEditor()
{
    return guarded<QWidget*>(nullptr, [] {
        auto* window = new CDialogBorder;
        window->setCustomPatternEditor(&RunCustomBorderEditor);
        window->hide();
        return window;
    });
}

void LoadSettings(QWidget* borderEditor, QWidget* ownerDialog, const LanguageTexts* language,
                  BorderSettings* settings)
{
    if (CDialogBorder* window = borderWindow(borderEditor))
        window->LoadSettings(ownerDialog, language, settings);
}

int StoreSettings(QWidget* borderEditor)
{
    if (CDialogBorder* window = borderWindow(borderEditor))
        window->StoreSettings();
    return 0;
}

QImage* CreatePatternBitmap(int kind, int index)
{
    return guarded<QImage*>(nullptr, [=] { return border::CreatePatternBitmap(kind, index); });
}

int BitmapToPlanes(QImage* bitmap, std::vector<unsigned char>* planes)
{
    return guarded(0, [=] { return border::BitmapToPlanes(bitmap, planes); });
}

BorderPluginFunctions table = {
    &CreateEditor,        &LoadSettings,   &StoreSettings,       &border::GetPatternInfo,
    &CreatePatternBitmap, &BitmapToPlanes, &border::AllocBuffer,
};

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT BorderPluginFunctions* GetFunctions()
{
    return &table;
}
