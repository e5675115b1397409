// The movie as a whole: its header in the three containers, and the movie object the Flash area
// captures frames from.

#include "swf_render_support.h"
#include "swf_writer_support.h"

#include "swf/flash.h"
#include "swf/playing/movie_renderer.h"
#include "swf/playing/timeline_player.h"
#include "swf/reading/movie_reader.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

using namespace swftest;

namespace {

// Three frames: red, green, blue squares over the left half; a skipped DoAction in frame 2.
MovieWriter threeColours()
{
    MovieWriter movie(80, 60, 12.5, 13);
    movie.background(White);
    const QColor colours[] = {Red, Green, Blue};
    for (uint16_t id = 1; id <= 3; ++id)
        defineRectangle(movie, id, 0, 0, 40, 60, colours[id - 1]);
    for (uint16_t id = 1; id <= 3; ++id) {
        movie.remove(1);
        movie.place(1, id);
        if (id == 2)
            movie.tag(12, QByteArray(1, '\0'));
        movie.showFrame();
    }
    movie.end();
    return movie;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(SwfMovie, PlainZlibAndLzmaMoviesReadAndDrawTheSame)
{
    const MovieWriter movie = threeColours();
    const QByteArray files[] = {movie.fws(), movie.cws(), movie.zws()};
    const swf::SwfCompression kinds[] = {swf::SwfCompression::None, swf::SwfCompression::Zlib,
                                         swf::SwfCompression::Lzma};
    QImage first;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const swf::MovieResult result = swf::readMovie(files[i]);
        ASSERT_TRUE(result.movie) << swf::swfErrorText(result.error);
        EXPECT_EQ(result.movie->compression, kinds[i]);
        EXPECT_EQ(result.movie->version, 13);
        EXPECT_EQ(result.movie->frameRate, 12.5);
        EXPECT_EQ(result.movie->declaredFrameCount, 3);
        EXPECT_EQ(result.movie->stage, QRectF(0, 0, 1600, 1200));
        const Rendered frame = renderMovie(files[i], 2, 0, 0, true);
        ASSERT_EQ(frame.error, swf::SwfError::None);
        if (i == 0)
            first = frame.image;
        EXPECT_EQ(frame.image, first);
    }
    EXPECT_TRUE(near(first.pixel(20, 30), Green));
}

TEST(SwfMovie, SkippedKindsAreCounted)
{
    const swf::MovieResult result = swf::readMovie(threeColours().fws());
    ASSERT_TRUE(result.movie);
    EXPECT_TRUE(result.movie->partlySupported());
    EXPECT_EQ(result.movie->tagKinds.at(12).count, 1);
    EXPECT_TRUE(result.movie->tagKinds.at(12).skipped);
    EXPECT_EQ(result.movie->tagKinds.at(26).count, 3);
    EXPECT_FALSE(result.movie->tagKinds.at(26).skipped);
}

TEST(SwfMovie, FlashObjectCapturesFramesAtItsSize)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("colours.swf"), threeColours().cws());
    myflash::CFlash flash([] { return qint64(0); });
    EXPECT_FALSE(flash.IsLoaded());
    EXPECT_EQ(flash.GetFrameImage(1), nullptr);
    ASSERT_TRUE(flash.LoadMovie(path, 40, 20));
    EXPECT_TRUE(flash.IsLoaded());
    EXPECT_EQ(flash.GetFlashPath(), path);
    EXPECT_EQ(flash.GetTotalFrames(), 3);
    EXPECT_EQ(flash.SkippedKinds(), QStringList{QStringLiteral("DoAction")});
    flash.SetAntialias(false);

    // Frames count from 0: frame 2 is the third, blue.
    const QImage* image = flash.GetFrameImage(2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->format(), QImage::Format_RGB888);
    EXPECT_EQ(image->size(), QSize(40, 20));
    EXPECT_EQ(image->pixelColor(5, 10), Blue);
    EXPECT_EQ(image->pixelColor(35, 10), White);
    EXPECT_EQ(flash.CurrentFrame(), 2);
    // Frame 0 draws the frame on show without moving; going back replays.
    EXPECT_EQ(flash.GetFrameImage(0)->pixelColor(5, 10), Blue);
    EXPECT_EQ(flash.GetFrameImage(1)->pixelColor(5, 10), Green);
    flash.GotoFrame(0);
    EXPECT_EQ(flash.GetFrameImage(0)->pixelColor(5, 10), Red);
    EXPECT_EQ(flash.CurrentFrame(), 0);
}

