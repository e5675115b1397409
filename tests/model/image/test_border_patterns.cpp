#include "model/image/resource_glyphs.h"
#include "model/project/program.h"
#include "model/project/project_document.h"

#include "platform/app_folders.h"
#include "plugin-api/border/border_pattern_catalog.h"
#include "plugin-api/border/border_pattern_pictures.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

TEST(BorderPatternCatalog, WidthsLengthsAndResourceNumbers)
{
    EXPECT_EQ(borderPatternCount(kPurityPatterns), 110);
    EXPECT_EQ(borderPatternCount(kMotleyPatterns), 74);
    EXPECT_EQ(borderPatternCount(kTricolorPatterns), 137);
    EXPECT_EQ(borderPatternCount(3), 0);

    struct Case
    {
        int kind;
        int index;
        int width;
        int length;
        int resource;
    };
    const Case cases[] = {
        {kPurityPatterns, 0, 1, 64, 4012},    {kPurityPatterns, 1, 1, 64, 619},
        {kPurityPatterns, 2, 1, 64, 621},     {kPurityPatterns, 3, 1, 64, 620},
        {kPurityPatterns, 4, 1, 64, 430},     {kPurityPatterns, 9, 1, 64, 435},
        {kPurityPatterns, 10, 2, 64, 4013},   {kPurityPatterns, 11, 2, 64, 436},
        {kPurityPatterns, 20, 3, 64, 4014},   {kPurityPatterns, 35, 4, 64, 4015},
        {kPurityPatterns, 105, 8, 64, 528},   {kPurityPatterns, 106, 12, 64, 529},
        {kPurityPatterns, 109, 12, 64, 532},  {kMotleyPatterns, 0, 1, 64, 354},
        {kMotleyPatterns, 1, 1, 64, 356},     {kMotleyPatterns, 4, 1, 64, 360},
        {kMotleyPatterns, 5, 1, 64, 361},     {kMotleyPatterns, 9, 2, 64, 365},
        {kMotleyPatterns, 72, 8, 64, 428},    {kMotleyPatterns, 73, 9, 64, 429},
        {kTricolorPatterns, 0, 1, 32, 710},   {kTricolorPatterns, 10, 1, 32, 720},
        {kTricolorPatterns, 11, 2, 32, 721},  {kTricolorPatterns, 124, 8, 32, 834},
        {kTricolorPatterns, 125, 9, 40, 835}, {kTricolorPatterns, 134, 9, 39, 844},
        {kTricolorPatterns, 135, 9, 41, 845}, {kTricolorPatterns, 136, 9, 39, 846},
    };
    for (const Case& c : cases) {
        const std::optional<BorderPatternInfo> info = borderPatternInfo(c.kind, c.index);
        ASSERT_TRUE(info) << c.kind << " " << c.index;
        EXPECT_EQ(info->width, c.width) << c.kind << " " << c.index;
        EXPECT_EQ(info->length, c.length) << c.kind << " " << c.index;
        EXPECT_EQ(info->resource, c.resource) << c.kind << " " << c.index;
    }
    for (const auto& [kind, index] : {std::pair{0, -1}, {0, 110}, {1, 74}, {2, 137}, {3, 0}})
        EXPECT_FALSE(borderPatternInfo(kind, index)) << kind << " " << index;
    EXPECT_EQ(borderPatternFile(4012), u"patterns/4012.bmp");
}

