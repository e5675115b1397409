// The timeline: placements with matrices and colour transforms, depths, moves and removals,
// sprites on their own timelines, labels, the limits of nesting and of the display list, and the
// work of playing many frames.

#include "swf_render_support.h"
#include "swf_writer_support.h"

#include "swf/playing/movie_renderer.h"
#include "swf/playing/timeline_player.h"
#include "swf/reading/movie_reader.h"

#include <gtest/gtest.h>

using namespace swftest;

namespace {

QColor at(const QByteArray& file, int frame, int x, int y)
{
    const Rendered rendered = renderMovie(file, frame);
    EXPECT_EQ(rendered.error, swf::SwfError::None);
    return rendered.image.isNull() ? QColor() : QColor(rendered.image.pixel(x, y));
}

// A white background and sprite `id` of three frames that fill 100 x 100 red, green and blue.
void defineRedGreenBlueSprite(MovieWriter& movie, uint16_t id)
{
    movie.background(White);
    defineRectangle(movie, 1, 0, 0, 100, 100, Red);
    defineRectangle(movie, 2, 0, 0, 100, 100, Green);
    defineRectangle(movie, 3, 0, 0, 100, 100, Blue);
    TagStream sprite;
    for (uint16_t shape : {1, 2, 3}) {
        sprite.remove(1);
        sprite.place(1, shape);
        sprite.showFrame();
    }
    sprite.end();
    movie.sprite(id, sprite);
}

} // namespace

TEST(SwfTimeline, DepthsMovesAndRemovals)
{
    // Frame 1: red square (depth 1) under a blue one (depth 2) at the centre. Frame 2: blue moves
    // 40 pixels right. Frame 3: red is removed. Frame 4: a green square replaces blue by a move.
    MovieWriter movie(100, 100);
    movie.background(White);
    defineRectangle(movie, 1, 20, 20, 40, 40, Red);
    defineRectangle(movie, 2, 30, 30, 20, 20, Blue);
    defineRectangle(movie, 3, 30, 30, 20, 20, Green);
    movie.place(2, 2);
    movie.place(1, 1);
    movie.showFrame();
    movie.place(2, std::nullopt, QTransform::fromTranslate(40 * Twips, 0), true);
    movie.showFrame();
    movie.remove(1);
    movie.showFrame();
    movie.place(2, 3, std::nullopt, true);
    movie.showFrame();
    movie.end();
    const QByteArray file = movie.fws();

    EXPECT_EQ(at(file, 1, 40, 40), Blue);
    EXPECT_EQ(at(file, 1, 25, 25), Red);
    EXPECT_EQ(at(file, 2, 40, 40), Red);
    EXPECT_EQ(at(file, 2, 80, 40), Blue);
    EXPECT_EQ(at(file, 3, 40, 40), White);
    EXPECT_EQ(at(file, 4, 80, 40), Green); // the moved matrix stays with the new character
    EXPECT_EQ(at(file, 9, 80, 40), Green); // past the end: the last frame
}

TEST(SwfTimeline, MatricesScaleRotateAndTranslate)
{
    // A 10 x 10 square at the origin, scaled 4 times, turned a quarter and moved to (60, 20): it
    // covers x 20..60 and y 20..60.
    MovieWriter movie(100, 100);
    movie.background(White);
    defineRectangle(movie, 1, 0, 0, 10, 10, Red);
    movie.place(1, 1, QTransform(0, 4, -4, 0, 60 * Twips, 20 * Twips));
    movie.showFrame();
    movie.end();
    const QByteArray file = movie.fws();
    EXPECT_EQ(at(file, 1, 25, 25), Red);
    EXPECT_EQ(at(file, 1, 55, 55), Red);
    EXPECT_EQ(at(file, 1, 65, 25), White);
    EXPECT_EQ(at(file, 1, 15, 25), White);
}

