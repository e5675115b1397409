// The benchmark's own stand-in for the outside sheet plug-in (file name LXExcel, item type 8),
// built only with the benchmarks: every sheet area sends a fixed block of bytes, so that a
// project of sheet areas compiles to an image of a known size in the program and in lxtool alike,
// without the item plug-ins that are not built yet. It has no editor and plays nothing.

#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/plugin_abi.h"

#include <QByteArray>

namespace {

// What one sheet area sends: 250 blocks of a transfer.
constexpr int kAreaBytes = 250000;

ItemSendData* buildSendData(void*, RegionDisplayInfo*, RegionContext*, int)
{
    static QByteArray bytes = [] {
        QByteArray pattern(kAreaBytes, Qt::Uninitialized);
        for (int i = 0; i < kAreaBytes; ++i)
            pattern[i] = char((i * 131 + 7) % 251);
        return pattern;
    }();
    static ItemSendData data{reinterpret_cast<std::uint8_t*>(bytes.data()), kAreaBytes, 0};
    return &data;
}

void freeBuffer(void* buffer, int kind)
{
    if (kind == 0)
        delete[] static_cast<char*>(buffer);
}

void* allocBuffer(int size, int kind)
{
    return kind == 0 && size > 0 ? new char[size]() : nullptr;
}

ItemPluginFunctions table = [] {
    ItemPluginFunctions functions{};
    functions.CreateEditor = [](QWidget*, QWidget*) -> QWidget* { return nullptr; };
    functions.LoadItem = [](void*, RegionDisplayInfo*, RegionContext*, int) {};
    functions.DestroyEditor = [] { return -1; };
    functions.StoreItem = [] { return 0; };
    functions.BuildSendData = &buildSendData;
    functions.Reserved5 = [] {};
    functions.Reserved6 = [](int) {};
    functions.Reserved7 = [](int) {};
    functions.FreeBuffer = &freeBuffer;
    functions.AllocBuffer = &allocBuffer;
    functions.BuildFrameData = [](FrameDataResult* out, void*, RegionDisplayInfo*, RegionContext*) {
        return out;
    };
    functions.StartFrameThread = [](FrameTarget*, FrameDataResult*, WorkerThread**) { return 1; };
    functions.RenderPreview = [](int, int* length, void*, RegionDisplayInfo*,
                                 RegionContext*) -> const std::uint8_t* {
        *length = 0;
        return nullptr;
    };
    functions.Reserved13 = [](int) { return 1; };
    functions.Reserved14 = [](int) { return 1; };
    functions.Reserved15 = [](int) { return 1; };
    functions.Reserved16 = [](int) { return 1; };
    functions.PreTranslateMessage = [](PluginMessage*) { return 0; };
    functions.SetBorderPlugin = [](BorderPluginFunctions*, QWidget*) {};
    return functions;
}();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
