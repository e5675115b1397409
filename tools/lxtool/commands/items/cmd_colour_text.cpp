// A multi-colour text area built from an RTF file and a few numbers, without a project:
// `colour-text`. The area gets a new area's defaults and the fields named on the command line
// (with the background library and type its background plays), the screen the start language and
// the display words named; the multi-colour text plug-in then builds its frame block (entry 10)
// or its send data (entry 4), which is written byte for byte.

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/editor_plugin_host.h"

#include "lxbackground/background_library_file.h"
#include "model/area/params/param_range_table.h"
#include "model/area/params/region_params.h"
#include "model/area/params/region_params_kinds.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "model/tree/attribute_node.h"
#include "platform/atomic_file.h"
#include "platform/small_file.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_colortext.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/item/param_ranges.h"
#include "plugin-api/libraries/editor_library.h"
#include "plugin-api/region_records.h"
#include "plugins/colour_text/colour_text_render.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

enum class BlockKind { Frames, Send };

struct ColourTextRequest
{
    QString rtfPath;
    QString outputPath;
    BlockKind kind = BlockKind::Frames;
    RegionDisplayInfo display;
    ItemRect rect;
    int border = 0;
    std::map<QString, std::int64_t> itemFields;
    // The item's narrow texts: the library file and the key of the type its background plays.
    QByteArray backgroundLibrary;
    QByteArray backgroundType;
};

// A field the command line may name, with the range it is held to.
struct NamedField
{
    const char* name;
    qint64 minimum;
    qint64 maximum;
};

// The fields of a multi-colour text block that --item may set, held to the program's ranges.
std::vector<NamedField> itemFieldRows()
{
    const auto row = [](const char* field, const char* rangeName) {
        const ParamRange range = fieldRangeOf(rangeName);
        // Rows without an upper limit hold any 32-bit pattern.
        const qint64 maximum = range.max == -1 ? 0xFFFFFFFFLL : qint64(range.max);
        return NamedField{field, range.min, maximum};
    };
    return {row("Effect", "CW_Effect"),
            row("Pages", "CW_Pages"),
            row("Speed", "CW_Speed"),
            row("Delay", "CW_Delay"),
            row("EnablePlayTimes", "Bool"),
            row("PlayTimes", "CW_PlayTimes"),
            row("Hollow", "Bool"),
            row("Stroke", "Bool"),
            row("StrokeColor", "StrokeColor"),
            row("BackgroundColor", "Bool"),
            row("indexBackgroundColor", "CW_indexBackgroundColor"),
            row("BackgroundColorFilter", "CW_BackgroundColorFilter")};
}

const std::vector<NamedField> kDisplayFields = {
    {"nTextScan", 1, 255}, {"nTextProcess", 0, 1}, {"bSwapBG", 0, 1}, {"nZoom", 1, 3}};

std::optional<qint64> parseNumber(const QString& text, qint64 minimum, qint64 maximum)
{
    bool ok = false;
    const qint64 value = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)
                             ? text.mid(2).toLongLong(&ok, 16)
                             : text.toLongLong(&ok, 10);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

// "a,b,c" as numbers held to one range each; nullopt (with a message) when it is not.
std::optional<std::vector<qint64>> parseList(const QString& option, const QString& text,
                                             const std::vector<ParamRange>& ranges)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != qsizetype(ranges.size())) {
        lxtool::err() << "lxtool: --" << option << " takes " << ranges.size() << " numbers"
                      << Qt::endl;
        return std::nullopt;
    }
    std::vector<qint64> values;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const ParamRange& range = ranges[std::size_t(i)];
        const std::optional<qint64> value = parseNumber(parts[i], range.min, range.max);
        if (!value) {
            lxtool::err() << "lxtool: --" << option << ": " << parts[i] << " is not a number in "
                          << range.min << ".." << range.max << Qt::endl;
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

// "NAME=V,..." of the fields `rows` name; nullopt (with a message) for another name or a value
// out of its range.
std::optional<std::map<QString, std::int64_t>>
parseAssignments(const QString& option, const QString& text, const std::vector<NamedField>& rows)
{
    std::map<QString, std::int64_t> values;
    if (text.isEmpty())
        return values;
    for (const QString& assignment : text.split(u',')) {
        const qsizetype equals = assignment.indexOf(u'=');
        const QString name = assignment.left(equals);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const NamedField& field) {
            return name == QLatin1String(field.name);
        });
        if (equals < 0 || row == rows.end()) {
            lxtool::err() << "lxtool: --" << option << ": no field " << name << Qt::endl;
            return std::nullopt;
        }
        const std::optional<qint64> value =
            parseNumber(assignment.mid(equals + 1), row->minimum, row->maximum);
        if (!value) {
            lxtool::err() << "lxtool: --" << option << ": " << name << " takes " << row->minimum
                          << ".." << row->maximum << Qt::endl;
            return std::nullopt;
        }
        values[name] = *value;
    }
    return values;
}

