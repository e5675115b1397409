// The movie effects: the requests that hand a text to the effect movie, the movie itself (its
// style list, the text it receives, the frames it draws) and the engine's captures of it.

#include "lxedit/rtf/rtf_writer.h"
#include "plugins/colour_text/colour_text_render.h"
#include "plugins/colour_text/effects/colour_text_effect_list.h"
#include "plugins/colour_text/movie/colour_text_movie.h"
#include "plugins/colour_text/movie/colour_text_movie_capture.h"
#include "plugins/colour_text/movie/colour_text_movie_requests.h"
#include "tests/plugins/colour_text/colour_text_render_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace colour_text;

RichRun run(const QString& text, std::optional<QRgb> colour = std::nullopt, int halfPoints = 24)
{
    RichRun made{text, {}};
    made.format.fontFamily = QStringLiteral("Arial");
    made.format.colour = colour;
    made.format.halfPoints = halfPoints;
    return made;
}

RichDocument documentOf(std::vector<std::vector<RichRun>> paragraphs)
{
    RichDocument document;
    document.paragraphs.clear();
    for (auto& runs : paragraphs) {
        RichParagraph paragraph;
        paragraph.runs = std::move(runs);
        document.paragraphs.push_back(std::move(paragraph));
    }
    return document;
}

// "run:TEXT" per run request and "break" per line break, between start and end.
QStringList shape(const QStringList& requests)
{
    QStringList shapes;
    for (const QString& request : requests) {
        if (request == MovieStartRequest() || request == MovieEndRequest())
            continue;
        if (request == MovieNewlineRequest()) {
            shapes << QStringLiteral("break");
            continue;
        }
        const qsizetype text = request.indexOf(u"<string>", request.indexOf(u"-1</string>"));
        const qsizetype from = text + 8;
        shapes << u"run:" + request.mid(from, request.indexOf(u"</string>", from) - from);
    }
    return shapes;
}

TEST(MovieRequests, ScaleFillsTheStageByTheLongerSide)
{
    EXPECT_DOUBLE_EQ(MovieScale(200, 100), 2.5);
    EXPECT_DOUBLE_EQ(MovieScale(100, 100), 4.0);
    EXPECT_DOUBLE_EQ(MovieScale(5000, 100), 0.1220703125);
    EXPECT_DOUBLE_EQ(MovieScale(10, 8000), 0.09765625);
}

