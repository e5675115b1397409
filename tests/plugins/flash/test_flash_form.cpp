// The Flash editor's rules without its window: the rectangle it keeps, what a movie and the
// record box set in the block, the memory warning, the movies it keeps open and the stored path.

#include "plugin-api/region_records.h"
#include "plugins/flash/flash_form.h"
#include "swf/flash.h"
#include "tests/plugins/flash/flash_capture_support.h"
#include "tests/plugins/flash/flash_editor_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace flash;

bool SameRect(const ItemRect& a, const ItemRect& b)
{
    return a.PointX == b.PointX && a.PointY == b.PointY && a.AreaW == b.AreaW && a.AreaH == b.AreaH;
}

TEST(FlashForm, ListsAndRecordTimeEntries)
{
    EXPECT_EQ(SpeedTexts().size(), 10);
    const QStringList shares = FrameShareTexts();
    ASSERT_EQ(shares.size(), 20);
    EXPECT_EQ(shares.first(), QStringLiteral("5%"));
    EXPECT_EQ(shares.at(9), QStringLiteral("50%"));
    EXPECT_EQ(shares.last(), QStringLiteral("100%"));
    EXPECT_EQ(SecondsTexts().last(), QStringLiteral("15"));
    // A stored time outside 1..15 (an old or edited file) still selects an entry of the list.
    const struct
    {
        int stored;
        int entry;
    } cases[] = {{1, 0}, {3, 2}, {15, 14}, {0, 0}, {-4, 0}, {99, 14}};
    for (const auto& c : cases)
        EXPECT_EQ(RecordTimeEntry(c.stored), c.entry) << c.stored;
}

TEST(FlashForm, TypedRectangleIsCheckedAndRaisedToTheStoresMinimum)
{
    const AreaBounds screen{128, 32, 2, 0};
    const ItemRect stored{2, 2, 40, 16};
    const struct
    {
        const char* what;
        ItemRect stored;
        ItemRect typed;
        AreaBounds bounds;
        ItemRect kept;
    } cases[] = {
        {"fits", stored, {10, 4, 60, 20}, screen, {10, 4, 60, 20}},
        // The store would reset a narrower area when the file is opened again.
        {"width 5 becomes 16", stored, {2, 2, 5, 16}, screen, {2, 2, 16, 16}},
        {"height 3 becomes 8", stored, {2, 2, 40, 3}, screen, {2, 2, 40, 8}},
        {"past the margin", stored, {100, 2, 40, 16}, screen, stored},
        {"inside the margin", stored, {1, 2, 40, 16}, screen, stored},
        {"raised past the screen", stored, {120, 2, 5, 16}, screen, stored},
        {"no room inside the border", stored, {2, 2, 40, 8}, {128, 32, 2, 4}, stored},
        {"invalid stored, refused typed",
         {200, 2, 40, 16},
         {100, 2, 40, 16},
         screen,
         {2, 2, 18, 18}},
        {"invalid stored, valid typed", {200, 2, 40, 16}, {4, 4, 20, 10}, screen, {4, 4, 20, 10}},
    };
    for (const auto& c : cases) {
        const ItemRect kept = ApplyTypedRect(c.stored, c.typed, c.bounds);
        EXPECT_TRUE(SameRect(kept, c.kept)) << c.what << ": " << kept.PointX << "," << kept.PointY
                                            << " " << kept.AreaW << "x" << kept.AreaH;
    }
    EXPECT_TRUE(SameRect(LockedAreaRect(screen), {2, 2, 124, 28}));
}

TEST(FlashForm, MovieLengthChoosesRecordingOrStepping)
{
    const struct
    {
        long frames;
        int record;
        int fps;
        int share;
    } cases[] = {{1, 1, 9, 19}, {20, 1, 9, 19}, {29, 1, 9, 19}, {30, 0, 3, 9}, {300, 0, 3, 9}};
    for (const auto& c : cases) {
        FlashItemParams params;
        params.nRecordTime = 7;
        ApplyMovieDefaults(params, c.frames);
        EXPECT_EQ(params.bRecord, c.record) << c.frames;
        EXPECT_EQ(params.nIndexFPS, c.fps) << c.frames;
        EXPECT_EQ(params.nIndexFrameCount, c.share) << c.frames;
        // A recorded movie is recorded for 3 s; a stepped one keeps the time it had.
        EXPECT_EQ(params.nRecordTime, c.record ? 3 : 7) << c.frames;
    }
}

TEST(FlashForm, RecordBoxTakesTheWholeMovieAtTheFastestRate)
{
    FlashItemParams params;
    params.nIndexFPS = 2;
    params.nIndexFrameCount = 4;
    ApplyRecordChoice(params, true);
    EXPECT_EQ(params.bRecord, 1);
    EXPECT_EQ(params.nIndexFPS, 9);
    EXPECT_EQ(params.nIndexFrameCount, 19);
    params.nIndexFPS = 2;
    ApplyRecordChoice(params, false);
    EXPECT_EQ(params.bRecord, 0);
    EXPECT_EQ(params.nIndexFPS, 2);
}