// The 32-bit picture a capture reads is the frame image's pixels, drawn after the same seek.
TEST(SwfMovie, FrameCanvasIsTheFrameImageIn32Bits)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("colours.swf"), threeColours().fws());
    myflash::CFlash flash([] { return qint64(0); });
    EXPECT_EQ(flash.GetFrameCanvas(0), nullptr);
    ASSERT_TRUE(flash.LoadMovie(path, 40, 20));
    flash.SetAntialias(false);
    for (const int frame : {2, 1}) {
        SCOPED_TRACE(frame);
        const QImage* canvas = flash.GetFrameCanvas(frame);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->format(), QImage::Format_RGB32);
        EXPECT_EQ(canvas->size(), QSize(40, 20));
        EXPECT_EQ(flash.CurrentFrame(), frame);
        const QImage drawn = *canvas;
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_RGB888), *flash.GetFrameImage(0));
    }
    EXPECT_EQ(flash.GetFrameCanvas(0)->pixelColor(5, 10), Green);
}

TEST(SwfMovie, SetWidthAndHeightRules)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("colours.swf"), threeColours().fws());
    myflash::CFlash flash([] { return qint64(0); });
    EXPECT_TRUE(flash.SetWidthAndHeight(10, 10)); // no movie yet: true, nothing changes
    EXPECT_FALSE(flash.SetWidthAndHeight(0, 0));  // the current size and no frame image
    ASSERT_TRUE(flash.LoadMovie(path, 40, 20));
    const QImage* before = flash.GetFrameImage(0);
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(flash.SetWidthAndHeight(40, 20)); // the same size with a frame image: made anew
    EXPECT_TRUE(flash.SetWidthAndHeight(8, 6));
    EXPECT_EQ(flash.GetFrameImage(0)->size(), QSize(8, 6));
    EXPECT_FALSE(flash.SetWidthAndHeight(-1, 5));
    // Loading again at the same size still gives a frame image.
    ASSERT_TRUE(flash.LoadMovie(path, 8, 6));
    EXPECT_NE(flash.GetFrameImage(0), nullptr);
}

TEST(SwfMovie, PlayingFollowsTheClockAndLoops)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("colours.swf"), threeColours().fws());
    qint64 now = 1000;
    myflash::CFlash flash([&now] { return now; });
    ASSERT_TRUE(flash.LoadMovie(path, 8, 6));
    EXPECT_TRUE(flash.IsPlaying());
    EXPECT_EQ(flash.CurrentFrame(), 0);
    now += 80; // one frame at 12.5 frames per second
    EXPECT_EQ(flash.CurrentFrame(), 1);
    now += 160;
    EXPECT_EQ(flash.CurrentFrame(), 0); // looped: frames 2, then 0
    now += 80 * 3 * 1000 + 80;          // a thousand loops behind, and one frame
    EXPECT_EQ(flash.CurrentFrame(), 1);
    flash.SetLoop(false);
    flash.Rewind();
    now += 800;
    EXPECT_EQ(flash.CurrentFrame(), 2); // held on the last frame
    flash.Stop();
    flash.GotoFrame(1);
    now += 800;
    EXPECT_EQ(flash.CurrentFrame(), 1);
    EXPECT_FALSE(flash.IsPlaying());
}

TEST(SwfMovie, AFailedLoadSaysWhy)
{
    QTemporaryDir dir;
    const QString path =
        writeFile(dir, QStringLiteral("bad.swf"), QByteArray("FWS\x0A\xFF\xFF\x00\x00", 8));
    myflash::CFlash flash;
    EXPECT_FALSE(flash.LoadMovie(path, 10, 10));
    EXPECT_EQ(flash.LoadError(), swf::SwfError::LengthMismatch);
    EXPECT_FALSE(flash.LoadMovie(dir.filePath(QStringLiteral("missing.swf")), 10, 10));
    EXPECT_EQ(flash.LoadError(), swf::SwfError::FileUnreadable);
    EXPECT_FALSE(flash.IsLoaded());
    EXPECT_EQ(flash.GetTotalFrames(), 0);
    // A movie that reads but cannot have a frame image of the size asked for.
    const QString good = writeFile(dir, QStringLiteral("colours.swf"), threeColours().fws());
    EXPECT_FALSE(flash.LoadMovie(good, 5000, 5000));
    EXPECT_EQ(flash.LoadError(), swf::SwfError::BadFrameSize);
    EXPECT_FALSE(flash.IsLoaded());
    EXPECT_EQ(flash.GetFrameImage(0), nullptr);
}