TEST(SwfTimeline, ColourTransformsWithAndWithoutAlpha)
{
    struct Case
    {
        const char* name;
        std::vector<int> multiply, add;
        bool withAlpha;
        QColor expected;
    };
    const Case cases[] = {
        {"red halved, blue added", {128, 256, 256}, {0, 0, 255}, false, QColor(128, 0, 255)},
        {"add only", {}, {-255, 100, 0}, false, QColor(0, 100, 0)},
        {"alpha halved over white", {256, 256, 256, 128}, {}, true, QColor(255, 127, 127)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovieWriter movie(100, 100);
        movie.background(White);
        defineRectangle(movie, 1, 0, 0, 100, 100, Red);
        movie.placeTinted(1, 1, c.multiply, c.add, c.withAlpha);
        movie.showFrame();
        movie.end();
        const QColor pixel = at(movie.fws(), 1, 50, 50);
        EXPECT_TRUE(near(pixel.rgb(), c.expected, 1)) << qPrintable(pixel.name());
    }
}

TEST(SwfTimeline, SpritesPlayTheirOwnTimelineAndLoop)
{
    // A sprite of three frames (red, green, blue) in a movie of five frames whose own frames
    // change nothing: the sprite shows red, green, blue, red, green.
    MovieWriter movie(100, 100);
    defineRedGreenBlueSprite(movie, 10);
    // Scaled to the left half, so the sprite's matrix is seen to apply to its children.
    movie.place(1, 10, QTransform::fromScale(0.5, 1));
    for (int i = 0; i < 5; ++i)
        movie.showFrame();
    movie.end();
    const QByteArray file = movie.fws();
    const QColor expected[] = {Red, Green, Blue, Red, Green};
    for (int frame = 1; frame <= 5; ++frame) {
        EXPECT_EQ(at(file, frame, 25, 50), expected[frame - 1]) << "frame " << frame;
        EXPECT_EQ(at(file, frame, 75, 50), White);
    }
}

TEST(SwfTimeline, LabelsNameFrames)
{
    MovieWriter movie(10, 10);
    movie.showFrame();
    movie.label("start");
    movie.showFrame();
    movie.label("end");
    movie.showFrame();
    movie.end();
    const swf::MovieResult result = swf::readMovie(movie.fws());
    ASSERT_TRUE(result.movie);
    EXPECT_EQ(result.movie->timeline.labels.value("start"), 2);
    EXPECT_EQ(result.movie->timeline.labels.value("end"), 3);
    EXPECT_EQ(result.movie->timeline.frames.size(), 3u);
}

TEST(SwfTimeline, SpriteNestingLimit)
{
    // Sprite n places sprite n - 1; sprite 1 places a shape. 64 levels play, 65 are refused,
    // and so is a sprite that places itself.
    const auto chain = [](int levels, bool selfPlacing) {
        MovieWriter movie(10, 10);
        defineRectangle(movie, 1000, 0, 0, 10, 10, Red);
        for (int level = 1; level <= levels; ++level) {
            TagStream sprite;
            sprite.place(1,
                         selfPlacing && level == levels ? level : (level == 1 ? 1000 : level - 1));
            sprite.showFrame();
            sprite.end();
            movie.sprite(uint16_t(level), sprite);
        }
        movie.place(1, uint16_t(levels));
        movie.showFrame();
        movie.end();
        return movie.fws();
    };
    const Rendered deepest = renderMovie(chain(64, false), 1);
    ASSERT_EQ(deepest.error, swf::SwfError::None);
    EXPECT_TRUE(near(deepest.image.pixel(5, 5), Red));
    EXPECT_EQ(swf::readMovie(chain(65, false)).error, swf::SwfError::NestingTooDeep);
    EXPECT_EQ(swf::readMovie(chain(3, true)).error, swf::SwfError::NestingTooDeep);
}

TEST(SwfTimeline, DisplayListLimit)
{
    // A sprite of 300 objects placed at 300 depths: 90,000 objects on show are refused when
    // the frame is played, not when the movie loads.
    MovieWriter movie(10, 10);
    defineRectangle(movie, 1, 0, 0, 1, 1, Red);
    TagStream sprite;
    for (uint16_t depth = 1; depth <= 300; ++depth)
        sprite.place(depth, 1);
    sprite.showFrame();
    sprite.end();
    movie.sprite(2, sprite);
    for (uint16_t depth = 1; depth <= 300; ++depth)
        movie.place(depth, 2);
    movie.showFrame();
    movie.end();
    const swf::MovieResult result = swf::readMovie(movie.fws());
    ASSERT_TRUE(result.movie);
    swf::TimelinePlayer player(result.movie);
    EXPECT_EQ(player.gotoFrame(1), swf::SwfError::DisplayListTooLarge);
    EXPECT_EQ(player.error(), swf::SwfError::DisplayListTooLarge);
}

TEST(SwfTimeline, PlayingForwardIsLinearAndGoingBackReplays)
{
    // 100,000 frames, each moving one object: frames 1..N in order cost one step per frame and
    // one per tag, however many frames went before.
    constexpr int Frames = 100000;
    MovieWriter movie(10, 10);
    defineRectangle(movie, 1, 0, 0, 1, 1, Red);
    movie.place(1, 1);
    for (int i = 0; i < Frames; ++i) {
        movie.place(1, std::nullopt, QTransform::fromTranslate(i % 100, 0), true);
        movie.showFrame();
    }
    movie.end();
    const swf::MovieResult result = swf::readMovie(movie.fws());
    ASSERT_TRUE(result.movie);
    swf::TimelinePlayer player(result.movie);
    EXPECT_EQ(player.totalFrames(), Frames);
    for (int frame = 1; frame <= Frames; ++frame)
        ASSERT_EQ(player.gotoFrame(frame), swf::SwfError::None);
    // One step per frame, one per move, one per ShowFrame, and the first placement.
    const qint64 forward = player.workDone();
    EXPECT_LE(forward, 3 * qint64(Frames) + 1);
    EXPECT_EQ(player.currentFrame(), Frames);
    // Back to frame 10: played again from frame 1, ten frames' work.
    player.gotoFrame(10);
    EXPECT_LE(player.workDone() - forward, 3 * 10 + 1);
    EXPECT_EQ(player.currentFrame(), 10);
}

TEST(SwfTimeline, AMovieWithoutFramesShowsOneEmptyFrame)
{
    // Only an End tag: frame 1 is the background, reached without playing forever.
    MovieWriter movie(10, 10);
    movie.background(Blue);
    movie.end();
    const Rendered frame = renderMovie(movie.fws(), 1);
    ASSERT_EQ(frame.error, swf::SwfError::None);
    EXPECT_TRUE(near(frame.image.pixel(5, 5), Blue));
}

TEST(SwfTimeline, PlayingToAFrameHasABudget)
{
    // 65,535 sprites of one empty frame, on show from frame 1: every frame of the movie moves
    // each of them on. Thirty frames play; frame 2,000 in one call is refused once the call's
    // budget is spent, instead of taking its 130 million steps.
    MovieWriter movie(10, 10);
    TagStream empty;
    empty.showFrame();
    empty.end();
    movie.sprite(1, empty);
    for (int depth = 1; depth <= 65535; ++depth)
        movie.place(uint16_t(depth), 1);
    for (int i = 0; i < 2000; ++i)
        movie.showFrame();
    movie.end();
    const swf::MovieResult result = swf::readMovie(movie.fws());
    ASSERT_TRUE(result.movie);
    swf::TimelinePlayer near(result.movie);
    EXPECT_EQ(near.gotoFrame(30), swf::SwfError::None);
    swf::TimelinePlayer far(result.movie);
    EXPECT_EQ(far.gotoFrame(2000), swf::SwfError::TooComplex);
    EXPECT_LE(far.workDone(), swf::MaxWorkPerSeek + 1);
}

TEST(SwfTimeline, LoopingKeepsWhatFrameOnePlacedPlaying)
{
    // A child sprite of three frames (red, green, blue) placed in frame 1 of a two-frame
    // timeline that also shows a black corner in its frame 2. When that timeline loops the
    // child plays on (red, green, blue, red, ...) and the corner goes: whether the timeline is a
    // sprite or the movie's own, played on with looping. Going back to frame 1 starts over.
    MovieWriter movie(100, 100);
    defineRedGreenBlueSprite(movie, 10);
    defineRectangle(movie, 4, 0, 0, 10, 10, Black);
    TagStream parent;
    parent.place(1, 10);
    parent.showFrame();
    parent.place(2, 4);
    parent.showFrame();
    parent.end();
    movie.sprite(11, parent);

    const auto colourAt = [](const swf::TimelinePlayer& player, int x, int y) {
        QImage image(100, 100, QImage::Format_RGB32);
        swf::renderFrame(player, image, false);
        return QColor(image.pixel(x, y));
    };
    const QColor colours[] = {Red, Green, Blue, Red, Green, Blue};
    const auto expectSixFrames = [&](const QByteArray& file, const auto& step) {
        const swf::MovieResult result = swf::readMovie(file);
        ASSERT_TRUE(result.movie);
        swf::TimelinePlayer player(result.movie);
        ASSERT_EQ(player.gotoFrame(1), swf::SwfError::None);
        for (int i = 0; i < 6; ++i) {
            if (i > 0) {
                ASSERT_EQ(step(player, i + 1), swf::SwfError::None);
            }
            EXPECT_EQ(colourAt(player, 50, 50), colours[i]) << "frame " << i + 1;
            EXPECT_EQ(colourAt(player, 5, 5), i % 2 == 1 ? Black : colours[i]) << i + 1;
        }
        ASSERT_EQ(player.gotoFrame(1), swf::SwfError::None);
        EXPECT_EQ(colourAt(player, 50, 50), Red);
    };

    MovieWriter inSprite = movie;
    inSprite.place(1, 11);
    for (int i = 0; i < 6; ++i)
        inSprite.showFrame();
    inSprite.end();
    {
        SCOPED_TRACE("a looping sprite");
        expectSixFrames(inSprite.fws(),
                        [](swf::TimelinePlayer& p, int f) { return p.gotoFrame(f); });
    }
    MovieWriter onStage = movie;
    onStage.place(1, 10);
    onStage.showFrame();
    onStage.place(2, 4);
    onStage.showFrame();
    onStage.end();
    {
        SCOPED_TRACE("the movie looping while it plays");
        expectSixFrames(onStage.fws(),
                        [](swf::TimelinePlayer& p, int) { return p.nextFrame(true); });
    }
}

TEST(SwfTimeline, HiddenPlacementsAndClipActions)
{
    // PlaceObject3 of a red square with a blur filter before its visible flag: 0 hides it, 1 and
    // no flag show it. A PlaceObject2 with clip actions is drawn, and its scripts are counted
    // as left out.
    struct Case
    {
        const char* name;
        std::optional<uint8_t> visible;
        QColor expected;
    };
    const Case cases[] = {
        {"hidden", 0, White},
        {"visible", 1, Red},
        {"no visible flag", std::nullopt, Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovieWriter movie(10, 10);
        movie.background(White);
        defineRectangle(movie, 1, 0, 0, 10, 10, Red);
        BitWriter place;
        place.u8(0x02);                           // has character
        place.u8(c.visible ? 0x20 | 0x01 : 0x01); // has visible, has filters
        place.u16(1);                             // depth
        place.u16(1);                             // character
        place.u8(1);                              // one filter: blur
        place.u8(1);
        place.bytes(QByteArray(9, '\x01'));
        if (c.visible)
            place.u8(*c.visible);
        movie.tag(70, place.data());
        movie.showFrame();
        movie.end();
        EXPECT_EQ(at(movie.fws(), 1, 5, 5), c.expected);
    }

    MovieWriter movie(10, 10);
    movie.background(White);
    defineRectangle(movie, 1, 0, 0, 10, 10, Red);
    BitWriter place;
    place.u8(0x80 | 0x02); // clip actions, has character
    place.u16(1);
    place.u16(1);
    place.bytes(QByteArray(10, '\0')); // no events, then the end of the actions
    movie.tag(26, place.data());
    movie.showFrame();
    movie.end();
    EXPECT_EQ(at(movie.fws(), 1, 5, 5), Red);
    const swf::MovieResult result = swf::readMovie(movie.fws());
    ASSERT_TRUE(result.movie);
    EXPECT_TRUE(result.movie->partlySupported());
    EXPECT_EQ(result.movie->skippedFeatures.value(QStringLiteral("clip actions")), 1);
}
