// Pages of a hypertext area into LED planes: pictures (stretched, thresholds, background, frames
// drawn over each other, untrusted files), rich-text pages through the editor library's table,
// the send data, the preview's paged frame block and the canvas picture.

#include "player/area_data_block.h"
#include "plugin-api/item/item_data_records.h"
#include "plugins/hypertext/hypertext_pages.h"
#include "plugins/hypertext/hypertext_render.h"
#include "tests/plugins/hypertext/hypertext_test_support.h"
#include "tests/support/test_support.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using hypertexttest::HyperTextBlock;

bool bitAt(std::span<const std::uint8_t> frame, const AreaGeometry& area, int plane, int row,
           int column)
{
    const int bit = area.bitOffset() + column;
    const std::size_t at = std::size_t(plane) * area.planeBytes() +
                           std::size_t(row) * area.rowBytes() + std::size_t(bit / 8);
    return (frame[at] & (0x80 >> (bit % 8))) != 0;
}

int litCount(std::span<const std::uint8_t> bytes)
{
    int lit = 0;
    for (std::uint8_t byte : bytes)
        lit += std::popcount(byte);
    return lit;
}

class HypertextRender : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString picture(const QString& name, const QImage& image)
    {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(QImageWriter(path).write(image)) << path.toStdString();
        return path;
    }
    QString picture(const QString& name, QColor colour, QSize size = {10, 10})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return picture(name, image);
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    }

    QTemporaryDir m_folder;
};

TEST_F(HypertextRender, APictureIsStretchedOverTheAreaAtItsBitColumn)
{
    const QString path = picture(u"red.png"_s, Qt::red);
    // 13 LEDs wide at x = 3: bits 3..15 of two bytes per row.
    const AreaGeometry area{3, 0, 13, 8};
    ASSERT_EQ(area.rowBytes(), 2);
    const hypertext::PageFrames frames =
        hypertext::RenderPicture(path, area, {.colorType = 0}, false);
    ASSERT_EQ(frames.frameCount, 1);
    ASSERT_EQ(frames.data.size(), 16u);
    for (int r = 0; r < area.height; ++r) {
        EXPECT_EQ(frames.data[2 * r], 0x1F) << r;
        EXPECT_EQ(frames.data[2 * r + 1], 0xFF) << r;
    }
}

TEST_F(HypertextRender, APictureOnABorderedAreaFillsTheInside)
{
    HyperTextBlock block(0, 0, 64, 32);
    block.params.border.BorderType = 1;
    block.params.border.WidthMagic = 2;
    const AreaGeometry inside = hypertext::InnerGeometry(block.params);
    EXPECT_EQ(inside.x, 2);
    EXPECT_EQ(inside.width, 60);
    EXPECT_EQ(inside.height, 28);
    const hypertext::PageFrames frames =
        hypertext::RenderPicture(picture(u"small.png"_s, Qt::red), inside, {.colorType = 0}, false);
    EXPECT_EQ(litCount(frames.frame(0)), 60 * 28);
}

