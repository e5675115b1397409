// Renders an editor text (RTF) into the bit planes the controller shows, as the editor library
// does for a text area: all pages, wrapped at the content width unless the area moves left or
// right. Writes the planes' bytes and prints "pages N result R bytes L".

#include "tools/lxtool/support/command_registry.h"

#include "lxedit/fonts/document_fonts.h"
#include "lxedit/render/text_renderer.h"
#include "lxedit/rtf/rtf_reader.h"

#include "platform/atomic_file.h"
#include "platform/small_file.h"
#include "plugin-api/libraries/editor_library.h"

namespace {

// "x,y,w,h,border,zoom,colourtype[,continuous]"
std::optional<EditorItemRecord> layoutOf(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != 7 && fields.size() != 8)
        return std::nullopt;
    std::vector<int> numbers;
    for (const QString& field : fields) {
        bool ok = false;
        numbers.push_back(field.trimmed().toInt(&ok));
        if (!ok)
            return std::nullopt;
    }
    EditorItemRecord record;
    record.x = numbers[0];
    record.y = numbers[1];
    record.width = numbers[2];
    record.height = numbers[3];
    record.borderWidth = numbers[4];
    record.zoom = numbers[5];
    record.colorType = numbers[6];
    record.continuousMode = fields.size() == 8 ? numbers[7] : 0;
    if (record.continuousMode < 0 || record.continuousMode > 2)
        return std::nullopt;
    record.multiLine = record.continuousMode == 1 ? 0 : 1;
    return record;
}

} // namespace

LXTOOL_COMMAND(renderText, "render-text",
               "FILE.rtf --layout x,y,w,h,border,zoom,colourtype[,continuous] -o OUT",
               "FILE.rtf OUT", "render an editor text into the bit planes of a text area")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("render-text"));
    QStringList rest = arguments;
    const std::optional<QString> outputPath = lxtool::takeOutputPath(rest);
    const auto parsed = lxtool::parseArguments(rest, {QStringLiteral("layout")});
    if (!outputPath || !parsed || parsed->positional.size() != 1 ||
        !parsed->options.contains(QStringLiteral("layout")))
        return lxtool::usageError(self);
    const std::optional<EditorItemRecord> record =
        layoutOf(parsed->options.value(QStringLiteral("layout")));
    if (!record) {
        lxtool::err()
            << "lxtool: --layout takes seven or eight whole numbers, the last (continuous)"
               " 0, 1 or 2"
            << Qt::endl;
        return 2;
    }

    const QString& path = parsed->positional.first();
    const SmallFileRead file = readSmallRegularFile(path, kLargestPageFile);
    if (!file)
        return lxtool::fileNotRead(path, file.fault);
    const RtfReadResult read = readRtf(file.bytes);
    lxtool::textReadInPart(path, read.problemKey);
    loadDocumentFonts(read.document);

    const std::optional<RenderedPlanes> planes = renderPlanes(read.document, *record, -1);
    if (!planes) {
        lxtool::err() << "lxtool: the layout leaves no content to render into (width and height "
                         "inside the border 1 to 65535, colour type 0 to 2)"
                      << Qt::endl;
        return 1;
    }
    if (const FileWriteResult written = writeFileAtomically(*outputPath, planes->data); !written) {
        lxtool::err() << "lxtool: " << *outputPath << " not written: " << written.error << Qt::endl;
        return 1;
    }
    lxtool::out() << "pages " << planes->pageCount << " result " << planes->result << " bytes "
                  << planes->data.size() << '\n';
    return 0;
}
