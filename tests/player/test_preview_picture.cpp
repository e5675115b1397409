#include "player/preview/led_picture.h"
#include "player/preview/preview_frame_record.h"
#include "player/preview/preview_run.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

using PictureBytes = std::vector<std::uint8_t>;

QByteArray hex(const std::uint8_t* bytes, int count)
{
    return QByteArray(reinterpret_cast<const char*>(bytes), count).toHex(' ');
}

// A screen 9 LEDs wide, the last LED in the second byte of each plane row: LED (0, 0) red, LED
// (8, 0) green (its byte's other bits, beyond the screen, set too), LED (3, 1) red and blue.
struct NineWide
{
    static constexpr int kWidth = 9;
    static constexpr int kHeight = 2;
    PictureBytes red{0x80, 0x00, 0x10, 0x00};
    PictureBytes green{0x00, 0xFF, 0x00, 0x00};
    PictureBytes blue{0x00, 0x00, 0x10, 0x00};
    LedPlanes planes() const { return {red.data(), green.data(), blue.data(), kWidth, kHeight}; }
};

TEST(PreviewPicture, AtZoomThreeEachLedIsATwoByTwoColourCellWithABlackEdge)
{
    ASSERT_EQ(PreviewPlaneRowBytes(NineWide::kWidth), 2);
    const int stride = PreviewRgbRowBytes(3, NineWide::kWidth);
    ASSERT_EQ(stride, 84);
    const NineWide screen;
    PictureBytes rgb(std::size_t(stride) * 3 * NineWide::kHeight, 0xAA);
    RenderLedPicture(screen.planes(), 3, rgb.data());

    const std::uint8_t* row0 = rgb.data();
    const std::uint8_t* row3 = rgb.data() + 3 * stride;
    for (const std::uint8_t* row : {row0, row0 + stride}) {
        EXPECT_EQ(hex(row, 9), "00 00 ff 00 00 ff 00 00 00") << "a lit red LED";
        EXPECT_EQ(hex(row + 9, 9), "44 44 44 44 44 44 00 00 00") << "an unlit LED";
        EXPECT_EQ(hex(row + 72, 12), "00 ff 00 00 ff 00 00 00 00 00 00 00")
            << "the ninth LED, then the row padding";
    }
    EXPECT_EQ(PictureBytes(row0 + 2 * stride, row0 + 3 * stride),
              PictureBytes(std::size_t(stride), 0))
        << "the cells' black row";
    EXPECT_EQ(hex(row3 + 27, 9), "ff 00 ff ff 00 ff 00 00 00") << "red and blue";
}