// The resource folder holds exactly the catalogued pictures, each of its pattern's size and with
// something lit; each gives the planes of its size.
TEST(BorderPatternCatalog, EveryPictureIsThereWithItsSize)
{
    std::set<QString> catalogued;
    for (int kind = kPurityPatterns; kind <= kTricolorPatterns; ++kind) {
        const int planes = kind == kPurityPatterns ? 1 : 3;
        for (int index = 0; index < borderPatternCount(kind); ++index) {
            const BorderPatternInfo info = *borderPatternInfo(kind, index);
            const QString file = borderPatternFile(info.resource);
            catalogued.insert(file);
            const QImage picture(GetAppDirectory() + u'/' + file);
            EXPECT_EQ(picture.size(), QSize(info.length, info.width)) << file.toStdString();
            QByteArray out;
            const int bytes = LoadResourceGlyphs(index, kind, out);
            EXPECT_EQ(bytes, planes * ((info.length + 7) / 8) * info.width) << file.toStdString();
            EXPECT_EQ(out.size(), bytes);
            EXPECT_NE(out.count('\0'), out.size()) << file.toStdString() << " is dark";
        }
    }
    EXPECT_EQ(catalogued.size(), 110u + 74u + 137u); // no two patterns share a picture
    const QStringList files =
        QDir(GetAppDirectory() + u"/patterns"_s).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files.size(), qsizetype(catalogued.size()));
}

TEST(ResourceGlyphs, BitRowsOfAPicture)
{
    // 10 x 2 dots: rows of 2 bytes, the last 6 bits of each unused.
    QImage picture(10, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setPixel(0, 0, qRgb(255, 255, 255)); // lit in every plane
    picture.setPixel(8, 0, qRgb(0, 255, 126));   // green only: 126 is dark
    picture.setPixel(9, 1, qRgb(127, 126, 0));   // red only: 127 is lit
    QByteArray out("ab");
    EXPECT_EQ(BitmapToBitRows(picture, out), 12);
    // Appended after what `out` held: red, green, blue planes of 2 rows of 2 bytes.
    EXPECT_EQ(out.toHex(' '), "61 62 80 00 00 40 80 80 00 00 80 00 00 00");

    EXPECT_EQ(BitmapToBitRows(QImage(), out), 0);
    EXPECT_EQ(out.size(), 14);
}

// Collects the warnings of its lifetime.
class WarningLog
{
public:
    WarningLog() { s_previous = qInstallMessageHandler(&WarningLog::handle); }
    ~WarningLog() { qInstallMessageHandler(s_previous); }
    static inline QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            lines.append(text);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

TEST(ResourceGlyphs, UnreadablePicturesGiveNoBytesAndAreLogged)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(u"patterns"_s));
    const auto path = [&folder](int resource) {
        return folder.filePath(borderPatternFile(resource));
    };
    // Purity 0 (4012) copied as it is, 1 (619) damaged, 2 (621) a size short, 3 (620) missing.
    ASSERT_TRUE(QFile::copy(GetAppDirectory() + u"/patterns/4012.bmp"_s, path(4012)));
    ASSERT_TRUE(testsupport::writeFile(path(619), "BM not a picture"));
    QImage shorter(63, 1, QImage::Format_RGB32);
    shorter.fill(Qt::white);
    ASSERT_TRUE(shorter.save(path(621), "BMP"));

    WarningLog::lines.clear();
    WarningLog log;
    QByteArray out("x");
    EXPECT_EQ(LoadResourceGlyphs(folder.path(), 0, kPurityPatterns, out), 8);
    out = "x";
    for (int index : {1, 2, 3})
        EXPECT_EQ(LoadResourceGlyphs(folder.path(), index, kPurityPatterns, out), 0) << index;
    EXPECT_EQ(out, "x");
    ASSERT_EQ(WarningLog::lines.size(), 3);
    EXPECT_TRUE(WarningLog::lines[0].contains(path(619))) << WarningLog::lines[0].toStdString();
    EXPECT_TRUE(WarningLog::lines[1].contains(path(621))) << WarningLog::lines[1].toStdString();
    EXPECT_TRUE(WarningLog::lines[2].contains(path(620))) << WarningLog::lines[2].toStdString();

    // A pattern outside the catalogue has no picture to read.
    EXPECT_EQ(LoadResourceGlyphs(folder.path(), 110, kPurityPatterns, out), 0);
    EXPECT_EQ(LoadResourceGlyphs(folder.path(), 0, 3, out), 0);
    EXPECT_EQ(WarningLog::lines.size(), 3);
}