TEST_F(HypertextRender, ThresholdsAreStrictAndTheBackgroundStaysDark)
{
    const AreaGeometry area{0, 0, 8, 4};
    const struct
    {
        QColor colour;
        std::uint32_t background;
        bool fullColourOrder;
        bool red, green, blue;
    } cases[] = {
        {QColor(100, 101, 99), 0, false, false, true, false},
        {QColor(255, 255, 255), 0, false, true, true, true},
        {QColor(255, 255, 255), 0xFFFFFF, false, false, false, false},
        {QColor(0, 0, 0), 0xFFFFFF, false, false, false, false},
        // The controller's red, blue, green order: green lights the third plane.
        {QColor(0, 200, 0), 0, true, false, false, true},
        {QColor(0, 0, 200), 0, true, false, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString path = picture(u"colour%1.png"_s.arg(n++), c.colour);
        const hypertext::PictureRules rules{.colorType = 2,
                                            .thresholdRed = 100,
                                            .thresholdGreen = 100,
                                            .thresholdBlue = 100,
                                            .fullColourOrder = c.fullColourOrder,
                                            .background = c.background};
        const hypertext::PageFrames frames = hypertext::RenderPicture(path, area, rules, false);
        ASSERT_EQ(frames.frameCount, 1);
        EXPECT_EQ(bitAt(frames.frame(0), area, 0, 1, 1), c.red) << c.colour.name().toStdString();
        EXPECT_EQ(bitAt(frames.frame(0), area, 1, 1, 1), c.green) << c.colour.name().toStdString();
        EXPECT_EQ(bitAt(frames.frame(0), area, 2, 1, 1), c.blue) << c.colour.name().toStdString();
    }
}

TEST_F(HypertextRender, EveryGifFrameBecomesAFrame)
{
    const std::vector<QColor> colours = {Qt::red, Qt::green, Qt::red, Qt::blue, Qt::green};
    const QString path = file(u"five.gif"_s, hypertexttest::gifBytes(colours));
    const AreaGeometry area{0, 0, 16, 8};
    const hypertext::PageFrames frames =
        hypertext::RenderPicture(path, area, {.colorType = 2}, true);
    ASSERT_EQ(frames.frameCount, 5);
    for (int i = 0; i < 5; ++i) {
        const QColor colour = colours[std::size_t(i)];
        EXPECT_EQ(bitAt(frames.frame(i), area, 0, 3, 5), colour == Qt::red) << i;
        EXPECT_EQ(bitAt(frames.frame(i), area, 1, 3, 5), colour == Qt::green) << i;
        EXPECT_EQ(bitAt(frames.frame(i), area, 2, 3, 5), colour == Qt::blue) << i;
    }
}

TEST_F(HypertextRender, UntrustedPicturesGiveWhatFitsAndNeverCrash)
{
    const AreaGeometry area{0, 0, 16, 8};
    const QByteArray gif = hypertexttest::gifBytes(std::vector<QColor>(6, Qt::red));
    // A header and global colour table of 25 bytes, six frames of equal size, one end byte.
    const qsizetype frameSize = (gif.size() - 26) / 6;
    const struct
    {
        QString name;
        QByteArray bytes;
        int frames;
    } cases[] = {
        {u"broken.png"_s, QByteArray("\x89PNG\r\n\x1a\nnot a picture"), 0},
        {u"empty.jpg"_s, QByteArray(), 0},
        {u"huge.gif"_s, hypertexttest::oversizedGifBytes(5000, 4000), 0},
        // Cut inside the fourth frame: the three before it stay.
        {u"cut.gif"_s, gif.left(25 + 3 * frameSize + frameSize / 2), 3},
    };
    for (const auto& c : cases) {
        const hypertext::PageFrames frames =
            hypertext::RenderPicture(file(c.name, c.bytes), area, {.colorType = 0}, true);
        EXPECT_EQ(frames.frameCount, c.frames) << c.name.toStdString();
    }
}

TEST_F(HypertextRender, APictureThatIsNoRegularFileIsRefusedAtOnceWithTheReason)
{
    // A named pipe nobody writes to would block the decoder; /dev/zero would feed it for ever.
    const QString pipe = m_folder.filePath(u"pipe.gif"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = m_folder.filePath(u"zero.png"_s);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, zero));
    for (const QString& path : {pipe, zero}) {
        const hypertext::PageFrames frames =
            hypertext::RenderPicture(path, {0, 0, 16, 8}, {.colorType = 0}, true);
        EXPECT_EQ(frames.frameCount, 0) << path.toStdString();
        EXPECT_EQ(frames.readFault, FileReadFault::NotRegular) << path.toStdString();
    }
    EXPECT_EQ(hypertext::RenderPicture(picture(u"red.png"_s, Qt::red), {0, 0, 16, 8},
                                       {.colorType = 0}, true)
                  .readFault,
              FileReadFault::None);
}