TEST(FlashForm, MemoryWarningWeighsTheRowsOnTheByteGrid)
{
    // 50 x 20 at x = 13: rows start at bit 5 and take 56 bits, 7 bytes; 140 bytes a plane.
    FlashItemParams params;
    params.rect = {13, 0, 50, 20};
    RegionDisplayInfo display;
    display.nColorType = 1; // two planes: 280 bytes a frame
    params.memoryLimit = 2800;
    EXPECT_EQ(FramesExceedMemory(params, display, 10), false);
    params.memoryLimit = 2799;
    EXPECT_EQ(FramesExceedMemory(params, display, 10), true);
    // A border that leaves nothing inside gives no answer: the warning keeps its state.
    params.border.BorderType = 1;
    params.border.WidthMagic = 10;
    EXPECT_FALSE(FramesExceedMemory(params, display, 10).has_value());
}

class FlashMovies : public ::testing::Test
{
protected:
    QString movie(const QString& name, int frames)
    {
        return flashtest::writeMovie(dir, name, flashtest::columnMovie(frames, 32));
    }
    QString brokenFile(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("FWS\x0a not a movie");
        return path;
    }

    QTemporaryDir dir;
    MovieCache cache;
};

TEST_F(FlashMovies, OpeningReadsOnceAndReplacesTheCurrentMovie)
{
    const QString first = movie(QStringLiteral("first.swf"), 20);
    const QString second = movie(QStringLiteral("second.swf"), 300);

    const MovieOpening opened = OpenMovie(cache, first, {});
    ASSERT_NE(opened.movie, nullptr);
    EXPECT_FALSE(opened.fromCache);
    EXPECT_EQ(opened.movie->GetTotalFrames(), 20);
    const MovieOpening again = OpenMovie(cache, first, first);
    EXPECT_TRUE(again.fromCache);
    EXPECT_EQ(again.movie, opened.movie);

    const MovieOpening other = OpenMovie(cache, second, first);
    ASSERT_NE(other.movie, nullptr);
    EXPECT_EQ(other.movie->GetTotalFrames(), 300);
    EXPECT_EQ(cache.find(first), nullptr);
    EXPECT_EQ(cache.find(second), other.movie);
}

TEST_F(FlashMovies, UnreadableMovieKeepsTheCurrentOne)
{
    const QString current = movie(QStringLiteral("current.swf"), 20);
    ASSERT_NE(OpenMovie(cache, current, {}).movie, nullptr);
    const QString broken = brokenFile(QStringLiteral("broken.swf"));
    for (const QString& path : {broken, dir.filePath(QStringLiteral("missing.swf"))}) {
        const MovieOpening opened = OpenMovie(cache, path, current);
        EXPECT_EQ(opened.movie, nullptr) << path.toStdString();
        EXPECT_NE(opened.error, swf::SwfError::None) << path.toStdString();
        EXPECT_EQ(cache.find(path), nullptr);
        EXPECT_NE(cache.find(current), nullptr);
    }
    const QString detail = MovieUnreadableDetail(broken, swf::SwfError::NotSwf);
    EXPECT_TRUE(detail.startsWith(broken));
    EXPECT_TRUE(detail.endsWith(QString::fromUtf8(swf::swfErrorText(swf::SwfError::NotSwf))));
}

TEST_F(FlashMovies, PartlyDrawnMovieIsNoted)
{
    const flashtest::FixedTexts texts(
        {{QStringLiteral("MoviePartlyShown"), {}, QStringLiteral("Partly:")}});
    const QString plain = movie(QStringLiteral("plain.swf"), 3);
    const QString scripted =
        flashtest::writeMovie(dir, QStringLiteral("scripted.swf"), flashtest::scriptedMovie());

    const MovieOpening whole = OpenMovie(cache, plain, {});
    ASSERT_NE(whole.movie, nullptr);
    EXPECT_TRUE(PartialMovieNote(texts, whole.movie->SkippedKinds()).isEmpty());
    const MovieOpening part = OpenMovie(cache, scripted, plain);
    ASSERT_NE(part.movie, nullptr);
    EXPECT_EQ(PartialMovieNote(texts, part.movie->SkippedKinds()),
              QStringLiteral("Partly: DoAction"));
}

TEST(FlashForm, PathIsKeptWithItsZeroAndNeverPastTheBlock)
{
    FlashItemParams params;
    SetMoviePath(params, QStringLiteral("/tmp/clip.swf"));
    EXPECT_EQ(MoviePath(params), QStringLiteral("/tmp/clip.swf"));
    SetMoviePath(params, QStringLiteral("/a"));
    EXPECT_EQ(MoviePath(params), QStringLiteral("/a"));
    const QString longPath = QStringLiteral("/") + QString(400, u'x');
    SetMoviePath(params, longPath);
    EXPECT_EQ(MoviePath(params), longPath.left(kItemPathLength - 1));
    EXPECT_EQ(params.Path[kItemPathLength - 1], u'\0');
}

TEST(FlashForm, PlayWindowIsNeverSmallerThan120)
{
    EXPECT_EQ(PlayWindowSize({0, 0, 40, 16}), QSize(120, 120));
    EXPECT_EQ(PlayWindowSize({0, 0, 200, 16}), QSize(200, 120));
}

} // namespace