bool applyScreen(ColourTextRequest& request, const QString& text)
{
    const auto values = parseList(QStringLiteral("screen"), text, {{1, 65535}, {1, 65535}, {0, 2}});
    if (!values)
        return false;
    request.display.nScreenWidth = int((*values)[0]);
    request.display.nScreenHeight = int((*values)[1]);
    request.display.nColorType = int((*values)[2]);
    return true;
}

bool applyArea(ColourTextRequest& request, const QString& text)
{
    const auto values = parseList(QStringLiteral("area"), text,
                                  {fieldRangeOf("X"), fieldRangeOf("Y"), fieldRangeOf("Width"),
                                   fieldRangeOf("Height"), fieldRangeOf("WidthMagic")});
    if (!values)
        return false;
    request.rect = {int((*values)[0]), int((*values)[1]), int((*values)[2]), int((*values)[3])};
    request.border = int((*values)[4]);
    return true;
}

bool applyDisplay(ColourTextRequest& request, const QString& text)
{
    const auto values = parseAssignments(QStringLiteral("display"), text, kDisplayFields);
    if (!values)
        return false;
    const auto valueOr = [&](const char* name, int fallback) {
        const auto found = values->find(QLatin1String(name));
        return found == values->end() ? fallback : int(found->second);
    };
    request.display.nTextScan = valueOr("nTextScan", 30);
    request.display.nImageScan = 127;
    request.display.nTextProcess = valueOr("nTextProcess", 0);
    request.display.bSwapBG = valueOr("bSwapBG", 0);
    request.display.nZoom = valueOr("nZoom", 1);
    return true;
}

std::optional<ColourTextRequest> parseRequest(QStringList arguments)
{
    const std::optional<QString> output = lxtool::takeOutputPath(arguments);
    const auto parsed = lxtool::parseArguments(
        arguments, {QStringLiteral("screen"), QStringLiteral("area"), QStringLiteral("item"),
                    QStringLiteral("display"), QStringLiteral("data"),
                    QStringLiteral("background-library"), QStringLiteral("background-type")});
    if (!output || !parsed || parsed->positional.size() != 1)
        return std::nullopt;
    const QString data = parsed->options.value(QStringLiteral("data"));
    if (data != QLatin1String("frames") && data != QLatin1String("send")) {
        lxtool::err() << "lxtool: --data takes frames or send" << Qt::endl;
        return std::nullopt;
    }
    for (const char* required : {"screen", "area"}) {
        if (!parsed->options.contains(QLatin1String(required))) {
            lxtool::err() << "lxtool: --" << required << " is required" << Qt::endl;
            return std::nullopt;
        }
    }
    ColourTextRequest request;
    request.rtfPath = parsed->positional.first();
    request.outputPath = *output;
    request.kind = data == QLatin1String("frames") ? BlockKind::Frames : BlockKind::Send;
    const auto item = parseAssignments(
        QStringLiteral("item"), parsed->options.value(QStringLiteral("item")), itemFieldRows());
    if (!item || !applyScreen(request, parsed->options.value(QStringLiteral("screen"))) ||
        !applyArea(request, parsed->options.value(QStringLiteral("area"))) ||
        !applyDisplay(request, parsed->options.value(QStringLiteral("display"))))
        return std::nullopt;
    request.itemFields = *item;
    // Paths are the file system's bytes, as the program stores them.
    request.backgroundLibrary =
        QFile::encodeName(parsed->options.value(QStringLiteral("background-library")));
    request.backgroundType = parsed->options.value(QStringLiteral("background-type")).toUtf8();
    return request;
}