// Custom pattern bytes whose pixels are `pixelBytes` zero bytes, followed by `width` and `height`.
QByteArray customBytes(qsizetype pixelBytes, quint32 width, quint32 height)
{
    uchar size[8];
    qToBigEndian(width, size);
    qToBigEndian(height, size + 4);
    return QByteArray(pixelBytes, '\0') + QByteArray(reinterpret_cast<const char*>(size), 8);
}

// Only bytes of exactly the rows their size calls for, 1..64 wide and 1..12 high, hold a pattern;
// any other bytes are no pattern wherever they are read: no picture, no strip for a button, no
// planes for the screen image.
TEST(CustomBorderBytes, OnlyBytesOfTheirOwnSizeWithin64By12HoldAPattern)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QSize pattern; // 0 x 0: none
    };
    const Case cases[] = {
        {"1 x 1", customBytes(4, 1, 1), {1, 1}},
        {"64 x 12", customBytes(12 * 192, 64, 12), {64, 12}},
        {"5 x 3, rows padded", customBytes(3 * 16, 5, 3), {5, 3}},
        {"a byte short", customBytes(3 * 16 - 1, 5, 3), {0, 0}},
        {"a byte over", customBytes(3 * 16 + 1, 5, 3), {0, 0}},
        {"width 0", customBytes(0, 0, 3), {0, 0}},
        {"width 65", customBytes(2 * 196, 65, 2), {0, 0}},
        {"height 0", customBytes(0, 5, 0), {0, 0}},
        {"height 13", customBytes(13 * 16, 5, 13), {0, 0}},
        {"width 2^30, rows that wrap", customBytes(0, 1u << 30, 4), {0, 0}},
        {"7 bytes", QByteArray(7, '\1'), {0, 0}},
    };
    CProjectDocument doc;
    CProgram& program = *doc.AddScreen()->AddProgram();
    program.BorderType = 2;
    program.TypeMagic = 2;
    for (const Case& c : cases) {
        const bool holds = !c.pattern.isEmpty();
        EXPECT_EQ(customBorderPicture(c.bytes).size(), c.pattern) << c.name;
        EXPECT_EQ(customBorderPreview(c.bytes).isNull(), !holds) << c.name;
        program.MagicBorder = c.bytes;
        EXPECT_EQ(program.BuildBorderPattern(),
                  holds ? BorderPlanes::Planes : BorderPlanes::Damaged)
            << c.name;
        EXPECT_EQ(program.GetBorderPattern().isEmpty(), !holds) << c.name;
    }
}

TEST(ProgramRecord, BorderPatternVectors)
{
    CProjectDocument doc;
    CProgram& program = *doc.AddScreen()->AddProgram();
    program.IndexMotleyMagic = 18; // 64 x 3 dots
    program.TypeMagic = 1;
    // Only a magic border has planes: those of an earlier magic border go with it.
    for (int borderType : {1, 0}) {
        program.BorderType = 2;
        ASSERT_EQ(program.BuildBorderPattern(), BorderPlanes::Planes);
        EXPECT_EQ(program.GetBorderPattern().size(), 3 * 8 * 3);
        program.BorderType = borderType;
        EXPECT_EQ(program.BuildBorderPattern(), BorderPlanes::NoPattern);
        EXPECT_TRUE(program.GetBorderPattern().isEmpty());
    }
    program.BorderType = 2;
    program.BuildBorderPattern();
    // Each type has its vector; the one of another type stays empty until the next build.
    program.TypeMagic = 2;
    EXPECT_TRUE(program.GetBorderPattern().isEmpty());
    program.MagicBorder = "damaged";
    EXPECT_EQ(program.BuildBorderPattern(), BorderPlanes::Damaged);
    program.TypeMagic = 1;
    EXPECT_TRUE(program.GetBorderPattern().isEmpty());
}

} // namespace
