#include "tests/lxedit/render_test_support.h"

#include "lxedit/fonts/private_fonts.h"

#include <gtest/gtest.h>

namespace rendertest {

namespace {

struct Rows
{
    int offset = 0;
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    int planes = 0;
};

Rows rowsOf(const EditorItemRecord& record)
{
    Rows rows;
    const int left = record.x + record.borderWidth;
    rows.offset = ((left % 8) + 8) % 8;
    rows.width = record.width - 2 * record.borderWidth;
    rows.height = record.height - 2 * record.borderWidth;
    rows.rowBytes = (rows.offset + rows.width + 7) / 8;
    rows.planes = record.colorType + 1;
    return rows;
}

bool bitAt(const QByteArray& data, qsizetype rowStart, int bit)
{
    return (std::uint8_t(data.at(rowStart + bit / 8)) & (0x80u >> (bit % 8))) != 0;
}

} // namespace

void loadProgramFonts()
{
    ASSERT_NE(LoadPrivateFonts(QStringLiteral("LX_Font")), nullptr);
}

EditorItemRecord layout(int width, int height, int colorType)
{
    EditorItemRecord record;
    record.width = width;
    record.height = height;
    record.colorType = colorType;
    record.multiLine = 1;
    record.verticalAlign = kEditorAlignTop;
    return record;
}

RichDocument text(const QString& characters, int halfPoints, RichAlignment alignment,
                  const QString& family)
{
    RichDocument document;
    document.paragraphs.clear();
    for (const QString& line : characters.split(QLatin1Char('\n'))) {
        RichParagraph paragraph;
        paragraph.alignment = alignment;
        if (!line.isEmpty()) {
            RichRun run;
            run.text = line;
            run.format.fontFamily = family;
            run.format.halfPoints = halfPoints;
            paragraph.runs.push_back(run);
        }
        document.paragraphs.push_back(paragraph);
    }
    return document;
}

QStringList picture(const RenderedPlanes& planes, const EditorItemRecord& record, int page,
                    int plane)
{
    const Rows rows = rowsOf(record);
    const qsizetype pageBytes = qsizetype(rows.rowBytes) * rows.height * rows.planes;
    QStringList lines;
    for (int row = 0; row < rows.height; ++row) {
        const qsizetype start =
            page * pageBytes + (qsizetype(plane) * rows.height + row) * rows.rowBytes;
        QString line;
        for (int column = 0; column < rows.width; ++column)
            line += bitAt(planes.data, start, rows.offset + column) ? QLatin1Char('#')
                                                                    : QLatin1Char('.');
        lines << line;
    }
    return lines;
}

bool paddingIsDark(const RenderedPlanes& planes, const EditorItemRecord& record)
{
    const Rows rows = rowsOf(record);
    const qsizetype allRows = planes.data.size() / rows.rowBytes;
    for (qsizetype row = 0; row < allRows; ++row) {
        for (int bit = 0; bit < rows.rowBytes * 8; ++bit) {
            const bool content = bit >= rows.offset && bit < rows.offset + rows.width;
            if (!content && bitAt(planes.data, row * rows.rowBytes, bit))
                return false;
        }
    }
    return true;
}

} // namespace rendertest