// A new area's block, as the program makes one on a screen without a program border.
ColorTextItemParams newAreaDefaults(const RegionContext& context)
{
    ParamRangeTable ranges;
    ranges.InitParamRanges();
    const std::unique_ptr<RegionParams> params = makeColorTextRegionParams();
    params->load(AttributeNode(kColorTextArea, 3), true, RegionParamsEnv{context, ranges, nullptr});
    return *static_cast<const ColorTextItemParams*>(params->block());
}

void applyItemFields(ColorTextItemParams& item, const std::map<QString, std::int64_t>& fields)
{
    const std::map<QString, std::int32_t ColorTextItemParams::*> members = {
        {QStringLiteral("Effect"), &ColorTextItemParams::Effect},
        {QStringLiteral("Pages"), &ColorTextItemParams::Pages},
        {QStringLiteral("Speed"), &ColorTextItemParams::Speed},
        {QStringLiteral("Delay"), &ColorTextItemParams::Delay},
        {QStringLiteral("EnablePlayTimes"), &ColorTextItemParams::EnablePlayTimes},
        {QStringLiteral("PlayTimes"), &ColorTextItemParams::PlayTimes},
        {QStringLiteral("Hollow"), &ColorTextItemParams::Hollow},
        {QStringLiteral("Stroke"), &ColorTextItemParams::Stroke},
        {QStringLiteral("StrokeColor"), &ColorTextItemParams::StrokeColor},
        {QStringLiteral("BackgroundColor"), &ColorTextItemParams::BackgroundColor},
        {QStringLiteral("indexBackgroundColor"), &ColorTextItemParams::indexBackgroundColor},
        {QStringLiteral("BackgroundColorFilter"), &ColorTextItemParams::BackgroundColorFilter}};
    for (const auto& [name, value] : fields)
        item.*members.at(name) = std::int32_t(std::uint32_t(value));
}

// Points an item's narrow text (pointer and length, without the terminating zero) at `text`;
// an empty text leaves the item's own.
void bindNarrowText(std::uint8_t*& bytes, std::int32_t& length, QByteArray& text)
{
    if (text.isEmpty())
        return;
    bytes = reinterpret_cast<std::uint8_t*>(text.data());
    length = std::int32_t(text.size());
}

// The plug-in draws no background from a library or type it cannot read and says nothing of it;
// the tool's user is told.
void warnOfUnreadableBackground(const ColorTextItemParams& item, const ColourTextRequest& request)
{
    if (item.BackgroundColor == 0 || request.backgroundLibrary.isEmpty())
        return;
    const QString library = QFile::decodeName(request.backgroundLibrary);
    // A library that is there but cannot be read (a pipe, a device) is named with the reason, in
    // the language the area is drawn in.
    if (const SmallFileProbe probe = probeSmallRegularFile(library, kLargestBackgroundLibraryFile);
        probe.refused())
        lxtool::err() << "lxtool: " << library << ": "
                      << languageText(fileReadFaultKey(probe.fault)) << Qt::endl;
    PlaybackBackgroundType type;
    if (!ReadPlaybackBackgroundType(library, QString::fromUtf8(request.backgroundType), type))
        lxtool::err() << "lxtool: " << languageText(u"ColourTextBackgroundLibrary") << Qt::endl;
}

// The block's slot count and frame length, read from its header.
QString summaryOf(BlockKind kind, const QByteArray& bytes)
{
    const auto byteAt = [&](int at) { return std::uint32_t(std::uint8_t(bytes[at])); };
    std::uint32_t slots = 0;
    std::uint32_t frameLength = 0;
    if (kind == BlockKind::Frames) {
        frameLength = byteAt(8) << 24 | byteAt(9) << 16 | byteAt(10) << 8 | byteAt(11);
        slots = frameLength == 0 ? 0 : std::uint32_t(bytes.size() - 22) / frameLength;
    } else {
        slots = byteAt(7) << 8 | byteAt(8);
        frameLength = slots == 0 ? 0 : std::uint32_t(bytes.size() - 20) / slots;
    }
    return QStringLiteral("slots %1 frame-length %2 bytes %3")
        .arg(slots)
        .arg(frameLength)
        .arg(bytes.size());
}

