// The multi-colour text seen from outside: `lxtool colour-text` builds an area from an RTF file
// through the built plug-in, and its frame block and send data are compared byte for byte with a
// reference worked out from the LED face's dot tables and the controller's rules.

#include "tests/plugins/colour_text/colour_text_reference_support.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using colourref::Area;
using TextRun = colourref::Run;
using testsupport::readFile;
using testsupport::runLxtool;
using testsupport::ToolRun;

constexpr unsigned kRedIndex = 1;
constexpr unsigned kGreenIndex = 2;
constexpr unsigned kYellow = 3;
constexpr unsigned kBlueIndex = 4;

class ColourTextOutside : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString rtfFile(const std::vector<TextRun>& runs)
    {
        const QString path = m_folder.filePath(QStringLiteral("text.rtf"));
        EXPECT_TRUE(testsupport::writeFile(path, colourref::rtfText(runs)));
        return path;
    }

    QString output() const { return m_folder.filePath(QStringLiteral("block.bin")); }

    ToolRun colourText(const QString& rtf, const Area& area, const QString& data,
                       const QString& item)
    {
        const QString screen = QStringLiteral("128,32,%1").arg(area.colorType);
        const QString rect = QStringLiteral("%1,%2,%3,%4,%5")
                                 .arg(area.x)
                                 .arg(area.y)
                                 .arg(area.width)
                                 .arg(area.height)
                                 .arg(area.border);
        QStringList arguments = {
            QStringLiteral("colour-text"), rtf,     QStringLiteral("--screen"), screen,
            QStringLiteral("--area"),      rect,    QStringLiteral("--data"),   data,
            QStringLiteral("-o"),          output()};
        if (!item.isEmpty())
            arguments << QStringLiteral("--item") << item;
        if (area.swapGreenBlue)
            arguments << QStringLiteral("--display") << QStringLiteral("bSwapBG=1");
        return runLxtool(arguments);
    }

private:
    QTemporaryDir m_folder;
};

// The --item list that gives the area its fields.
QString itemFields(const Area& area)
{
    return QStringLiteral("Effect=%1,Pages=%2,Speed=%3,Delay=%4,EnablePlayTimes=%5,PlayTimes=%6,"
                          "Hollow=%7,Stroke=%8,StrokeColor=%9")
        .arg(area.effect)
        .arg(area.pages)
        .arg(area.speed)
        .arg(area.delay)
        .arg(area.enablePlayTimes)
        .arg(area.playTimes)
        .arg(int(area.hollow))
        .arg(int(area.stroke))
        .arg(area.strokeColor);
}

TEST_F(ColourTextOutside, BothBlocksMatchTheReference)
{
    struct Case
    {
        const char* name;
        std::vector<TextRun> runs;
        Area area;
    };
    const Case cases[] = {
        {"static, one colour, off the byte grid",
         {{QStringLiteral("AHI"), 1, kRedIndex}},
         {.x = 3, .y = 2, .width = 40, .height = 8, .pages = 2, .delay = 300}},
        {"two sizes, hollow and stroked, exchanged lines",
         {{QStringLiteral("1"), 2, kGreenIndex}, {QStringLiteral("A"), 1, kBlueIndex}},
         {.colorType = 2,
          .x = 8,
          .width = 32,
          .height = 16,
          .pages = 1,
          .hollow = true,
          .stroke = true,
          .strokeColor = 2,
          .swapGreenBlue = true}},
        {"blink in a border, two colours",
         {{QStringLiteral("HI"), 1, kYellow}},
         {.colorType = 1,
          .x = 5,
          .y = 1,
          .width = 34,
          .height = 10,
          .border = 1,
          .effect = 9,
          .pages = 12,
          .enablePlayTimes = 1,
          .playTimes = 3}},
        {"typewriter, text cut at the inner width",
         {{QStringLiteral("AHIAHI-1"), 1, kRedIndex}},
         {.x = 0, .width = 40, .height = 8, .effect = 10, .pages = 8, .speed = 137}},
        {"stack from the right",
         {{QStringLiteral("AH"), 1, kRedIndex}},
         {.x = 2, .width = 24, .height = 8, .effect = 7, .pages = 20}},
        {"no frames but one",
         {{QStringLiteral("A"), 1, kGreenIndex}},
         {.colorType = 2, .width = 16, .height = 8, .effect = 7, .pages = 0}},
    };
    for (const Case& c : cases) {
        const QString rtf = rtfFile(c.runs);
        for (const bool send : {false, true}) {
            const ToolRun run =
                colourText(rtf, c.area, send ? QStringLiteral("send") : QStringLiteral("frames"),
                           itemFields(c.area));
            ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.err.toStdString();
            const QByteArray expected = colourref::expectedBlock(c.area, c.runs, send);
            const QByteArray written = readFile(output());
            EXPECT_EQ(written.toHex().toStdString(), expected.toHex().toStdString())
                << c.name << (send ? " (send)" : " (frames)");
            const int header = send ? 20 : 22;
            const int slots = c.area.pages + 1;
            EXPECT_EQ(run.lines(), QStringList{QStringLiteral("slots %1 frame-length %2 bytes %3")
                                                   .arg(slots)
                                                   .arg((expected.size() - header) / slots)
                                                   .arg(expected.size())})
                << c.name;
        }
    }
}

// A text longer than the editor holds is built from what the editor holds, 2,000 characters, and
// the tool says that the rest was left out.
TEST_F(ColourTextOutside, ATextLongerThanTheEditorHoldsIsBuiltFromWhatItHolds)
{
    const QString text = QStringLiteral("AHI") + QString(2500, u'A');
    const QString rtf = rtfFile({{text, 1, kRedIndex}});
    const Area area{.x = 3, .y = 2, .width = 40, .height = 8, .effect = 10, .pages = 8};
    const ToolRun run = colourText(rtf, area, QStringLiteral("frames"), itemFields(area));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "lxtool: " + QFile::encodeName(rtf) + ": read in part (RtfTooLong)\n");
    const QByteArray expected =
        colourref::expectedBlock(area, {{text.first(2000), 1, kRedIndex}}, false);
    EXPECT_EQ(readFile(output()).toHex().toStdString(), expected.toHex().toStdString());
}

TEST_F(ColourTextOutside, BadArgumentsAndAreasWithoutFramesAreRefused)
{
    const QString rtf = rtfFile({{QStringLiteral("A"), 1, kRedIndex}});
    const Area area;
    struct Case
    {
        const char* name;
        QString item;
        int exitCode;
    };
    const Case usage[] = {
        {"unknown field", QStringLiteral("Colour=1"), 2},
        {"stroke colour out of range", QStringLiteral("StrokeColor=8"), 2},
        {"not a number", QStringLiteral("Pages=x"), 2},
    };
    for (const Case& c : usage) {
        const ToolRun run = colourText(rtf, area, QStringLiteral("send"), c.item);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_FALSE(QFile::exists(output())) << c.name;
    }
    EXPECT_EQ(colourText(rtf, area, QStringLiteral("both"), {}).exitCode, 2);

    Area filled;
    filled.border = 4;
    const ToolRun noRoom = colourText(rtf, filled, QStringLiteral("frames"), {});
    EXPECT_EQ(noRoom.exitCode, 1);
    EXPECT_TRUE(noRoom.err.contains("no room inside its border")) << noRoom.err.toStdString();
    EXPECT_FALSE(QFile::exists(output()));

    const ToolRun missing =
        colourText(rtf + QStringLiteral(".missing"), area, QStringLiteral("send"), {});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(QFile::exists(output()));
}

} // namespace
