#pragma once

// Where a render's bits go: the content rectangle inside the border and the row layout of its
// planes, as the controller reads them. A plane is H rows of R bytes; content column c of a row is
// bit (X mod 8) + c counted from the most significant bit of the row's first byte, so that the
// bytes line up with the screen's own bytes; the bits before and after the content stay 0.

#include "plugin-api/libraries/editor_library.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

struct PlaneGeometry
{
    int bitOffset = 0; // X mod 8
    int width = 0;     // W
    int height = 0;    // H
    int planes = 1;    // colorType + 1: red, green, blue
    int threshold = 30;

    int rowBytes() const { return (bitOffset + width + 7) / 8; }
    qint64 planeBytes() const { return qint64(rowBytes()) * height; }
    qint64 pageBytes() const { return planeBytes() * planes; }

    // Nullopt for a record without a content rectangle, with a negative border, a colour type
    // outside 0..2, or whose page is larger than kMaxPagePixels (a record is untrusted data).
    static std::optional<PlaneGeometry> of(const EditorItemRecord& record);
};

// Larger than any screen the controllers drive; keeps a page's working memory bounded.
constexpr qint64 kMaxPagePixels = qint64(32) * 1024 * 1024;

// The pixels of one page: a byte per LED whose bit p lights plane p.
struct PagePixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> lit;

    PagePixels(int width, int height)
        : width(width)
        , height(height)
        , lit(std::size_t(width) * std::size_t(height), 0)
    {}
    std::uint8_t& at(int column, int row) { return lit[std::size_t(row) * width + column]; }
    std::uint8_t at(int column, int row) const { return lit[std::size_t(row) * width + column]; }
    bool columnLit(int column) const;
};

// Appends one page in the plane layout of `geometry`: the first min(columns, pixels.width)
// columns of `pixels`, the rest of the content dark.
void appendPlanes(const PagePixels& pixels, int columns, const PlaneGeometry& geometry,
                  QByteArray& data);