QByteArray frameBlock(const ItemPluginFunctions& table, ColorTextItemParams& item,
                      RegionContext& context)
{
    FrameDataResult frames;
    table.BuildFrameData(&frames, &item, &context.display, &context);
    if (!frames.data || frames.length <= 0)
        return QByteArray();
    const QByteArray bytes(reinterpret_cast<const char*>(frames.data), frames.length);
    table.FreeBuffer(frames.data, kBufferPluginHeap);
    return bytes;
}

QByteArray sendBlock(const ItemPluginFunctions& table, ColorTextItemParams& item,
                     RegionContext& context)
{
    const ItemSendData* sent = table.BuildSendData(&item, &context.display, &context, 0);
    if (!sent || !sent->data || sent->length <= 0)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(sent->data), sent->length);
}

// Why the plug-in gave nothing: an area its border fills, else a block it could not build.
QString noDataReason(const ColourTextRequest& request)
{
    if (request.rect.AreaW <= 2 * request.border || request.rect.AreaH <= 2 * request.border)
        return languageText(u"ColourTextNoRoom");
    return languageText(u"ColourTextTooLarge");
}

int runColourText(const ColourTextRequest& request)
{
    SmallFileRead file = readSmallRegularFile(request.rtfPath, kLargestPageFile);
    if (!file)
        return lxtool::fileNotRead(request.rtfPath, file.fault);
    QByteArray content = std::move(file.bytes);
    // The plug-in reads the text as its editor holds it; what it leaves out is said here.
    lxtool::textReadInPart(request.rtfPath, colour_text::ReadItemText(content).problemKey);

    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    RegionContext context;
    context.display = request.display;
    context.display.pLanguageTable = &theLanguageTable();
    ColorTextItemParams item = newAreaDefaults(context);
    item.rect = request.rect;
    if (request.border > 0) {
        item.border.BorderType = 1;
        item.border.WidthMagic = request.border;
    }
    item.Content = reinterpret_cast<std::uint8_t*>(content.data());
    item.DataLength = std::int32_t(content.size());
    item.currentPage = -1;
    applyItemFields(item, request.itemFields);
    QByteArray backgroundLibrary = request.backgroundLibrary;
    QByteArray backgroundType = request.backgroundType;
    bindNarrowText(item.BackgroundConfigFileName, item.BackgroundConfigFileNameLength,
                   backgroundLibrary);
    bindNarrowText(item.BackgroundSelect, item.BackgroundSelectLength, backgroundType);
    warnOfUnreadableBackground(item, request);

    lxtool::EditorPluginHost plugins;
    const int type = ItemKindToPluginType(kColorTextArea);
    const ItemPluginFunctions* table = plugins.GetPluginFunctions(type);
    if (!table) {
        lxtool::err() << "lxtool: the multi-colour text plug-in is not loaded" << Qt::endl;
        return 1;
    }
    // The plug-in renders through its editor, as in the program.
    plugins.EnsureEditorWindow(type);
    const QByteArray bytes = request.kind == BlockKind::Frames ? frameBlock(*table, item, context)
                                                               : sendBlock(*table, item, context);
    if (bytes.isEmpty()) {
        lxtool::err() << "lxtool: no data: " << noDataReason(request) << Qt::endl;
        return 1;
    }
    if (const FileWriteResult written = writeFileAtomically(request.outputPath, bytes); !written) {
        lxtool::err() << "lxtool: " << request.outputPath << " not written: " << written.error
                      << Qt::endl;
        return 1;
    }
    lxtool::out() << summaryOf(request.kind, bytes) << '\n';
    return 0;
}

} // namespace

LXTOOL_COMMAND(colourText, "colour-text",
               "FILE.rtf --screen W,H,C --area X,Y,W,H,B [--item NAME=V,...] "
               "[--display NAME=V,...] [--background-library FILE --background-type KEY] "
               "--data frames|send -o OUT",
               "FILE.rtf OUT",
               "write a multi-colour text area's frame block or send data, built from an RTF "
               "text with a new area's defaults (its background, with --item BackgroundColor=1, "
               "from the library's type)")
{
    const std::optional<ColourTextRequest> request = parseRequest(arguments);
    if (!request)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("colour-text")));
    return runColourText(*request);
}
