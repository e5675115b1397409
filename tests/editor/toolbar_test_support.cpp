#include "tests/editor/toolbar_test_support.h"

#include "model/area/region_plugin_host.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_colortext.h"
#include "plugin-api/item/item_plugin.h"

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

void loadItem(void*, RegionDisplayInfo*, RegionContext*, int) {}

int storeItem()
{
    toolbarEvents().append(QStringLiteral("StoreItem"));
    return 0;
}

void freeBuffer(void* buffer, int)
{
    toolbarEvents().append(QStringLiteral("FreeBuffer"));
    delete[] static_cast<std::uint8_t*>(buffer);
}

void* allocBuffer(int size, int)
{
    return size > 0 ? new std::uint8_t[size]() : nullptr;
}

// Like the real plug-ins, each build hands the area a new block, so a build that does not free
// the previous one leaks (and the sanitizer says so).
constexpr int kFrameBlockLength = 64;

FrameDataResult* buildFrameData(FrameDataResult* out, void*, RegionDisplayInfo*, RegionContext*)
{
    toolbarEvents().append(QStringLiteral("BuildFrameData"));
    out->data = new std::uint8_t[kFrameBlockLength]();
    out->length = kFrameBlockLength;
    return out;
}

// The multi-colour text plug-in's: with the page word of its block.
FrameDataResult* buildColorTextFrameData(FrameDataResult* out, void* params, RegionDisplayInfo*,
                                         RegionContext*)
{
    const int page = static_cast<ColorTextItemParams*>(params)->currentPage;
    toolbarEvents().append(u"BuildFrameData page " + QString::number(page));
    return out;
}

ItemPluginFunctions makeTable(decltype(ItemPluginFunctions::BuildFrameData) frameData)
{
    ItemPluginFunctions table{};
    table.LoadItem = &loadItem;
    table.StoreItem = &storeItem;
    table.FreeBuffer = &freeBuffer;
    table.AllocBuffer = &allocBuffer;
    table.BuildFrameData = frameData;
    return table;
}

ItemPluginFunctions itemTable = makeTable(&buildFrameData);
ItemPluginFunctions colorTextTable = makeTable(&buildColorTextFrameData);

} // namespace

QStringList& toolbarEvents()
{
    static QStringList events;
    return events;
}

void RecordingToolbarHost::RunSendOperation(int operation, bool silent)
{
    toolbarEvents().append(u"send " + QString::number(operation) + (silent ? u" silent" : u""));
}

void RecordingToolbarHost::RunExportDialog()
{
    toolbarEvents().append(QStringLiteral("export"));
}

void RecordingToolbarHost::LogNotices(const std::vector<ImageNotice>& notices)
{
    for (const ImageNotice& notice : notices)
        toolbarEvents().append(
            (QStringList{u"log"_s, notice.key} + notice.arguments.mid(0, 3)).join(u' '));
}

void RecordingToolbarHost::EnableFramePanes(bool enable)
{
    toolbarEvents().append(enable ? QStringLiteral("panes on") : QStringLiteral("panes off"));
}

TestItemPlugins::TestItemPlugins(std::set<int> types)
    : m_types(std::move(types))
{
    toolbarEvents().clear();
    SetRegionPluginHost(this);
}

TestItemPlugins::~TestItemPlugins()
{
    SetRegionPluginHost(nullptr);
}

ItemPluginFunctions* TestItemPlugins::GetPluginFunctions(int type) const
{
    if (!m_types.count(type))
        return nullptr;
    return type == ItemKindToPluginType(kColorTextArea) ? &colorTextTable : &itemTable;
}

} // namespace testsupport
