// The built-in effects on glyphs of known sizes, and the hollow and stroke passes on planes of
// known dots: which frames show what, where the moving glyphs stand, and which dots the passes
// keep, light or leave alone.

#include "plugins/colour_text/effects/colour_text_effects.h"
#include "plugins/colour_text/frames/colour_text_planes.h"
#include "tests/plugins/colour_text/colour_text_render_support.h"

#include <gtest/gtest.h>

namespace {

using colour_text::EffectFor;
using colour_text::EffectPicture;
using colour_text::EffectScene;
using colour_text::TextEffect;
using colour_text::TextFrameGeometry;
using colourtext::planeRows;
using colourtext::solidGlyph;
using Rows = std::vector<std::string>;

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);

struct Scene
{
    std::vector<QImage> glyphs;
    EffectScene scene;

    Scene(std::vector<QImage> cells, int rowBits, int height, int frameCount, int lead = 0)
        : glyphs(std::move(cells))
    {
        scene.glyphs = &glyphs;
        scene.lead = lead;
        scene.innerWidth = rowBits - lead;
        scene.innerHeight = height;
        scene.rowBits = rowBits;
        scene.frameCount = frameCount;
    }
    QImage picture(TextEffect effect, int p) const { return EffectPicture(scene, effect, p); }
};

bool isBlack(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) != 0)
                return false;
    return true;
}

bool columnLit(const QImage& picture, int x)
{
    if (x < 0 || x >= picture.width())
        return false;
    for (int y = 0; y < picture.height(); ++y)
        if ((picture.pixel(x, y) & 0xFFFFFF) != 0)
            return true;
    return false;
}

// The first lit column, -1 for a dark picture.
int firstLitColumn(const QImage& picture)
{
    for (int x = 0; x < picture.width(); ++x)
        if (columnLit(picture, x))
            return x;
    return -1;
}

// The first column with a pixel of `colour`, -1 when there is none.
int firstColumnOf(const QImage& picture, QRgb colour)
{
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixel(x, y) == colour)
                return x;
    return -1;
}

int litRows(const QImage& picture, int x)
{
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y)
        rows += (picture.pixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
    return rows;
}

TEST(ColourTextEffects, FormulasThatCannotHoldShowTheStaticText)
{
    struct Case
    {
        int effect;
        int lastStaticF; // the largest F that still shows the static text
    };
    const Case cases[] = {{0, -1}, {1, 1}, {2, 1},  {3, 1},   {4, 1},  {5, 0},  {6, 1},
                          {7, 1},  {8, 1}, {9, -1}, {10, -1}, {11, 0}, {12, 0}, {14, 999}};
    for (const Case& c : cases) {
        for (int f = 0; f <= 2; ++f) {
            const TextEffect expected =
                f <= c.lastStaticF || c.effect > 13 ? TextEffect::Static : TextEffect(c.effect);
            EXPECT_EQ(EffectFor(c.effect, f), expected) << c.effect << " F=" << f;
        }
    }
}

TEST(ColourTextEffects, BlinkShowsTheTextFiveFramesInTen)
{
    const Scene s({solidGlyph(4, 8)}, 16, 8, 30);
    for (int p = 0; p <= 30; ++p) {
        const bool shown = (p <= 4) || (p >= 10 && p <= 14) || (p >= 20 && p <= 24);
        EXPECT_EQ(!isBlack(s.picture(TextEffect::Blink, p)), shown) << p;
    }
}

TEST(ColourTextEffects, TypewriterShowsGlyphKFromFrameKPlusTwo)
{
    std::vector<QImage> cells(30, solidGlyph(1, 4));
    const Scene s(cells, 32, 4, 40);
    for (int p : {0, 1, 2, 5, 31, 32}) {
        const QImage picture = s.picture(TextEffect::Typewriter, p);
        for (int k = 0; k < 30; ++k)
            EXPECT_EQ(columnLit(picture, k), p == 0 || p >= k + 2) << "p=" << p << " k=" << k;
    }
}

TEST(ColourTextEffects, VerticalSquashAboveOneEightyFramesKeepsFullHeight)
{
    const Scene s({solidGlyph(4, 8)}, 8, 8, 200);
    for (int p : {0, 1, 100, 200})
        EXPECT_EQ(litRows(s.picture(TextEffect::VerticalSquash, p), 0), 8) << p;
    // With F = 2 the middle frame turns the glyph flat: 180 / 2 x 1 + 90 = 180 degrees.
    const Scene half({solidGlyph(4, 8)}, 8, 8, 2);
    EXPECT_EQ(litRows(half.picture(TextEffect::VerticalSquash, 0), 0), 8);
    EXPECT_TRUE(isBlack(half.picture(TextEffect::VerticalSquash, 1)));
}