TEST_F(HypertextRender, FramesBeyondTheMemoryBudgetAreDroppedAndCounted)
{
    const QString path =
        file(u"four.gif"_s, hypertexttest::gifBytes({Qt::red, Qt::green, Qt::red, Qt::green}));
    const AreaGeometry area{0, 0, 16, 8};
    // Each frame's canvas picture takes a little over a third of the budget.
    const std::size_t picture = std::size_t(hypertext::kMaxPictureBytes / 3 + 100);
    const hypertext::PageFrames frames =
        hypertext::RenderPicture(path, area, {.colorType = 0}, true, picture);
    EXPECT_EQ(frames.frameCount, 2);
    EXPECT_EQ(frames.droppedFrames, 2);
}

TEST_F(HypertextRender, EveryTifPageBecomesAFrame)
{
    if (!QImageReader::supportedImageFormats().contains("tif"))
        GTEST_SKIP() << "Qt's TIFF image-format plug-in (qt6-image-formats-plugins) is missing";
    const AreaGeometry area{0, 0, 16, 8};
    const QString path =
        file(u"pages.tif"_s, hypertexttest::tiffBytes({Qt::red, Qt::green, Qt::blue}));
    const hypertext::PageFrames frames =
        hypertext::RenderPicture(path, area, {.colorType = 2}, true);
    ASSERT_EQ(frames.frameCount, 3);
    for (int i = 0; i < 3; ++i)
        for (int plane = 0; plane < 3; ++plane)
            EXPECT_EQ(bitAt(frames.frame(i), area, plane, 2, 2), plane == i) << i << plane;
}

TEST(HypertextPicture, LedsAreDotsWithDarkGapsAsOnTheOtherAreas)
{
    const AreaGeometry area{5, 0, 2, 1};
    const struct
    {
        int colorType;
        std::vector<bool> lit; // red, green, blue of the first LED
        std::array<std::uint8_t, 3> pixel;
    } cases[] = {
        {0, {true}, {255, 0, 0}},
        {0, {false}, {68, 68, 68}},
        {1, {true, true}, {255, 255, 0}},
        {1, {false, true}, {0, 255, 0}},
        {2, {false, false, true}, {0, 0, 255}},
        {2, {true, false, true}, {255, 0, 255}},
        {2, {false, false, false}, {68, 68, 68}},
    };
    for (const auto& c : cases) {
        hypertext::PageFrames frames;
        frames.frameCount = 1;
        frames.frameBytes = hypertext::FrameBytes(area, c.colorType);
        frames.data.assign(frames.frameBytes, 0);
        for (std::size_t plane = 0; plane < c.lit.size(); ++plane)
            if (c.lit[plane])
                frames.data[plane * std::size_t(area.planeBytes())] = 0x04; // bit 5: LED 0
        const std::vector<std::uint8_t> pixels =
            hypertext::PlanesToPicture(frames, 0, area, c.colorType, 2);
        // Two LEDs at zoom 2: rows of 12 bytes, two rows; each LED the top-left pixel of its cell.
        ASSERT_EQ(pixels.size(), 24u);
        const auto pixelAt = [&](int at) {
            return std::array<std::uint8_t, 3>{pixels[at], pixels[at + 1], pixels[at + 2]};
        };
        EXPECT_EQ(pixelAt(0), c.pixel) << c.colorType;
        for (int gap : {3, 12, 15})
            EXPECT_EQ(pixelAt(gap), (std::array<std::uint8_t, 3>{0, 0, 0}))
                << c.colorType << " at " << gap;
        EXPECT_EQ(pixelAt(6), (std::array<std::uint8_t, 3>{68, 68, 68}));
    }
}

// The editor library's table as the plug-in calls it: RenderFile fills `frames` frames of the
// area, each with its first LED lit in the second plane only, and keeps what it was asked.
struct FakeLibrary
{
    static inline int frames = 3;
    static inline int calls = 0;
    static inline int mode = -1;
    static inline int continuousMode = -1;
    static inline bool hadPath = false;
    static inline std::vector<std::uint8_t> data;

