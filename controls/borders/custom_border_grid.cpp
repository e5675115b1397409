#include "controls/borders/custom_border_grid.h"

#include "plugin-api/border/border_pattern_pictures.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr int kBytesPerPixel = 3;

int rowSize(int width)
{
    return (width * kBytesPerPixel + 3) / 4 * 4;
}

void appendBigEndian(QByteArray& bytes, int value)
{
    uchar word[4];
    qToBigEndian<quint32>(quint32(value), word);
    bytes.append(reinterpret_cast<const char*>(word), sizeof word);
}

} // namespace

CustomBorderGrid::CustomBorderGrid()
    : CustomBorderGrid(kDefaultWidth, kDefaultHeight)
{}

CustomBorderGrid::CustomBorderGrid(int width, int height)
{
    resize(width, height);
}

CustomBorderGrid CustomBorderGrid::fromBytes(const QByteArray& bytes)
{
    const QImage picture = customBorderPicture(bytes);
    if (picture.isNull())
        return {};
    CustomBorderGrid grid(picture.width(), picture.height());
    for (int row = 0; row < grid.m_height; ++row) {
        for (int column = 0; column < grid.m_width; ++column)
            grid.paint(row, column, picture.pixel(column, row));
    }
    return grid;
}

void CustomBorderGrid::resize(int width, int height)
{
    m_width = width;
    m_height = height;
    m_cells.assign(size_t(width) * size_t(height), kUnlit);
}

QRgb CustomBorderGrid::cell(int row, int column) const
{
    if (row < 0 || row >= m_height || column < 0 || column >= m_width)
        return kUnlit;
    return m_cells[size_t(row) * size_t(m_width) + size_t(column)];
}

bool CustomBorderGrid::paint(int row, int column, QRgb colour)
{
    if (row < 0 || row >= m_height || column < 0 || column >= m_width)
        return false;
    m_cells[size_t(row) * size_t(m_width) + size_t(column)] =
        qRgb(qRed(colour), qGreen(colour), qBlue(colour));
    return true;
}

QByteArray CustomBorderGrid::toBytes() const
{
    const int stride = rowSize(m_width);
    QByteArray bytes(qsizetype(stride) * m_height, '\0');
    for (int row = 0; row < m_height; ++row) {
        char* pixel = bytes.data() + qsizetype(row) * stride;
        for (int column = 0; column < m_width; ++column, pixel += kBytesPerPixel) {
            const QRgb colour = cell(row, column);
            pixel[0] = char(qBlue(colour));
            pixel[1] = char(qGreen(colour));
            pixel[2] = char(qRed(colour));
        }
    }
    appendBigEndian(bytes, m_width);
    appendBigEndian(bytes, m_height);
    return bytes;
}

QImage CustomBorderGrid::toPicture() const
{
    QImage picture(m_width, m_height, QImage::Format_RGB888);
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column)
            picture.setPixel(column, row, cell(row, column));
    }
    return picture;
}

int CustomBorderGrid::columnOffset() const
{
    return m_width < kFieldColumns ? (kFieldColumns - m_width) / 2 : 0;
}

QSize CustomBorderGrid::clientSize() const
{
    return {std::max(kFieldColumns, m_width) * kCellPitch,
            kControlStripHeight + m_height * kCellPitch};
}

std::optional<QPoint> CustomBorderGrid::cellAt(QPoint point) const
{
    const int gridY = point.y() - kControlStripHeight;
    // Checked before dividing: a division rounds a pixel just left of or above the grid into it.
    if (point.x() < 0 || gridY < 0)
        return std::nullopt;
    const int column = point.x() / kCellPitch - columnOffset();
    const int row = gridY / kCellPitch;
    if (column < 0 || column >= m_width || row >= m_height)
        return std::nullopt;
    return QPoint(column, row);
}

QRect CustomBorderGrid::cellRect(int row, int column) const
{
    return {(columnOffset() + column) * kCellPitch, kControlStripHeight + row * kCellPitch + 1,
            kCellFill, kCellFill};
}

bool CustomBorderGrid::stepWidth(int step)
{
    if (step == 0)
        return false;
    const int stepped = (m_width + kWidthStep * step) / kWidthStep * kWidthStep;
    const int width = std::clamp(stepped, kMinStepWidth, kMaxCustomBorderWidth);
    if (width == m_width)
        return false;
    resize(width, m_height);
    return true;
}

bool CustomBorderGrid::stepHeight(int step)
{
    const int height = std::clamp(m_height + step, 1, kMaxCustomBorderHeight);
    if (height == m_height)
        return false;
    resize(m_width, height);
    return true;
}
