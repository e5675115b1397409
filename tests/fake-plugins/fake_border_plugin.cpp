// A fake border plug-in for tests, built as Rimglow into the test plug-in folder. Every entry
// appends "Rimglow <entry>" to the shared call log (fake_plugin_log.h): GetFunctions,
// CreateEditor, LoadSettings, StoreSettings, GetPatternInfo, CreatePatternBitmap, BitmapToPlanes,
// AllocBuffer <size>; the border editor (a hidden top-level QWidget) logs EditorDestroyed, and the
// library logs Unloaded when it leaves memory. AllocBuffer's buffers live until then.

#include "tests/fake-plugins/fake_plugin_log.h"

#include "plugin-api/plugin_abi.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

void record(const std::string& entry)
{
    fakeplugins::record("Rimglow " + entry);
}

class FakeBorderEditor final : public QWidget
{
public:
    ~FakeBorderEditor() override { record("EditorDestroyed"); }
};

struct FakeBorderState
{
    std::vector<std::unique_ptr<unsigned char[]>> buffers;
    ~FakeBorderState() { record("Unloaded"); }
};

FakeBorderState state;

QWidget* CreateEditor()
{
    record("CreateEditor");
    return new FakeBorderEditor;
}

void LoadSettings(QWidget*, QWidget*, const LanguageTexts*, BorderSettings*)
{
    record("LoadSettings");
}

int StoreSettings(QWidget*)
{
    record("StoreSettings");
    return 0;
}

int GetPatternInfo(int, int)
{
    record("GetPatternInfo");
    return 0;
}

QImage* CreatePatternBitmap(int, int)
{
    record("CreatePatternBitmap");
    return nullptr;
}

int BitmapToPlanes(QImage*, std::vector<unsigned char>*)
{
    record("BitmapToPlanes");
    return 0;
}

void* AllocBuffer(int size, int)
{
    record("AllocBuffer " + std::to_string(size));
    if (size < 1)
        return nullptr;
    state.buffers.push_back(std::make_unique<unsigned char[]>(size));
    return state.buffers.back().get();
}

BorderPluginFunctions table = {
    &CreateEditor,        &LoadSettings,   &StoreSettings, &GetPatternInfo,
    &CreatePatternBitmap, &BitmapToPlanes, &AllocBuffer,
};

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT BorderPluginFunctions* GetFunctions()
{
    record("GetFunctions");
    return &table;
}
