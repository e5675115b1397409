// The border plug-in's pattern services: widths, pictures, bit planes and buffers, the sizes a
// border record derives, and the custom pattern strip.

#include "plugin-api/border/border_pattern_catalog.h"
#include "plugin-api/border/border_pattern_pictures.h"
#include "plugins/border/border_render.h"
#include "tests/plugins/border/border_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace border;
using bordertest::customPattern;

namespace {

std::string hex(const std::vector<unsigned char>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
        .toHex(' ')
        .toStdString();
}

TEST(BorderPatterns, PatternInfoIsTheWidthOrZero)
{
    struct Case
    {
        int kind;
        int index;
        int width;
    };
    const Case cases[] = {
        {2, 137, 0}, {5, 0, 0},   {0, 106, 12}, {1, 73, 9},  {0, 45, 4},
        {0, 105, 8}, {0, 110, 0}, {0, -1, 0},   {1, 74, 0},  {2, 0, 1},
        {2, 10, 1},  {2, 11, 2},  {2, 124, 8},  {2, 136, 9}, {-1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPatternInfo(c.kind, c.index), c.width) << c.kind << ", " << c.index;
}

TEST(BorderPatterns, PicturesComeFromTheCatalogueAndAnyOtherKindIsTricolour)
{
    const std::unique_ptr<QImage> other(CreatePatternBitmap(7, 3));
    const std::unique_ptr<QImage> tricolour(CreatePatternBitmap(kTricolorPatterns, 3));
    ASSERT_TRUE(other && tricolour);
    EXPECT_EQ(other->size(), QSize(32, 1));
    EXPECT_EQ(*other, *tricolour);

    const std::unique_ptr<QImage> longest(CreatePatternBitmap(kTricolorPatterns, 135));
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->size(), QSize(41, 9));
    const std::unique_ptr<QImage> purity(CreatePatternBitmap(kPurityPatterns, 106));
    ASSERT_TRUE(purity);
    EXPECT_EQ(purity->size(), QSize(64, 12));

    EXPECT_EQ(CreatePatternBitmap(kPurityPatterns, 110), nullptr);
    EXPECT_EQ(CreatePatternBitmap(kMotleyPatterns, -1), nullptr);
    EXPECT_EQ(CreatePatternBitmap(9, 137), nullptr);
    QTemporaryDir empty;
    EXPECT_EQ(CreatePatternBitmap(empty.path(), kMotleyPatterns, 0), nullptr);
}

TEST(BorderPatterns, PlanesAreRedGreenBlueRowsMostSignificantBitFirst)
{
    // 10 x 2 dots: 2 bytes a row, the last 6 bits of each unused.
    auto* picture = new QImage(10, 2, QImage::Format_RGB888);
    picture->fill(Qt::black);
    picture->setPixel(0, 0, qRgb(255, 255, 255)); // lit in every plane
    picture->setPixel(8, 0, qRgb(0, 255, 126));   // green only: 126 is dark
    picture->setPixel(9, 1, qRgb(127, 126, 0));   // red only: 127 is lit
    std::vector<unsigned char> planes(40, 0xFF);  // replaced, not appended to
    EXPECT_EQ(BitmapToPlanes(picture, &planes), 12);
    EXPECT_EQ(hex(planes), "80 00 00 40 80 80 00 00 80 00 00 00");

    // Column 9 of row 1 is bit 0x40 of byte 3, 7 or 11 in each plane.
    for (const auto& [rgb, lit] :
         {std::pair{qRgb(255, 0, 0), 3}, {qRgb(0, 255, 0), 7}, {qRgb(0, 0, 255), 11}}) {
        auto* dot = new QImage(10, 2, QImage::Format_RGB32);
        dot->fill(Qt::black);
        dot->setPixel(9, 1, rgb);
        ASSERT_EQ(BitmapToPlanes(dot, &planes), 12);
        for (int byte = 0; byte < 12; ++byte)
            EXPECT_EQ(planes[byte], byte == lit ? 0x40 : 0) << "byte " << byte;
    }

    EXPECT_EQ(BitmapToPlanes(nullptr, &planes), 0);
    EXPECT_TRUE(planes.empty());
    // Without a place for the planes the picture is still released (the leak check sees it).
    EXPECT_EQ(BitmapToPlanes(new QImage(8, 1, QImage::Format_RGB32), nullptr), 0);
}

TEST(BorderPatterns, BuffersAreZeroedAndNoneForNoSize)
{
    EXPECT_EQ(AllocBuffer(0, 2), nullptr);
    EXPECT_EQ(AllocBuffer(-8, 0), nullptr);
    auto* block = static_cast<unsigned char*>(AllocBuffer(16, 2));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(block[i], 0) << i;
    delete[] block;
}

TEST(BorderPatterns, RecordSizesOfTricolourAndCustomPatterns)
{
    struct Case
    {
        int index;
        PatternSize size;
    };
    const Case cases[] = {
        {0, {1, 32}},   {124, {8, 32}}, {125, {9, 40}}, {130, {9, 40}},
        {134, {9, 40}}, {135, {9, 41}}, {136, {9, 40}}, {137, {0, 40}},
    };
    for (const Case& c : cases) {
        const PatternSize size = tricolorRecordSize(c.index);
        EXPECT_EQ(size, c.size) << c.index << ": " << size.width << " x " << size.length;
    }
    EXPECT_EQ(catalogueSize(kMotleyPatterns, 73), (PatternSize{9, 64}));
    EXPECT_EQ(catalogueSize(kPurityPatterns, 110), PatternSize{});

    EXPECT_EQ(customPatternSize(customPattern(20, 3, qRgb(255, 0, 0))), (PatternSize{3, 20}));
    EXPECT_EQ(customPatternSize(customPattern(64, 12, qRgb(255, 0, 0))), (PatternSize{12, 64}));
    // Longer than the custom border editor draws: no pattern.
    EXPECT_EQ(customPatternSize(customPattern(100, 2, qRgb(255, 0, 0))), PatternSize{});
    EXPECT_EQ(customPatternSize(QByteArray("\0\0\0\1", 4)), PatternSize{});
    EXPECT_TRUE(customPatternBytes(nullptr, 12).isEmpty());
}

// The strip that shows a custom pattern: grey with the pattern centred; no strip for a pattern
// that it cannot hold or bytes that do not hold the pattern their size says.
TEST(BorderPatterns, CustomPatternStrip)
{
    const QRgb grey = qRgb(0xEE, 0xEE, 0xEE);
    const QRgb red = qRgb(255, 0, 0);
    const QImage strip = customBorderPreview(customPattern(20, 3, red));
    ASSERT_EQ(strip.size(), QSize(64, 3));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QRgb expected = x >= 22 && x < 42 ? red : grey;
            ASSERT_EQ(strip.pixel(x, y), expected) << x << ", " << y;
        }
    }
    const QImage full = customBorderPreview(customPattern(64, 1, red));
    ASSERT_EQ(full.size(), QSize(64, 1));
    EXPECT_EQ(full.pixel(0, 0), red);
    EXPECT_EQ(full.pixel(63, 0), red);

    QByteArray shortOfAByte = customPattern(20, 3, red);
    shortOfAByte.remove(0, 1);
    QByteArray extraRow = customPattern(20, 3, red);
    extraRow.prepend(QByteArray(60, '\0'));
    QByteArray noRows = customPattern(20, 3, red).right(8);
    for (const QByteArray& bytes : {customPattern(65, 2, red), shortOfAByte, extraRow, noRows,
                                    customPattern(0, 3, red), QByteArray("1234567")}) {
        EXPECT_TRUE(customBorderPreview(bytes).isNull()) << bytes.size();
    }
}

} // namespace
