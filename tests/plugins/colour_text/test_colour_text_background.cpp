// The multi-colour text's animated background: the pace of its pictures, the blend into the dots
// the text leaves dark (thresholds, colour filter), and whole builds with a picture pack, a GIF
// of several frames and a movie read from a library file, all made here in a temporary folder;
// a library, type or picture that cannot be read leaves the text alone.

#include "platform/atomic_file.h"
#include "plugins/colour_text/colour_text_render.h"
#include "plugins/colour_text/frames/colour_text_background.h"
#include "plugins/colour_text/frames/colour_text_frame_renderer.h"
#include "tests/plugins/colour_text/colour_text_render_support.h"
#include "tests/plugins/hypertext/hypertext_test_support.h"
#include "tests/swf/swf_writer_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using colour_text::BackgroundBlend;
using colour_text::TextBlock;
using colour_text::TextFrameGeometry;
using colourtext::ColourTextArea;
using colourtext::litAt;

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr int kNoColour = -1;
constexpr int kMixed = -2;

// Planes of a dot colour: bit 0 red, bit 1 green, bit 2 blue.
constexpr int kRedDots = 1;
constexpr int kGreenDots = 2;
constexpr int kBlueDots = 4;

void writeBackgroundFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QString solidPicture(const QTemporaryDir& dir, const QString& name, QRgb colour)
{
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

// A movie of one full-stage rectangle a frame, in `colours`.
QByteArray solidMovie(const std::vector<QRgb>& colours)
{
    swftest::MovieWriter movie(16, 4);
    for (std::size_t i = 0; i < colours.size(); ++i)
        swftest::defineRectangle(movie, std::uint16_t(i + 1), 0, 0, 16, 4, QColor(colours[i]));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (i > 0)
            movie.remove(1);
        movie.place(1, std::uint16_t(i + 1));
        movie.showFrame();
    }
    movie.end();
    return movie.fws();
}

// A library of `types`, each the inner XML of one type element.
QString writeLibrary(const QTemporaryDir& dir, const QString& types)
{
    const QString path = dir.filePath(QStringLiteral("Background.xml"));
    writeBackgroundFile(path,
                        (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                        "<BackgroundType>") +
                         types + QStringLiteral("<Config SystemDir=\"/\"/></BackgroundType>\r\n"))
                            .toUtf8());
    return path;
}

QString packType(const QString& key, int speed, const QStringList& paths, int counts = -1)
{
    QString type = QStringLiteral("<%1 Counts=\"%2\" TypeName=\"t\" FileType=\"pack\" Speed=\"%3\" "
                                  "Select=\"0\">")
                       .arg(key)
                       .arg(counts < 0 ? paths.size() : counts)
                       .arg(speed);
    for (qsizetype i = 0; i < paths.size(); ++i)
        type += QStringLiteral("<Index_%1>%2</Index_%1>").arg(i).arg(paths[i]);
    return type + QStringLiteral("</%1>").arg(key);
}

QString oneFileType(const QString& key, const QString& kind, int speed, const QString& path)
{
    return QStringLiteral("<%1 Counts=\"1\" TypeName=\"t\" FileType=\"%2\" Speed=\"%3\" "
                          "Select=\"0\">%4</%1>")
        .arg(key, kind)
        .arg(speed)
        .arg(path);
}

// An area of a full-colour screen with no text, so that every inner dot shows the background,
// bound to a library and type.
struct BackgroundArea
{
    BackgroundArea(const QString& libraryPath, const QString& typeKey, int colorType = 2)
        : area(colourtext::rtfOf({}), ItemRect{0, 0, 16, 4}, colorType)
        , library(libraryPath.toUtf8())
        , key(typeKey.toUtf8())
    {
        area.params.Speed = 100;
        area.params.Pages = 6;
        area.params.BackgroundColor = 1;
        area.params.indexBackgroundColor = 0x7F7F7F;
    }

    ColorTextItemParams& item()
    {
        ColorTextItemParams& params = area.item();
        params.BackgroundConfigFileName = reinterpret_cast<std::uint8_t*>(library.data());
        params.BackgroundConfigFileNameLength = std::int32_t(library.size());
        params.BackgroundSelect = reinterpret_cast<std::uint8_t*>(key.data());
        params.BackgroundSelectLength = std::int32_t(key.size());
        return params;
    }

    TextBlock frames() { return colour_text::BuildFrameBlock(item(), area.display(), {}); }

