// The broken movies of tests/data/swf-broken: each is refused with its own reason, quickly and
// without a crash, and every file in the folder has a case here.

#include "swf/reading/movie_reader.h"

#include <QDir>

#include <gtest/gtest.h>

using swf::SwfError;

namespace {

struct BrokenCase
{
    const char* file;
    SwfError error;
};

const BrokenCase BrokenCases[] = {
    {"truncated-header.swf", SwfError::TruncatedHeader},
    {"not-a-movie.swf", SwfError::NotSwf},
    {"length-longer-than-file.swf", SwfError::LengthMismatch},
    {"length-shorter-than-header.swf", SwfError::LengthMismatch},
    {"tag-past-end.swf", SwfError::TruncatedTag},
    {"stage-cut-short.swf", SwfError::TruncatedHeader},
    {"zlib-corrupt.swf", SwfError::BadZlibStream},
    {"zlib-cut-short.swf", SwfError::BadZlibStream},
    {"zlib-huge-declared-size.swf", SwfError::TooLarge},
    {"lzma-corrupt.swf", SwfError::BadLzmaStream},
    {"lzma-cut-short.swf", SwfError::BadLzmaStream},
    {"lzma-huge-declared-size.swf", SwfError::TooLarge},
    {"lzma-length-lies.swf", SwfError::LengthMismatch},
    {"bitmap-too-large.swf", SwfError::BitmapTooLarge},
    {"bitmap-data-short.swf", SwfError::BadBitmap},
    {"bitmap-format-unknown.swf", SwfError::BadBitmap},
    {"jpeg-not-an-image.swf", SwfError::BadBitmap},
    {"shape-cut-short.swf", SwfError::BadTag},
    {"place-cut-short.swf", SwfError::BadTag},
    {"sprites-nested-70-deep.swf", SwfError::NestingTooDeep},
    {"sprite-places-itself.swf", SwfError::NestingTooDeep},
};

QString corpus()
{
    return QStringLiteral(LUMEXA_TEST_DATA_DIR "/swf-broken");
}

} // namespace

TEST(SwfBroken, EachFileIsRefusedWithItsReason)
{
    for (const BrokenCase& c : BrokenCases) {
        SCOPED_TRACE(c.file);
        const swf::MovieResult result =
            swf::readMovieFile(corpus() + u'/' + QString::fromLatin1(c.file));
        EXPECT_EQ(result.movie, nullptr);
        EXPECT_EQ(int(result.error), int(c.error)) << swf::swfErrorText(result.error);
    }
}

TEST(SwfBroken, EveryFileOfTheCorpusHasACase)
{
    const QStringList files = QDir(corpus()).entryList({QStringLiteral("*.swf")}, QDir::Files);
    EXPECT_EQ(files.size(), qsizetype(std::size(BrokenCases)));
    for (const QString& file : files) {
        const bool listed =
            std::any_of(std::begin(BrokenCases), std::end(BrokenCases),
                        [&](const BrokenCase& c) { return file == QLatin1String(c.file); });
        EXPECT_TRUE(listed) << qPrintable(file);
    }
}