TEST(MovieRequests, RunsFollowTheStylesAndLinesTheirEnds)
{
    const QChar lineBreak = QChar::LineSeparator;
    struct Case
    {
        const char* name;
        RichDocument document;
        QStringList shape;
    };
    const Case cases[] = {
        {"one format", documentOf({{run("a"), run("b")}}), {"run:ab", "break"}},
        {"two colours",
         documentOf({{run("a", 0xFF0000), run("b", 0x0000FF)}}),
         {"run:a", "run:b", "break"}},
        {"paragraphs", documentOf({{run("a")}, {run("b")}}), {"run:a", "break", "run:b", "break"}},
        {"two line feeds",
         documentOf({{run(QString("a") + lineBreak + lineBreak + "b")}}),
         {"run:a", "break", "run:b", "break"}},
        {"typed markup", documentOf({{run("a<b&c>")}}), {"run:a&lt;b&amp;c&gt;", "break"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shape(MovieTextRequests(c.document, 200, 100, 0)), c.shape) << c.name;
}

TEST(MovieRequests, StyleTextHoldsEveryAttribute)
{
    RichCharFormat format;
    format.fontFamily = QStringLiteral("Ar%1ial");
    format.halfPoints = 24;
    format.bold = true;
    format.underline = true;
    format.colour = 0x12AB00;
    RichParagraph paragraph;
    paragraph.alignment = RichAlignment::Right;
    paragraph.lineSpacing = 360;
    EXPECT_EQ(MovieStyleText(format, paragraph, 2.5, false, {}),
              u"align,right,blockIndent,0,leading,18,bold,1,color,0x12ab00,font,Ar%1ial,"
              u"italic,,kerning,0,size,30,underline,1,");
    format.colour.reset(); // automatic: red
    EXPECT_TRUE(MovieStyleText(format, paragraph, 1, true, {}).startsWith(u"align,center,"));
    EXPECT_TRUE(MovieStyleText(format, paragraph, 1, true, {}).contains(u"color,0xff0000,"));
}

TEST(MovieRequests, CentredLayoutAddsASpacerOfTheTextsSize)
{
    // The largest character is 12 points: the spacer takes 30 points, scaled by K = 2.5.
    const QStringList requests = MovieTextRequests(documentOf({{run("a", {}, 24)}}), 200, 100, 4);
    ASSERT_GE(requests.size(), 3);
    EXPECT_EQ(requests[requests.size() - 2], MovieRunRequest(u"  ", u"size,75,"));
    EXPECT_TRUE(requests[1].contains(u"align,center,"));
    EXPECT_FALSE(MovieTextRequests(documentOf({{run("a")}}), 200, 100, 5)
                     .contains(MovieRunRequest(u"  ", u"size,75,")));
}

class Movie : public ::testing::Test
{
protected:
    void SetUp() override
    {
        movie.setCommandHandler([this](const QString& command, const QString& arguments) {
            if (IsStyleReply(command))
                styles = ParseStyleReply(arguments);
        });
        ASSERT_TRUE(movie.start());
        movie.setLoaded(true);
    }

    EffectMovie movie;
    std::vector<MovieStyle> styles;
};

TEST_F(Movie, AnnouncesItsStylesOnStart)
{
    ASSERT_GE(styles.size(), 8u);
    for (const MovieStyle& style : styles) {
        EXPECT_GE(style.period, 30) << style.name.toStdString();
        EXPECT_GT(style.frame, 3);
        EXPECT_TRUE(style.name.startsWith(u"Movie"));
    }
}

TEST_F(Movie, TakesTheTextAsItWasTyped)
{
    movie.setWindowSize({200, 100});
    for (const QString& request :
         MovieTextRequests(documentOf({{run("a<b")}, {run("c")}}), 200, 100, 0))
        EXPECT_EQ(movie.CallFunction(request), u"<undefined/>");
    ASSERT_EQ(movie.text().paragraphs.size(), 3u);
    EXPECT_EQ(movie.text().paragraphs[0].runs.at(0).text, u"a<b");
    EXPECT_EQ(
        movie.CallFunction(QStringLiteral("<invoke name=\"Unknown\" returntype=\"xml\"></invoke>")),
        QString());
    EXPECT_EQ(movie.CallFunction(QStringLiteral("not a request")), QString());
}

TEST_F(Movie, EachStyleAnimatesTheTextOverItsClip)
{
    movie.setWindowSize({64, 32});
    for (const QString& request : MovieTextRequests(documentOf({{run("AB", {}, 40)}}), 64, 32, 0))
        movie.CallFunction(request);
    for (const MovieStyle& style : styles) {
        movie.GotoFrame(style.frame - 1);
        QList<QImage> frames;
        for (int phase : {0, style.period / 2, style.period - 1}) {
            movie.TGotoFrame(style.name, phase);
            EXPECT_EQ(movie.TCurrentFrame(style.name), phase);
            QImage picture(64, 32, QImage::Format_RGB32);
            picture.fill(Qt::black);
            movie.draw(picture, QRect(0, 0, 64, 32));
            frames << picture;
        }
        EXPECT_NE(frames[0], frames[2]) << style.name.toStdString();
        QImage black(64, 32, QImage::Format_RGB32);
        black.fill(Qt::black);
        EXPECT_NE(frames[2], black) << style.name.toStdString();
    }
}

// Only the lines that reach into the window are drawn, where the heights of all of them put them:
// a line amid forty blank ones stands where it stands amid two, the three taller than the window.
TEST_F(Movie, ALineAmidManyStandsWhereTheirHeightsPutIt)
{
    const auto view = [this](const RichDocument& text) {
        movie.setWindowSize({64, 32});
        for (const QString& request : MovieTextRequests(text, 64, 32, 0))
            movie.CallFunction(request);
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(Qt::black);
        movie.draw(picture, QRect(0, 0, 64, 32));
        return picture;
    };
    std::vector<std::vector<RichRun>> lines(41, {run(" ")});
    lines[20] = {run("X")};
    const QImage amidTwo = view(documentOf({{run(" ")}, {run("X")}, {run(" ")}}));
    QImage black(64, 32, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_NE(amidTwo, black);
    EXPECT_EQ(view(documentOf(lines)), amidTwo);
}

TEST_F(Movie, PlayingClipsMoveOnAndStoppedOnesStay)
{
    const MovieStyle& style = styles.at(0);
    movie.GotoFrame(style.frame - 1);
    movie.Play();
    for (int i = 0; i < style.period + 2; ++i)
        movie.advance();
    EXPECT_EQ(movie.TCurrentFrame(style.name), 2); // round to the start after the last frame
    movie.TStopPlay(style.name);
    movie.advance();
    EXPECT_EQ(movie.TCurrentFrame(style.name), 2);
}

TEST_F(Movie, AStyleLoadsOnlyOnTheFirstFrameOfItsPeriod)
{
    styles[1].period = 10;
    MovieCapture capture(movie, styles, {});
    ASSERT_TRUE(capture.sendText(documentOf({{run("A")}}), 32, 16, 1));
    capture.capture(1, 0, 32, 16);
    EXPECT_EQ(capture.loadedStyle(), 1);
    for (int p = 1; p < 25; ++p)
        capture.capture(1, p, 32, 16);
    EXPECT_EQ(capture.capturedSinceLoad(), 25); // frames 10 and 20 kept the loaded clip
    MovieCapture other(movie, styles, {});
    ASSERT_TRUE(other.sendText(documentOf({{run("A")}}), 32, 16, 1));
    other.capture(1, 5, 32, 16); // mid-period: nothing is loaded
    EXPECT_EQ(other.loadedStyle(), -1);
}

TEST_F(Movie, FramesAreTakenOnlyFromTheFourthCaptureAfterALoad)
{
    const std::vector<EffectCombination> combinations{
        {"AB", {{styles[0].name, 0}, {styles[1].name, 1}}}};
    MovieCapture capture(movie, styles, combinations);
    const int combination = int(styles.size());
    ASSERT_TRUE(capture.sendText(documentOf({{run("A", {}, 40)}}), 32, 16, combination));
    const QImage first = capture.settledFrame(combination, 0, 32, 16);
    EXPECT_EQ(capture.capturedSinceLoad(), kSettleCaptures);
    // The second step loads its own style and settles again.
    capture.settledFrame(combination, styles[0].period, 32, 16);
    EXPECT_EQ(capture.loadedStyle(), 1);
    EXPECT_EQ(capture.capturedSinceLoad(), kSettleCaptures);
    // An index past both lists draws black without waiting.
    QImage black(32, 16, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(capture.settledFrame(combination + 1, 0, 32, 16), black);
}

TEST_F(Movie, NothingIsSentOrDrawnBeforeTheStyleListArrived)
{
    movie.setLoaded(false);
    MovieCapture capture(movie, styles, {});
    EXPECT_FALSE(capture.sendText(documentOf({{run("A")}}), 32, 16, 0));
    QImage black(32, 16, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(capture.capture(0, 0, 32, 16), black);
}

int litDots(const colour_text::TextBlock& block, const colourtext::ColourTextArea& area, int slot)
{
    const std::uint8_t* frame = block.bytes.data() + kFrameBlockHeaderBytes +
                                std::size_t(slot) * std::size_t(block.frameLength);
    int lit = 0;
    for (const std::string& row : colourtext::planeRows(frame, area.geometry(), 0))
        lit += int(std::count(row.begin(), row.end(), '#'));
    return lit;
}

TEST(MovieBuild, AMovieEffectsFramesAreTheMoviesPictures)
{
    colourtext::ColourTextArea area(colourtext::rtfOf({colourtext::ledRun("AB", 24)}),
                                    {0, 0, 32, 16}, 0);
    // The movie's last style wipes the text in from the left over 40 frames.
    area.item().Effect = kBuiltInEffectCount + 7;
    area.item().Pages = 40;
    const TextBlock block = BuildFrameBlock(area.item(), area.display(), area.context);
    ASSERT_TRUE(block.ok());
    EXPECT_EQ(litDots(block, area, 0), 0);
    const int half = litDots(block, area, 20);
    const int whole = litDots(block, area, 39);
    EXPECT_GT(half, 0);
    EXPECT_GT(whole, half);
}

// A text longer than the editor holds (2,000 characters, a paragraph's mark counted) plays what the
// editor holds: the movie centres 667 of its 1,000 lines, not all of them.
TEST(MovieBuild, ATextLongerThanTheEditorHoldsPlaysWhatTheEditorHolds)
{
    RichDocument text;
    text.paragraphs.clear();
    for (int i = 0; i < 1000; ++i) {
        RichParagraph paragraph;
        paragraph.runs.push_back(colourtext::ledRun(QString::number(i % 10) + u'x', 24));
        text.paragraphs.push_back(paragraph);
    }
    RichDocument held = text;
    held.paragraphs.resize(667); // two characters, then 666 times a mark and two
    const auto frames = [](const RichDocument& document) {
        colourtext::ColourTextArea area(writeRtf(document), {0, 0, 32, 16}, 0);
        area.item().Effect = kBuiltInEffectCount; // the movie's first style fades the text in
        area.item().Pages = 30;
        const EffectCombinations none;
        return BuildFrameBlock(area.item(), area.display(), area.context, &none).bytes;
    };
    const std::vector<std::uint8_t> played = frames(text);
    ASSERT_TRUE(std::any_of(played.begin() + kFrameBlockHeaderBytes, played.end(),
                            [](std::uint8_t byte) { return byte != 0; }));
    EXPECT_EQ(played, frames(held));
    EXPECT_EQ(ReadItemText(writeRtf(text)).problemKey, u"RtfTooLong");
}

} // namespace