TEST(ColourTextEffects, HorizontalSquashNarrowsToNothingAndComesBackMirrored)
{
    // Glyph 1 has a red first column; with F = 360, t = p + 91 degrees.
    QImage marked = solidGlyph(40, 4);
    for (int y = 0; y < 4; ++y)
        marked.setPixel(0, y, kRed);
    const Scene s({solidGlyph(40, 4), marked}, 80, 4, 360);
    EXPECT_TRUE(isBlack(s.picture(TextEffect::HorizontalSquash, 89)));
    const QImage narrow = s.picture(TextEffect::HorizontalSquash, 80); // sin 171 degrees
    EXPECT_EQ(firstLitColumn(narrow), 0);
    EXPECT_FALSE(columnLit(narrow, 7));
    // 270 degrees: full width, mirrored to the left of each glyph's column.
    const QImage mirrored = s.picture(TextEffect::HorizontalSquash, 179);
    EXPECT_EQ(mirrored.pixel(39, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(mirrored.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_FALSE(columnLit(mirrored, 40));
}

TEST(ColourTextEffects, MovingEffectsStartUnchangedAndFlipsTurnBack)
{
    QImage corner = solidGlyph(6, 8, kBlack);
    corner.setPixel(0, 0, qRgb(255, 255, 255)); // marks the top-left corner
    const Scene s({corner, solidGlyph(3, 2)}, 16, 8, 21);
    const QImage still = s.picture(TextEffect::Static, 0);
    for (TextEffect effect :
         {TextEffect::Swing, TextEffect::VerticalFlip, TextEffect::HorizontalFlip, TextEffect::Zoom,
          TextEffect::GlyphSpin, TextEffect::SpinAndScroll}) {
        EXPECT_EQ(s.picture(effect, 0), still) << int(effect);
    }
    EXPECT_EQ(s.picture(TextEffect::VerticalFlip, 20), still);
    EXPECT_EQ(s.picture(TextEffect::HorizontalFlip, 20), still);
    // A whole turn of every glyph about its centre.
    EXPECT_EQ(s.picture(TextEffect::GlyphSpin, 21), still);
    // Half way the text is mirrored about the centre line.
    EXPECT_EQ(s.picture(TextEffect::VerticalFlip, 10), still.mirrored(false, true));
    EXPECT_EQ(s.picture(TextEffect::HorizontalFlip, 10), still.mirrored(true, false));
}

// Every effect draws the same pictures from the still text drawn once beforehand as from none.
TEST(ColourTextEffects, StillTextDrawnBeforehandGivesTheSamePictures)
{
    QImage corner = solidGlyph(6, 8, kBlack);
    corner.setPixel(0, 0, qRgb(255, 255, 255));
    corner.setPixel(5, 3, qRgb(0, 255, 0));
    const Scene s({corner, solidGlyph(3, 2), solidGlyph(5, 7)}, 24, 9, 13, 3);
    const QImage still = colour_text::StillText(s.scene);
    EffectScene drawnBeforehand = s.scene;
    drawnBeforehand.stillText = &still;
    for (int index = 0; index <= int(TextEffect::Static); ++index) {
        const auto effect = TextEffect(index);
        for (int p = 0; p <= s.scene.frameCount; ++p) {
            EXPECT_EQ(EffectPicture(drawnBeforehand, effect, p), s.picture(effect, p))
                << "effect " << index << ", frame " << p;
        }
    }
}

TEST(ColourTextEffects, StacksBringTheGlyphsInOneAfterAnother)
{
    // Two glyphs 4 wide at columns 0 and 4 of 32 (the second red): from the right they travel 32
    // and 28 dots, over F - 1 = 60 frames.
    const Scene right({solidGlyph(4, 2), solidGlyph(4, 2, kRed)}, 32, 2, 61);
    struct Step
    {
        int p;
        int first;  // first lit column
        int second; // first red column, -1 when the second glyph is not in the picture yet
    };
    for (const Step& step : {Step{0, -1, -1}, Step{1, 31, -1}, Step{16, 16, -1}, Step{32, 0, -1},
                             Step{33, 0, 31}, Step{60, 0, 4}}) {
        const QImage picture = right.picture(TextEffect::StackFromRight, step.p);
        EXPECT_EQ(firstLitColumn(picture), step.first) << step.p;
        EXPECT_EQ(firstColumnOf(picture, kRed), step.second) << step.p;
    }

    // From the left the last glyph comes first: 8 dots, then the first 4, over 12 frames.
    const Scene left({solidGlyph(4, 2), solidGlyph(4, 2)}, 32, 2, 13);
    EXPECT_TRUE(isBlack(left.picture(TextEffect::StackFromLeft, 0)));
    const QImage entering = left.picture(TextEffect::StackFromLeft, 1); // 7 dots to go
    EXPECT_TRUE(columnLit(entering, 0));
    EXPECT_FALSE(columnLit(entering, 1));
    const QImage arrived = left.picture(TextEffect::StackFromLeft, 8);
    EXPECT_TRUE(columnLit(arrived, 4) && columnLit(arrived, 7));
    EXPECT_FALSE(columnLit(arrived, 3));
    const QImage done = left.picture(TextEffect::StackFromLeft, 12);
    EXPECT_EQ(done, left.picture(TextEffect::Static, 0));
}

// Planes of one frame, built from rows of '#' per plane.
struct Planes
{
    TextFrameGeometry geometry;
    std::vector<std::uint8_t> bytes;

    Planes(int lead, int width, int height, int planes)
    {
        geometry.lead = lead;
        geometry.w0 = width;
        geometry.h0 = height;
        geometry.rowBytes = (lead + width + 7) / 8;
        geometry.rowBits = 8 * geometry.rowBytes;
        geometry.planes = planes;
        bytes.assign(std::size_t(geometry.frameLength()), 0);
    }
    void draw(int plane, const Rows& rows)
    {
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c)
                if (rows[std::size_t(r)][std::size_t(c)] == '#') {
                    const int bit = geometry.lead + c;
                    bytes[std::size_t(plane * geometry.planeBytes() + r * geometry.rowBytes +
                                      bit / 8)] |= std::uint8_t(0x80u >> (bit % 8));
                }
    }
    Rows rows(int plane) const { return planeRows(bytes.data(), geometry, plane); }
};

TEST(ColourTextPasses, HollowKeepsTheEndsOfEveryRun)
{
    struct Case
    {
        Rows before;
        Rows after;
    };
    const Case cases[] = {
        // A solid 3 x 3 block keeps its eight border dots.
        {{".....", ".###.", ".###.", ".###.", "....."},
         {".....", ".###.", ".#.#.", ".###.", "....."}},
        // A single dot stays.
        {{".....", "..#..", "....."}, {".....", "..#..", "....."}},
        // Runs that reach the last column and row keep their end dots there.
        {{"..###", "..###", "..###"}, {"..###", "..#.#", "..###"}},
    };
    for (const Case& c : cases) {
        Planes planes(3, int(c.before[0].size()), int(c.before.size()), 2);
        planes.draw(0, c.before);
        planes.draw(1, c.before);
        colour_text::MakeHollow(planes.bytes.data(), planes.geometry);
        EXPECT_EQ(planes.rows(0), c.after);
        EXPECT_EQ(planes.rows(1), c.after);
    }
}

TEST(ColourTextPasses, StrokeOutlinesTheTextInItsColour)
{
    const Rows text = {".....", "..#..", ".....", "....#"};
    Planes full(5, 5, 4, 3);
    full.draw(0, text);
    colour_text::AddStroke(full.bytes.data(), full.geometry, colour_text::StrokeColourPlanes(5));
    EXPECT_EQ(full.rows(0), text); // lit dots keep their colour
    const Rows outline = {".###.", ".#.#.", ".####", "...#."};
    EXPECT_EQ(full.rows(1), outline);
    EXPECT_EQ(full.rows(2), outline);
    // Nothing outside the inner columns is lit.
    EXPECT_EQ(full.bytes[0] & 0xF8, 0);

    Planes single(0, 5, 4, 1);
    single.draw(0, text);
    const std::vector<std::uint8_t> before = single.bytes;
    colour_text::AddStroke(single.bytes.data(), single.geometry, 1);
    EXPECT_EQ(single.bytes, before);
}

TEST(ColourTextPasses, StrokeColoursFollowTheList)
{
    const unsigned expected[] = {0b001, 0b010, 0b011, 0b100, 0b101, 0b110, 0b111, 0, 0};
    for (int index = 0; index < 9; ++index)
        EXPECT_EQ(colour_text::StrokeColourPlanes(index), expected[index]) << index;
    EXPECT_EQ(colour_text::StrokeColourPlanes(-1), 0u);
}

} // namespace