// A movie whose stage is empty or has its corners swapped has nothing to capture: refused.
TEST(SwfMovie, AnEmptyOrInvertedStageIsRefused)
{
    QTemporaryDir dir;
    struct Stage
    {
        const char* name;
        int xMin, xMax, yMin, yMax;
    };
    for (const Stage& stage :
         {Stage{"empty", 0, 0, 0, 0}, Stage{"no height", 0, 2000, 400, 400},
          Stage{"inverted across", 2000, 0, 0, 2000}, Stage{"inverted down", 0, 2000, 2000, 0}}) {
        SCOPED_TRACE(stage.name);
        MovieWriter movie = threeColours();
        movie.declareStage(stage.xMin, stage.xMax, stage.yMin, stage.yMax);
        const QString path = writeFile(dir, QStringLiteral("stage.swf"), movie.fws());
        myflash::CFlash flash;
        EXPECT_FALSE(flash.LoadMovie(path, 10, 10));
        EXPECT_EQ(flash.LoadError(), swf::SwfError::BadStage);
        EXPECT_FALSE(flash.IsLoaded());
    }
}

// lxtool draws a frame only of a stage it can hold: the size is worked out in 64 bits before it
// becomes a picture's, so a stage of 2^30 twips at scale 64 is refused rather than drawn 1 x 1.
TEST(SwfMovie, LxtoolRefusesAStageItCannotDraw)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* name;
        int xMax;
        int yMax;
        const char* scale;
        const char* said;
    };
    const Case cases[] = {
        {"huge at 64", (1 << 30) - 1, (1 << 30) - 1, "64", "too large"},
        {"huge at 1", (1 << 30) - 1, (1 << 30) - 1, "1", "too large"},
        {"wide", (1 << 30) - 1, 200, "64", "too large"},
        {"inverted", -2000, 2000, "1", "empty or inverted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovieWriter movie = threeColours();
        movie.declareStage(0, c.xMax, 0, c.yMax);
        const QString path = writeFile(dir, QStringLiteral("stage.swf"), movie.fws());
        const QString picture = dir.filePath(QStringLiteral("frame.png"));
        const testsupport::ToolRun run =
            testsupport::runLxtool({"swf-frame", path, "1", "--scale", c.scale, "-o", picture});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(picture));
    }
}

TEST(SwfMovie, PlayersOnSeveralThreadsDrawOneSharedMovie)
{
    // Many curved outlines, each drawn for the first time by several threads at once: a path keeps
    // what it is turned into on its first drawing, which must happen once. Repeated on fresh
    // movies, as the first drawing is the one that counts.
    constexpr int Shapes = 500;
    constexpr int Threads = 8;
    constexpr int Movies = 30;
    MovieWriter movie(40, 40);
    movie.background(White);
    for (uint16_t id = 1; id <= Shapes; ++id) {
        ShapeWriter shape;
        const int fill = shape.solid(id % 2 ? Red : Blue);
        shape.moveTo(0, 0, 0, fill, 0);
        shape.curveTo(800, 0, 800, 800);
        shape.lineTo(0, 800);
        shape.lineTo(0, 0);
        movie.shape(id, shape);
        movie.place(id, id);
    }
    movie.showFrame();
    movie.end();
    const QByteArray file = movie.fws();
    for (int round = 0; round < Movies; ++round) {
        const swf::MovieResult shared = swf::readMovie(file);
        ASSERT_TRUE(shared.movie);
        std::latch start(Threads);
        std::atomic<int> wrong = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&] {
                swf::TimelinePlayer player(shared.movie);
                player.gotoFrame(1);
                QImage image(40, 40, QImage::Format_RGB32);
                start.arrive_and_wait();
                swf::renderFrame(player, image, false);
                if (!near(image.pixel(5, 30), Blue))
                    ++wrong;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(wrong, 0);
    }
}
