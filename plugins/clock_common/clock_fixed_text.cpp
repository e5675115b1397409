#include "plugins/clock_common/clock_fixed_text.h"

#include "plugins/item_frame/editor_library_binding.h"

#include <climits>

namespace clock_common {

namespace {

constexpr int kLit = 255;

// The first page of the library's render of the inside: (colour type + 1) planes, each row
// starting at bit (x + border) mod 8 and padded to whole bytes. A bit past the page is dark.
class RenderedPage
{
public:
    RenderedPage(const EditorRenderResult& result, int bitOffset, int width, int height)
        : m_data(result.data)
        , m_length(qint64(result.length) / result.pageCount)
        , m_bitOffset(bitOffset)
        , m_rowBytes((qint64(bitOffset) + width + 7) / 8)
        , m_planeBytes(m_rowBytes * height)
    {}

    bool lit(int plane, int row, int column) const
    {
        const qint64 bit = qint64(m_bitOffset) + column;
        const qint64 at = plane * m_planeBytes + row * m_rowBytes + bit / 8;
        return at < m_length && (m_data[at] & (0x80u >> (bit % 8))) != 0;
    }

private:
    const std::uint8_t* m_data;
    qint64 m_length;
    int m_bitOffset;
    qint64 m_rowBytes;
    qint64 m_planeBytes;
};

const EditorRenderResult* renderPage(item_frame::EditorLibraryBinding* library,
                                     EditorItemRecord& record)
{
    if (library == nullptr || record.text == nullptr || record.textLength <= 0 ||
        record.colorType < 0 || record.colorType > 2 || !library->load())
        return nullptr;
    // The library renders the record's own text; its window argument is not needed.
    const EditorRenderResult* rendered = library->functions()->RenderPlanes(nullptr, 1, &record);
    if (rendered == nullptr || rendered->data == nullptr || rendered->length <= 0 ||
        rendered->pageCount <= 0)
        return nullptr;
    return rendered;
}

QImage drawPage(const RenderedPage& page, int planeCount, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    for (int row = 0; row < height; ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(row));
        for (int column = 0; column < width; ++column) {
            const auto level = [&](int plane) {
                return plane < planeCount && page.lit(plane, row, column) ? kLit : 0;
            };
            pixels[column] = qRgb(level(0), level(1), level(2));
        }
    }
    return picture;
}

} // namespace

QImage renderFixedText(item_frame::EditorLibraryBinding* library, EditorItemRecord record)
{
    // A damaged record's sizes may lie anywhere.
    const qint64 width = qint64(record.width) - 2 * qint64(record.borderWidth);
    const qint64 height = qint64(record.height) - 2 * qint64(record.borderWidth);
    if (width < 1 || height < 1 || width > INT_MAX || height > INT_MAX)
        return QImage();
    const EditorRenderResult* rendered = renderPage(library, record);
    if (rendered == nullptr)
        return QImage();
    // The library lays the text out inside the border, whichever place the picture goes to.
    const qint64 left = qint64(record.x) + record.borderWidth;
    const int firstBit = int(((left % 8) + 8) % 8);
    return drawPage(RenderedPage(*rendered, firstBit, int(width), int(height)),
                    record.colorType + 1, int(width), int(height));
}

} // namespace clock_common
