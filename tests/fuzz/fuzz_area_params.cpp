// Arbitrary bytes as the stored keys of an area, read into the parameter block of its kind as
// opening a project reads them, saved, and read and saved again. The first byte chooses the kind
// (1-12 from its low seven bits) and, with its high bit, an area whose item plug-in did not load;
// the rest is UTF-8 text, one "Key=Value" a line. What must hold besides "no crash, no hang, no
// leak":
//   - the area lies inside the screen less the program's border margin;
//   - every buffer a blob was read into comes from the plug-in's allocator and goes back to it
//     with its own allocation kind; no border pattern is read without the plug-in, and a save
//     keeps the pattern the screen image takes;
//   - what one save writes, reading and saving again writes the same (a project does not drift
//     each time it is opened and saved), and without the plug-in the stored blobs stay as they
//     were;
//   - every stored value read as blob digits writes back as three digits a byte and reads back
//     to the same bytes.

#include "model/area/params/param_range_table.h"
#include "model/area/params/region_params.h"
#include "model/tree/attribute_node.h"
#include "model/tree/blob_codec.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/region_records.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_memory_folder.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

constexpr int kKinds = 12;
constexpr int kScreenWidth = 64;
constexpr int kScreenHeight = 32;
constexpr int kBorderMargin = 2;

// The plug-in's allocator: each live buffer with the kind it was allocated as.
std::map<void*, int>& liveBuffers()
{
    static std::map<void*, int> buffers;
    return buffers;
}

void* allocBuffer(int size, int kind)
{
    void* buffer = std::malloc(std::size_t(size > 0 ? size : 1));
    liveBuffers().emplace(buffer, kind);
    return buffer;
}

void freeBuffer(void* buffer, int kind)
{
    const auto live = liveBuffers().find(buffer);
    check(live != liveBuffers().end(), "a buffer freed that the plug-in did not allocate");
    check(live->second == kind, "a buffer freed as another kind than it was allocated");
    liveBuffers().erase(live);
    std::free(buffer);
}

const ItemPluginFunctions* pluginTable()
{
    static const ItemPluginFunctions table = [] {
        ItemPluginFunctions functions{};
        functions.AllocBuffer = &allocBuffer;
        functions.FreeBuffer = &freeBuffer;
        return functions;
    }();
    return &table;
}

// "Key=Value" lines; a line without "=" or with an empty key is passed over.
AttributeNode nodeOf(int kind, const QString& text)
{
    AttributeNode node(kind, 3);
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            node.SetAttribute(line.left(equals).toString(), line.mid(equals + 1).toString());
    }
    return node;
}

void checkBlobCodec(const QString& text)
{
    const QByteArray bytes = decimalTextToBytes(text);
    const QString digits = bytesToDecimalText(bytes);
    check(digits.size() == 3 * bytes.size(), "a blob byte is not three digits");
    check(decimalTextToBytes(digits) == bytes, "blob digits do not read back");
}

void checkLoaded(const RegionParams& params, const RegionContext& context)
{
    const AreaRect rect = params.rect();
    const qint64 margin = context.nBorderWidth;
    check(qint64(rect.x) + rect.width + margin <= context.display.nScreenWidth &&
              qint64(rect.y) + rect.height + margin <= context.display.nScreenHeight,
          "the area reaches past the screen");
    for (const auto& [buffer, kind] : liveBuffers())
        check(kind >= kBufferPluginHeap && kind <= kBufferBorderPlugin, "an unknown buffer kind");
}

// The node the block is saved to: the node it was read from, as the area saves into its own.
AttributeNode savedCopy(const RegionParams& params, const AttributeNode& node,
                        const RegionParamsEnv& env)
{
    AttributeNode saved(node);
    params.save(saved, env);
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The calendar areas read their holidays from the per-user data folder.
    static const bool userFolders = [] {
        qputenv("XDG_DATA_HOME", fuzzMemoryFolder().path().toLocal8Bit());
        return true;
    }();
    (void)userFolders;
    if (size == 0)
        return 0;
    const int kind = 1 + (data[0] & 0x7F) % kKinds;
    const ItemPluginFunctions* plugin = (data[0] & 0x80) != 0 ? nullptr : pluginTable();
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const AttributeNode stored = nodeOf(kind, text);
    for (const auto& [key, value] : stored.attributes())
        checkBlobCodec(value);

    RegionContext context;
    context.nBorderWidth = kBorderMargin;
    context.display.nScreenWidth = kScreenWidth;
    context.display.nScreenHeight = kScreenHeight;
    context.display.nColorType = 2;
    ParamRangeTable ranges;
    ranges.InitParamRanges();
    const RegionParamsEnv env{context, ranges, plugin};

    const std::unique_ptr<RegionParams> first = makeRegionParams(kind);
    first->load(stored, false, env);
    checkLoaded(*first, context);
    const AreaImageFields image = first->imageFields();
    check(image.customBorderData.isEmpty() || plugin, "a border pattern read without a plug-in");
    const AttributeNode saved = savedCopy(*first, stored, env);

    const std::unique_ptr<RegionParams> second = makeRegionParams(kind);
    second->load(saved, false, env);
    checkLoaded(*second, context);
    check(second->imageFields().customBorderData == image.customBorderData,
          "the border pattern changed on its way through a save");
    const AttributeNode again = savedCopy(*second, saved, env);
    check(again.attributes() == saved.attributes(), "a saved area saves otherwise when read again");
    if (!plugin) {
        for (const QString& key : {QStringLiteral("Content"), QStringLiteral("CustomerBorderData")})
            check(saved.attributes().contains(key) == stored.attributes().contains(key) &&
                      (!stored.attributes().contains(key) ||
                       saved.attributes().at(key) == stored.attributes().at(key)),
                  "a blob was changed without its plug-in");
    }

    first->release(plugin);
    second->release(plugin);
    check(liveBuffers().empty(), "a buffer of the plug-in was not freed");
    return 0;
}