    static int RenderFile(EditorFrameCache* cache, EditorItemRecord* record, const char16_t* path,
                          int renderMode, const char16_t*)
    {
        ++calls;
        mode = renderMode;
        hadPath = path != nullptr;
        continuousMode = record->continuousMode;
        const AreaGeometry area{record->x + record->borderWidth, record->y + record->borderWidth,
                                record->width - 2 * record->borderWidth,
                                record->height - 2 * record->borderWidth};
        const std::size_t frameBytes = hypertext::FrameBytes(area, record->colorType);
        data.assign(frameBytes * std::size_t(frames), 0);
        for (int i = 0; i < frames; ++i)
            data[std::size_t(i) * frameBytes + std::size_t(area.planeBytes())] = 0x80;
        record->verticalAlign = 2;
        *cache = {1, frames, data.data(), std::int32_t(data.size())};
        return 1;
    }
    static EditorFunctions table()
    {
        EditorFunctions functions{};
        functions.RenderFile = &RenderFile;
        return functions;
    }
};

class HypertextData : public HypertextRender
{
protected:
    void SetUp() override
    {
        HypertextRender::SetUp();
        FakeLibrary::calls = 0;
        FakeLibrary::frames = 3;
        context.params = &block.params;
        context.display = &display;
        context.library = &library;
        hypertext::UpdatePageLayout(context.layout, block.params, display);
    }

    HyperTextBlock block{0, 0, 16, 8};
    RegionDisplayInfo display = hypertexttest::screen(2);
    EditorFunctions library = FakeLibrary::table();
    hypertext::HypertextRenderContext context;
};

TEST_F(HypertextData, AreaWithoutPagesPlaysOneBlankPage)
{
    FrameDataResult out;
    hypertext::BuildFrameBlock(out, context);
    ASSERT_NE(out.data, nullptr);
    const std::vector<std::uint8_t> bytes(out.data, out.data + out.length);
    delete[] out.data;
    EXPECT_EQ(out.colorType, 2);
    EXPECT_EQ(out.screenWidth, 128);
    ASSERT_EQ(bytes.size(), 40u + 20u + 3u * 16u);
    EXPECT_EQ(bytes[1], '1');
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 40, bytes.begin() + 50)),
              (std::vector<std::uint8_t>{0, 201, 0, 30, 0, 20, 3, 0, 1, 0}));
    const AreaBlockResult read = readAreaDataBlock(bytes, 2);
    ASSERT_TRUE(read.block);
    ASSERT_EQ(read.block->pages.size(), 1u);
    EXPECT_EQ(read.block->pages[0].frameCount, 1);
    EXPECT_EQ(litCount(std::span(bytes).subspan(60)), 0);
}

TEST_F(HypertextData, SendDataCarriesEveryPageWithTheControllersSpeeds)
{
    hypertext::AppendPage(block.params, file(u"cut.gif"_s, "GIF89a broken"));
    hypertext::AppendPage(block.params, u"/no/such/page.hf"_s);
    const std::vector<std::uint8_t> bytes = hypertext::BuildSendBytes(context);
    // No block header: the broken picture as one dark frame, then the three rich-text frames.
    ASSERT_EQ(bytes.size(), 20u + 48u + 20u + 3u * 48u);
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10)),
              (std::vector<std::uint8_t>{0, 201, 0, 34, 0, 24, 3, 0, 1, 0}));
    EXPECT_EQ(litCount(std::span(bytes).subspan(20, 48)), 0);
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 68, bytes.begin() + 78)),
              (std::vector<std::uint8_t>{0, 201, 0, 34, 0, 24, 3, 0, 3, 0}));
    // Rich-text pages are rendered from their file.
    EXPECT_EQ(FakeLibrary::mode, 0);
    EXPECT_TRUE(FakeLibrary::hadPath);
}

TEST_F(HypertextData, FullColourScreensWithSwappedPlanesGetGreenThird)
{
    hypertext::AppendPage(block.params, u"/p/page.hf"_s);
    display.bSwapBG = 1;
    const std::vector<std::uint8_t> swapped = hypertext::BuildSendBytes(context);
    const AreaGeometry area = hypertext::InnerGeometry(block.params);
    EXPECT_TRUE(bitAt(std::span(swapped).subspan(20), area, 2, 0, 0));
    EXPECT_FALSE(bitAt(std::span(swapped).subspan(20), area, 1, 0, 0));
    display.bSwapBG = 0;
    const std::vector<std::uint8_t> plain = hypertext::BuildSendBytes(context);
    EXPECT_TRUE(bitAt(std::span(plain).subspan(20), area, 1, 0, 0));
}