    ColourTextArea area;
    QByteArray library;
    QByteArray key;
};

// The one colour of every inner dot of a frame, kNoColour when all are dark, kMixed when they
// differ.
int frameColour(const std::uint8_t* frame, const TextFrameGeometry& geometry)
{
    int colour = kNoColour;
    for (int row = 0; row < geometry.h0; ++row) {
        for (int column = 0; column < geometry.w0; ++column) {
            int dot = 0;
            for (int plane = 0; plane < geometry.planes; ++plane)
                dot |= litAt(frame, geometry, plane, row, column) ? 1 << plane : 0;
            if (row == 0 && column == 0)
                colour = dot == 0 ? kNoColour : dot;
            else if ((dot == 0 ? kNoColour : dot) != colour)
                return kMixed;
        }
    }
    return colour;
}

std::vector<int> slotColours(const TextBlock& block, const TextFrameGeometry& geometry)
{
    std::vector<int> colours;
    for (int slot = 0; slot < block.slots; ++slot)
        colours.push_back(frameColour(block.bytes.data() + colour_text::kFrameBlockHeaderBytes +
                                          std::size_t(slot) * std::size_t(block.frameLength),
                                      geometry));
    return colours;
}

TEST(ColourTextBackground, PicturesKeepPaceWithTheText)
{
    struct Case
    {
        int itemSpeed;
        int typeSpeed;
        std::vector<int> pictures; // of frames 0, 1, 2, ...
    };
    const Case cases[] = {
        {100, 50, {0, 1, 2, 3}},   // never faster than one picture a frame
        {100, 200, {0, 1, 1, 2}},  // half as fast
        {100, 0, {0, 1, 2, 3}},    // a speed that is no number
        {100, 5000, {0, 0, 0, 0}}, // held to 999: picture 1 from frame 5 on
        {100, 300, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        for (int j = 0; j < int(c.pictures.size()); ++j)
            EXPECT_EQ(colour_text::BackgroundPictureNumber(j, c.itemSpeed, c.typeSpeed),
                      c.pictures[std::size_t(j)])
                << c.itemSpeed << "/" << c.typeSpeed << " frame " << j;
    }
    EXPECT_EQ(colour_text::BackgroundPictureNumber(5, 100, 5000), 1);
}

TEST(ColourTextBackground, BlendLightsChannelsAboveTheirThresholdsWhereTheTextIsDark)
{
    struct Case
    {
        const char* what;
        int colorType;
        QRgb pixel;
        BackgroundBlend blend;
        int dots; // the colour the background dot takes
    };
    const BackgroundBlend mid{127, 127, 127, 0};
    const BackgroundBlend white{127, 127, 127, 0b111};
    const Case cases[] = {
        {"full colour", 2, qRgb(200, 0, 200), mid, kRedDots | kBlueDots},
        {"at the threshold stays dark", 2, qRgb(127, 128, 0), mid, kGreenDots},
        {"thresholds 255 light nothing", 2, kWhite, {255, 255, 255, 0}, kNoColour},
        {"one colour takes red", 0, qRgb(200, 200, 200), mid, kRedDots},
        {"white filter removes white", 2, kWhite, white, kNoColour},
        {"white filter keeps red", 2, kRed, white, kRedDots},
        {"white filter on one colour removes every red", 0, kRed, white, kNoColour},
        {"red filter removes pure red", 2, kRed, {127, 127, 127, 0b001}, kNoColour},
        {"red filter keeps yellow",
         2,
         qRgb(255, 255, 0),
         {127, 127, 127, 0b001},
         kRedDots | kGreenDots},
        {"green filter on two colours keeps red", 1, kRed, {127, 127, 127, 0b010}, kRedDots},
    };
    for (const Case& c : cases) {
        ColorTextItemParams params;
        params.rect = {3, 0, 10, 2};
        const TextFrameGeometry geometry = colour_text::FrameGeometry(params, c.colorType);
        QImage picture(4, 1, QImage::Format_RGB32);
        picture.fill(c.pixel);
        const std::vector<std::uint8_t> layer =
            colour_text::BackgroundLayer(geometry, picture, c.blend);
        EXPECT_EQ(frameColour(layer.data(), geometry), c.dots) << c.what;
    }
}

TEST(ColourTextBackground, TextDotsKeepTheirColourAndNeighboursStayDark)
{
    ColorTextItemParams params;
    params.rect = {3, 0, 10, 2};
    const TextFrameGeometry geometry = colour_text::FrameGeometry(params, 2);
    QImage picture(10, 2, QImage::Format_RGB32);
    picture.fill(kRed);
    const std::vector<std::uint8_t> layer =
        colour_text::BackgroundLayer(geometry, picture, {127, 127, 127, 0});
    std::vector<std::uint8_t> frame(std::size_t(geometry.frameLength()), 0);
    // One green text dot at inner column 4 of row 0.
    const int bit = geometry.lead + 4;
    frame[std::size_t(geometry.planeBytes() + bit / 8)] = std::uint8_t(0x80u >> (bit % 8));
    colour_text::OverlayBackground(frame.data(), geometry, layer);
    EXPECT_FALSE(litAt(frame.data(), geometry, 0, 0, 4));
    EXPECT_TRUE(litAt(frame.data(), geometry, 1, 0, 4));
    EXPECT_TRUE(litAt(frame.data(), geometry, 0, 0, 3));
    EXPECT_TRUE(litAt(frame.data(), geometry, 0, 1, 9));
    // The bits of the byte grid outside the area (3 before it, 3 after it) stay dark.
    EXPECT_EQ(frame[0] & 0xE0, 0);
    EXPECT_EQ(frame[1] & 0x07, 0);
}

TEST(ColourTextBackground, PackCyclesItsPicturesAtTheTypesPace)
{
    QTemporaryDir dir;
    const QStringList pictures = {solidPicture(dir, QStringLiteral("r.png"), kRed),
                                  solidPicture(dir, QStringLiteral("g.png"), kGreen),
                                  solidPicture(dir, QStringLiteral("b.png"), kBlue)};
    const QString library =
        writeLibrary(dir, packType(QStringLiteral("Type000"), 1, {pictures[2]}) +
                              packType(QStringLiteral("Type001"), 100, pictures) +
                              packType(QStringLiteral("Type002"), 200, pictures));
    struct Case
    {
        const char* key;
        std::vector<int> colours; // of frames 0..6
    };
    const Case cases[] = {
        {"Type001", {kRedDots, kGreenDots, kBlueDots, kRedDots, kGreenDots, kBlueDots, kRedDots}},
        {"Type002", {kRedDots, kGreenDots, kGreenDots, kBlueDots, kBlueDots, kRedDots, kRedDots}},
        // A key the library lacks plays Type000.
        {"Type042", std::vector<int>(7, kBlueDots)},
    };
    for (const Case& c : cases) {
        BackgroundArea area(library, QString::fromLatin1(c.key));
        const TextBlock block = area.frames();
        ASSERT_TRUE(block.ok()) << c.key;
        EXPECT_EQ(slotColours(block, area.area.geometry()), c.colours) << c.key;
    }
}

TEST(ColourTextBackground, SendDataAndPreviewCarryTheBackground)
{
    QTemporaryDir dir;
    const QString library =
        writeLibrary(dir, packType(QStringLiteral("Type001"), 100,
                                   {solidPicture(dir, QStringLiteral("r.png"), kRed),
                                    solidPicture(dir, QStringLiteral("g.png"), kGreen)}));
    BackgroundArea area(library, QStringLiteral("Type001"));
    const TextFrameGeometry geometry = area.area.geometry();
    const TextBlock sent = colour_text::BuildSendBlock(area.item(), area.area.display(), {});
    ASSERT_TRUE(sent.ok());
    const auto sentFrame = [&](int slot) {
        return frameColour(sent.bytes.data() + colour_text::kSendBlockHeaderBytes +
                               std::size_t(slot) * std::size_t(sent.frameLength),
                           geometry);
    };
    EXPECT_EQ(sentFrame(0), kRedDots);
    EXPECT_EQ(sentFrame(1), kGreenDots);
    EXPECT_EQ(sentFrame(6), sentFrame(5)); // the last slot repeats the one before

    colour_text::PreviewDots preview;
    int length = 0;
    const std::uint8_t* dots = preview.draw(1, area.item(), area.area.display(), {}, &length);
    ASSERT_NE(dots, nullptr);
    // The first dot of the first row (red, green, blue): the first picture's red.
    EXPECT_EQ(dots[0], 0xFF);
    EXPECT_EQ(dots[1], 0x00);
    EXPECT_EQ(dots[2], 0x00);

    area.item().BackgroundColor = 0;
    const TextBlock off = colour_text::BuildFrameBlock(area.item(), area.area.display(), {});
    EXPECT_EQ(slotColours(off, geometry), std::vector<int>(7, kNoColour));
}

TEST(ColourTextBackground, GifFramesCycleAndASingleFrameAddsNothing)
{
    QTemporaryDir dir;
    const QString threeFrames = dir.filePath(QStringLiteral("three.gif"));
    const QString oneFrame = dir.filePath(QStringLiteral("one.gif"));
    writeBackgroundFile(threeFrames, hypertexttest::gifBytes({Qt::red, Qt::green, Qt::blue}, 8, 4));
    writeBackgroundFile(oneFrame, hypertexttest::gifBytes({Qt::red}, 8, 4));
    const QString library = writeLibrary(
        dir,
        oneFileType(QStringLiteral("Type001"), QStringLiteral("MultiFrame"), 100, threeFrames) +
            oneFileType(QStringLiteral("Type002"), QStringLiteral("multiframe"), 100, oneFrame));
    BackgroundArea animated(library, QStringLiteral("Type001"));
    EXPECT_EQ(slotColours(animated.frames(), animated.area.geometry()),
              (std::vector<int>{kRedDots, kGreenDots, kBlueDots, kRedDots, kGreenDots, kBlueDots,
                                kRedDots}));
    BackgroundArea still(library, QStringLiteral("Type002"));
    EXPECT_EQ(slotColours(still.frames(), still.area.geometry()), std::vector<int>(7, kNoColour));
}

TEST(ColourTextBackground, MovieFramesWrapSoTheMovieNeverStalls)
{
    QTemporaryDir dir;
    const QString moviePath = dir.filePath(QStringLiteral("bg.swf"));
    writeBackgroundFile(moviePath, solidMovie({kRed, kGreen, kBlue}));
    const QString library = writeLibrary(
        dir, oneFileType(QStringLiteral("Type001"), QStringLiteral("Swf"), 100, moviePath) +
                 oneFileType(QStringLiteral("Type002"), QStringLiteral("SWF"), 200, moviePath));
    BackgroundArea everyFrame(library, QStringLiteral("Type001"));
    EXPECT_EQ(slotColours(everyFrame.frames(), everyFrame.area.geometry()),
              (std::vector<int>{kRedDots, kGreenDots, kBlueDots, kRedDots, kGreenDots, kBlueDots,
                                kRedDots}));
    // Slower than the text: the movie still moves on, one frame every second text frame.
    BackgroundArea halfSpeed(library, QStringLiteral("Type002"));
    EXPECT_EQ(slotColours(halfSpeed.frames(), halfSpeed.area.geometry()),
              (std::vector<int>{kRedDots, kGreenDots, kGreenDots, kBlueDots, kBlueDots, kRedDots,
                                kRedDots}));
}

// The preview's redraws share the backgrounds it read, also of areas drawn in turn, until an
// item, its area or the library file changes; each change shows at the next redraw.
TEST(ColourTextBackground, APreviewReadsTheBackgroundAgainOnlyWhenTheItemOrLibraryChanges)
{
    QTemporaryDir dir;
    QTemporaryDir rewritten;
    const QString red = solidPicture(dir, QStringLiteral("r.png"), kRed);
    const QString blue = solidPicture(dir, QStringLiteral("b.png"), kBlue);
    const QString library = writeLibrary(dir, packType(QStringLiteral("Type001"), 100, {red}) +
                                                  packType(QStringLiteral("Type002"), 100, {blue}));
    BackgroundArea area(library, QStringLiteral("Type001"));
    colour_text::PreviewBackgroundCache cache;
    const auto cached = [&] {
        colour_text::BackgroundSource source = colour_text::BackgroundSourceOf(area.item());
        source.frameCount = 0;
        return cache.background(source, area.area.geometry(), colour_text::BlendOf(area.item()));
    };
    colour_text::PreviewDots preview;
    // The red, green and blue of the preview's first dot.
    const auto firstDot = [&] {
        int length = 0;
        const std::uint8_t* dots = preview.draw(0, area.item(), area.area.display(), {}, &length);
        return dots ? std::vector<int>{dots[0], dots[1], dots[2]} : std::vector<int>{};
    };
    const std::vector<int> redDot{0xFF, 0, 0};
    const std::vector<int> greenDot{0, 0xFF, 0};
    const std::vector<int> blueDot{0, 0, 0xFF};

    const auto first = cached();
    EXPECT_EQ(cached(), first);
    EXPECT_EQ(firstDot(), redDot);
    EXPECT_EQ(firstDot(), redDot);

    area.key = "Type002";
    EXPECT_NE(cached(), first);
    EXPECT_EQ(firstDot(), blueDot);
    area.key = "Type001";
    EXPECT_EQ(cached(), first);
    EXPECT_EQ(firstDot(), redDot);

    area.area.params.BackgroundColor = 0;
    const std::vector<int> unlitDot = firstDot();
    area.area.params.BackgroundColor = 1;
    auto before = cached();
    area.area.params.indexBackgroundColor = 0xFFFFFF; // no channel passes
    EXPECT_NE(cached(), before);
    EXPECT_EQ(firstDot(), unlitDot);
    area.area.params.indexBackgroundColor = 0x7F7F7F;

    before = cached();
    area.area.params.rect.AreaW = 8;
    EXPECT_NE(cached(), before);
    EXPECT_EQ(firstDot(), redDot);

    // The library dialog writes the library as a new file renamed over the old one.
    before = cached();
    const QString green = solidPicture(dir, QStringLiteral("g.png"), kGreen);
    const QString other =
        writeLibrary(rewritten, packType(QStringLiteral("Type001"), 100, {green}));
    QFile written(other);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(writeFileAtomically(library, written.readAll()));
    EXPECT_NE(cached(), before);
    EXPECT_EQ(firstDot(), greenDot);
}

TEST(ColourTextBackground, WhatCannotBeReadLeavesTheTextAlone)
{
    QTemporaryDir dir;
    const QString red = solidPicture(dir, QStringLiteral("r.png"), kRed);
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    writeBackgroundFile(broken, QByteArray("\x89PNG\r\n\x1a\n broken", 16));
    const QString brokenLibrary = dir.filePath(QStringLiteral("broken.xml"));
    writeBackgroundFile(brokenLibrary, QByteArray("<BackgroundType><Type000 FileType=\"Pack\""));
    const QString library = writeLibrary(
        dir, packType(QStringLiteral("Type001"), 100,
                      {red, broken, dir.filePath(QStringLiteral("missing.png"))}) +
                 packType(QStringLiteral("Type002"), 100, {red}, 0) +
                 oneFileType(QStringLiteral("Type003"), QStringLiteral("Swf"), 100, broken) +
                 oneFileType(QStringLiteral("Type004"), QStringLiteral("MultiFrame"), 100, broken) +
                 oneFileType(QStringLiteral("Type005"), QStringLiteral("Movie"), 100, red));
    struct Case
    {
        QString library;
        const char* key;
        std::vector<int> colours;
        const char* problemKey;
    };
    const std::vector<int> dark(7, kNoColour);
    const Case cases[] = {
        // Pictures 1 and 2 cannot be read: their frames show the text alone.
        {library,
         "Type001",
         {kRedDots, kNoColour, kNoColour, kRedDots, kNoColour, kNoColour, kRedDots},
         "ColourTextBackgroundPicture"},
        // Counts 0 is taken as 1.
        {library, "Type002", std::vector<int>(7, kRedDots), ""},
        {library, "Type003", dark, "ColourTextBackgroundPicture"},
        {library, "Type004", dark, "ColourTextBackgroundPicture"},
        {library, "Type005", dark, ""},
        // Neither the key nor Type000 is there.
        {library, "Type009", dark, "ColourTextBackgroundLibrary"},
        {brokenLibrary, "Type000", dark, "ColourTextBackgroundLibrary"},
        {dir.filePath(QStringLiteral("none.xml")), "Type000", dark, "ColourTextBackgroundLibrary"},
        {QString(), "Type000", dark, "ColourTextBackgroundLibrary"},
    };
    for (const Case& c : cases) {
        BackgroundArea area(c.library, QString::fromLatin1(c.key));
        const TextBlock block = area.frames();
        ASSERT_TRUE(block.ok()) << c.key;
        EXPECT_EQ(slotColours(block, area.area.geometry()), c.colours) << c.key;
        const colour_text::TextBackground background = colour_text::TextBackground::load(
            colour_text::BackgroundSourceOf(area.item()), area.area.geometry(),
            colour_text::BlendOf(area.item()));
        EXPECT_EQ(background.problemKey(), QString::fromLatin1(c.problemKey)) << c.key;
    }
}

} // namespace
