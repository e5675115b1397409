// The written test movies as an independent parser (Debian's python3-yaswfp) reads them: the same
// header and the same tag kinds as our reader sees. Skipped where the parser is not installed;
// it reads plain and zlib movies, not LZMA ones.

#include "swf_writer_support.h"

#include "swf/reading/movie_reader.h"
#include "swf/reading/tag_kinds.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace swftest;

namespace {

constexpr int ParserMissing = 3;
const char* const Python = "/usr/bin/python3";

// Prints "VERSION FRAMES RATE XMIN XMAX YMIN YMAX" and then one tag name per line.
const char* const ParserScript = R"(
import sys
try:
    from yaswfp import swfparser
except ImportError:
    sys.exit(3)
p = swfparser.parsefile(sys.argv[1])
h = p.header
print(h.Version, h.FrameCount, h.FrameRate, *h.FrameSize)
for t in p.tags:
    print(t.name)
)";

MovieWriter everyFeature()
{
    MovieWriter movie(64, 48, 25, 9);
    movie.background(Qt::black);
    ShapeWriter shape(2);
    const int fill = shape.solid(Qt::red);
    const int line = shape.line(40, Qt::white);
    shape.moveTo(0, 0, 0, fill, line);
    shape.curveTo(400, 0, 400, 400);
    shape.lineTo(0, 0);
    movie.shape(1, shape, 2);
    ShapeWriter gradient(3);
    const int radial = gradient.gradient(0x12, QTransform::fromScale(0.05, 0.05),
                                         {{0, Qt::green}, {255, Qt::blue}});
    gradient.rectangle(0, 0, 600, 600, radial);
    movie.shape(2, gradient, 3);
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30, 200));
    movie.tag(36, losslessBody(3, image, 5, true));
    movie.tag(20, losslessBody(4, image, 3, false));
    movie.tag(21, QByteArray("\x05\x00", 2) + jpegBytes(image.scaled(16, 16)));
    movie.place(1, 1);
    movie.placeTinted(2, 2, {128, 128, 128}, {0, 0, 10}, false);
    movie.label("go");
    movie.showFrame();
    movie.remove(1);
    movie.tag(12, QByteArray(1, '\0'));
    movie.showFrame();
    movie.end();
    return movie;
}

} // namespace

TEST(SwfCrossCheck, AnIndependentParserSeesTheSameHeaderAndTags)
{
    if (!QFile::exists(QString::fromLatin1(Python)))
        GTEST_SKIP() << "no " << Python;
    QTemporaryDir dir;
    const MovieWriter movie = everyFeature();
    for (const auto& [name, bytes] :
         {std::pair{"plain.swf", movie.fws()}, std::pair{"zlib.swf", movie.cws()}}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        QProcess parser;
        testsupport::startTool(parser, QString::fromLatin1(Python),
                               {QStringLiteral("-c"), QString::fromLatin1(ParserScript), path});
        ASSERT_TRUE(parser.waitForFinished(-1));
        if (parser.exitCode() == ParserMissing)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(parser.exitCode(), 0) << parser.readAllStandardError().toStdString();
        QStringList lines =
            QString::fromLatin1(parser.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        const QStringList header = lines.takeFirst().split(u' ');

        const swf::MovieResult result = swf::readMovie(bytes);
        ASSERT_TRUE(result.movie);
        const swf::Movie& read = *result.movie;
        const QRectF stage = read.stage;
        EXPECT_EQ(
            header,
            (QStringList{QString::number(read.version), QString::number(read.declaredFrameCount),
                         QString::number(qRound(read.frameRate * 256)),
                         QString::number(stage.left()), QString::number(stage.right()),
                         QString::number(stage.top()), QString::number(stage.bottom())}));
        // The parser leaves out the End tag.
        QMap<QString, int> ours;
        for (const auto& [code, kind] : read.tagKinds) {
            if (code != 0)
                ours[swf::tagKindName(code)] = kind.count;
        }
        QMap<QString, int> theirs;
        for (const QString& line : lines)
            ++theirs[line];
        EXPECT_EQ(ours, theirs);
    }
}