TEST_F(HypertextData, FramePageHeadersCountFramesAndMarkAnimations)
{
    std::vector<QColor> colours;
    for (int i = 0; i < 12; ++i)
        colours.push_back(i % 2 ? Qt::red : Qt::blue);
    // A stored type of a single picture does not stop the animation of "X.GIF".
    hypertext::AppendPage(block.params, file(u"X.GIF"_s, hypertexttest::gifBytes(colours)));
    block.pages[0].Type = hypertext::kSinglePicture;
    hypertext::AppendPage(block.params, u"/p/three.hf"_s);
    block.pages[1].dispEffect = 204;
    FrameDataResult out;
    hypertext::BuildFrameBlock(out, context);
    const std::vector<std::uint8_t> bytes(out.data, out.data + out.length);
    delete[] out.data;
    const AreaBlockResult read = readAreaDataBlock(bytes, 2);
    ASSERT_TRUE(read.block);
    ASSERT_EQ(read.block->pages.size(), 2u);
    EXPECT_EQ(bytes[40 + 8], 12);
    EXPECT_EQ(bytes[40 + 9], 1);
    const std::size_t second = 40 + 20 + 12 * 48;
    EXPECT_EQ(bytes[second + 8], 3);
    EXPECT_EQ(bytes[second + 9], 0);
    EXPECT_EQ(bytes[second + 2] << 8 | bytes[second + 3], 30);
    EXPECT_EQ(FakeLibrary::continuousMode, 2);
}

TEST_F(HypertextData, OpeningAPageKeepsItsFramesAndTheLibrarysAlignment)
{
    display.nZoom = 3;
    hypertext::AppendPage(block.params, u"/p/three.hf"_s);
    const hypertext::OpenedPage opened = hypertext::OpenPage(context, 0, true, true);
    EXPECT_TRUE(opened.rendered);
    EXPECT_FALSE(opened.picture);
    EXPECT_EQ(FakeLibrary::mode, 1);
    // The page editor gets the new page's file to write the text into.
    EXPECT_TRUE(FakeLibrary::hadPath);
    const HyperTextPage& page = block.pages[0];
    // The page keeps its frames' planes, not their pictures: 16 x 8 LEDs in three planes of 2
    // bytes a row.
    EXPECT_EQ(page.reserved, 3 * 2 * 8);
    EXPECT_EQ(page.pageBufferLength, 3 * page.reserved);
    EXPECT_EQ(page.pageCount, 3);
    EXPECT_EQ(page.valign, 2);
    // The preview draws the shown frame's picture: at zoom 3, rows of 144 bytes, 24 rows.
    block.pages[0].currentPage = 2;
    const std::vector<std::uint8_t> preview = hypertext::RenderPreviewPicture(context);
    ASSERT_EQ(preview.size(), 144u * 24u);
    EXPECT_EQ((std::array{preview[0], preview[1], preview[2]}),
              (std::array<std::uint8_t, 3>{0, 255, 0}));
}

TEST_F(HypertextData, ABoundAreaWithoutPagesGetsAFirstPageFile)
{
    const QString expected = hypertext::NextPageFileName({});
    ASSERT_TRUE(hypertext::AddFirstPage(context));
    ASSERT_EQ(block.params.ItemCount, 1);
    EXPECT_EQ(block.pages[0].FileName, expected);
    EXPECT_TRUE(QFileInfo(expected).isFile());
    EXPECT_EQ(block.pages[0].Type, hypertext::kRichTextPage);
    EXPECT_FALSE(hypertext::AddFirstPage(context));
}

TEST_F(HypertextData, PreviewWithoutPagesIsOneDarkFrame)
{
    const std::vector<std::uint8_t> preview = hypertext::RenderPreviewPicture(context);
    ASSERT_EQ(preview.size(), 48u * 8u);
    EXPECT_EQ(preview[0], 68);
    EXPECT_EQ(FakeLibrary::calls, 0);
}

} // namespace