// One LED at zoom 1 and 2, each colour the planes can give: the whole picture, padding included.
TEST(PreviewPicture, EveryColourAtZoomOneAndTwo)
{
    const struct
    {
        int zoom;
        bool red, green, blue;
        const char* picture;
    } cases[] = {
        {1, true, false, false, "00 00 ff 00"},
        {1, false, true, false, "00 ff 00 00"},
        {1, false, false, true, "ff 00 00 00"},
        {1, true, true, true, "ff ff ff 00"},
        {1, false, false, false, "44 44 44 00"},
        {2, true, true, false, "00 ff ff 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {2, false, false, false, "44 44 44 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        const std::uint8_t red = c.red ? 0x80 : 0;
        const std::uint8_t green = c.green ? 0x80 : 0;
        const std::uint8_t blue = c.blue ? 0x80 : 0;
        PictureBytes rgb(std::size_t(PreviewRgbRowBytes(c.zoom, 1) * c.zoom), 0xAA);
        RenderLedPicture({&red, &green, &blue, 1, 1}, c.zoom, rgb.data());
        EXPECT_EQ(hex(rgb.data(), int(rgb.size())), c.picture)
            << "zoom " << c.zoom << " red " << c.red << " green " << c.green << " blue " << c.blue;
    }
}

// The picture as 32-bit pixels for a window: rows of their own stride, the padding left out.
TEST(PreviewPicture, CopiesToThirtyTwoBitPixelsAsAWindowPaintsThem)
{
    const PictureBytes picture{
        0x00, 0x00, 0xFF, 0x44, 0x44, 0x44, 0xAA, 0xAA,  // red, unlit, padding
        0xFF, 0x00, 0x00, 0x01, 0x02, 0x03, 0xAA, 0xAA}; // blue, a mix
    std::vector<std::uint32_t> out(6, 0);
    CopyLedPictureToRgb32(picture.data(), 8, 2, 2, reinterpret_cast<std::uint8_t*>(out.data()),
                          3 * 4);
    EXPECT_EQ(out,
              (std::vector<std::uint32_t>{0xFFFF0000, 0xFF444444, 0, 0xFF0000FF, 0xFF030201, 0}));
}

// Whole LED pictures of every zoom, the repeated rows of a cell and the gap rows among them, at
// widths that end mid-way through a group of four pixels: each pixel as its own B,G,R bytes say.
TEST(PreviewPicture, CopiedPicturesKeepEveryPixelOfTheirRows)
{
    for (const int zoom : {1, 2, 3}) {
        for (const int width : {13, 16}) {
            constexpr int kHeight = 5;
            const int rowBytes = PreviewPlaneRowBytes(width);
            PictureBytes red(std::size_t(rowBytes * kHeight));
            PictureBytes green(red.size());
            for (std::size_t i = 0; i < red.size(); ++i) {
                red[i] = std::uint8_t(i * 37 + 11);
                green[i] = std::uint8_t(i * 91 + 5);
            }
            green[std::size_t(rowBytes)] = red[std::size_t(rowBytes)] = 0; // a row of unlit LEDs
            const int stride = PreviewRgbRowBytes(zoom, width);
            const int pixels = zoom * width;
            const int rows = zoom * kHeight;
            PictureBytes picture(std::size_t(stride * rows));
            RenderLedPicture({red.data(), green.data(), nullptr, width, kHeight}, zoom,
                             picture.data());
            std::vector<std::uint32_t> out(std::size_t(pixels * rows));
            CopyLedPictureToRgb32(picture.data(), stride, pixels, rows,
                                  reinterpret_cast<std::uint8_t*>(out.data()), pixels * 4);
            for (int row = 0; row < rows; ++row) {
                for (int x = 0; x < pixels; ++x) {
                    const std::uint8_t* bgr = picture.data() + row * stride + x * 3;
                    const std::uint32_t expected = 0xFF000000u | std::uint32_t(bgr[2]) << 16 |
                                                   std::uint32_t(bgr[1]) << 8 | bgr[0];
                    ASSERT_EQ(out[std::size_t(row * pixels + x)], expected)
                        << "zoom " << zoom << " width " << width << " row " << row << " x " << x;
                }
            }
        }
    }
}

TEST(PreviewPicture, ThePeriodFollowsTheDisplayFromFortyToAHundredHertz)
{
    const struct
    {
        double rate;
        int period_ms;
    } cases[] = {{120, 20},  {75, 13},    {60, 16}, {40, 25}, {100, 10},
                 {39.9, 20}, {100.5, 20}, {0, 20},  {-60, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(PreviewPeriod_ms(c.rate), c.period_ms) << c.rate << " Hz";
}

class LxtoolLeds : public ::testing::Test
{
protected:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

// Two planes of the nine-wide screen at zoom 2: rows of 56 bytes, LED (0, 0) red, LED (8, 0)
// green.
TEST_F(LxtoolLeds, WritesThePictureOfThePlanesInUse)
{
    const NineWide screen;
    QByteArray planes;
    for (const PictureBytes* plane : {&screen.red, &screen.green})
        planes.append(reinterpret_cast<const char*>(plane->data()), qsizetype(plane->size()));
    ASSERT_TRUE(testsupport::writeFile(path("planes.bin"), planes));
    const auto run =
        testsupport::runLxtool({"leds", path("planes.bin"), "--colour-type", "1", "--width", "9",
                                "--height", "2", "--zoom", "2", "-o", path("out.rgb")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray rgb = testsupport::readFile(path("out.rgb"));
    ASSERT_EQ(rgb.size(), 56 * 4);
    EXPECT_EQ(rgb.left(12).toHex(' '), "00 00 ff 00 00 00 44 44 44 00 00 00");
    EXPECT_EQ(rgb.mid(48, 8).toHex(' '), "00 ff 00 00 00 00 00 00");
    EXPECT_EQ(rgb.mid(56, 56), QByteArray(56, '\0'));
    EXPECT_EQ(rgb.mid(2 * 56 + 18, 6).toHex(' '), "00 00 ff 00 00 00") << "the blue bit unused";
}

TEST_F(LxtoolLeds, RefusesPlanesOfTheWrongSizeAndAZoomOutsideOneToThree)
{
    ASSERT_TRUE(testsupport::writeFile(path("planes.bin"), QByteArray(4, '\0')));
    const struct
    {
        const char* colourType;
        const char* zoom;
    } cases[] = {{"1", "1"}, {"0", "4"}, {"0", "0"}};
    for (const auto& c : cases) {
        const auto run = testsupport::runLxtool({"leds", path("planes.bin"), "--colour-type",
                                                 c.colourType, "--width", "9", "--height", "2",
                                                 "--zoom", c.zoom, "-o", path("out.rgb")});
        EXPECT_EQ(run.exitCode, 2) << c.colourType << " " << c.zoom;
    }
    EXPECT_FALSE(QFile::exists(path("out.rgb")));
}

} // namespace
