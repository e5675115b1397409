// `lxtool effect-list` and `lxtool movie-calls`, run as a user would, checked against references
// written here: the effect list and the combinations file read with Qt's own XML stream reader
// and the language file, and the requests of a text built from the runs the test wrote as RTF.

#include "tests/support/test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using testsupport::runLxtool;
using testsupport::writeFile;

namespace {

QStringList outputLines(const testsupport::ToolRun& run)
{
    return QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
}

// --- The effect list ---

// The built-in effects: the English list "ChromaglyphEffects", in file order.
QStringList englishEffectNames()
{
    QStringList names;
    QFile file(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language/English.dll"));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Text" &&
            xml.attributes().value(QLatin1String("key")) == u"ChromaglyphEffects")
            names.append(xml.readElementText());
    }
    return names;
}

struct ReferenceStyle
{
    int frame = 0;
    int period = 0;
    QString name;
};

// A reply is cut at its commas once the commas at both ends are gone; the text after the last
// comma is no style. Each token is "N:NAME", N's low half the frame and its high half the period.
QList<ReferenceStyle> referenceStyles(QString reply)
{
    while (reply.startsWith(u','))
        reply.remove(0, 1);
    while (reply.endsWith(u','))
        reply.chop(1);
    QStringList tokens = reply.split(u',');
    tokens.removeLast();
    QList<ReferenceStyle> styles;
    for (const QString& token : tokens) {
        const qsizetype colon = token.indexOf(u':');
        const uint number = token.left(colon).toUInt();
        styles.append({int(number & 0xFFFF), int(number >> 16), token.mid(colon + 1)});
    }
    return styles;
}

struct ReferenceCombination
{
    QString name;
    QStringList entries;
};

// The groups "{NAME[ENTRY]...}" of a combinations text; the text must not begin with a group.
QList<ReferenceCombination> referenceCombinations(const QString& text)
{
    QList<ReferenceCombination> combinations;
    static const QRegularExpression group(
        QStringLiteral("\\{([^{}\\[\\]]*)((?:\\[[^\\]]*\\])+)\\}"));
    if (text.startsWith(u'{'))
        return combinations;
    for (const QRegularExpressionMatch& match : group.globalMatch(text)) {
        ReferenceCombination combination{match.captured(1), {}};
        static const QRegularExpression entry(QStringLiteral("\\[([^\\]]*)\\]"));
        for (const QRegularExpressionMatch& each : entry.globalMatch(match.captured(2)))
            combination.entries.append(each.captured(1));
        combinations.append(combination);
    }
    return combinations;
}

// The text of the element "EffectCombin" of a file.
QString combinationText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"EffectCombin")
            return xml.readElementText();
    }
    return {};
}

bool hasStyle(const QList<ReferenceStyle>& styles, const QString& name)
{
    return std::any_of(styles.begin(), styles.end(),
                       [&](const ReferenceStyle& style) { return style.name == name; });
}

QStringList referenceList(const QStringList& builtIns, const QList<ReferenceStyle>& styles,
                          const QList<ReferenceCombination>& combinations)
{
    QStringList lines;
    for (const QString& text : builtIns)
        lines.append(QStringLiteral("%1\tbuiltin\t%2").arg(lines.size()).arg(text));
    for (const ReferenceStyle& style : styles)
        lines.append(QStringLiteral("%1\tstyle\t%2\t%3\t%4")
                         .arg(lines.size())
                         .arg(style.frame)
                         .arg(style.period)
                         .arg(style.name));
    for (const ReferenceCombination& combination : combinations) {
        QStringList fields{QString::number(lines.size()), QStringLiteral("combination"),
                           combination.name};
        for (const QString& entry : combination.entries)
            fields.append(hasStyle(styles, entry) ? entry : u'!' + entry);
        lines.append(fields.join(u'\t'));
    }
    return lines;
}

// What saving writes: each combination with the entries that name a style.
QString referenceSavedText(const QList<ReferenceStyle>& styles,
                           const QList<ReferenceCombination>& combinations)
{
    QString text = QStringLiteral("::");
    for (const ReferenceCombination& combination : combinations) {
        text += u'{' + combination.name;
        for (const QString& entry : combination.entries) {
            if (hasStyle(styles, entry))
                text += u'[' + entry + u']';
        }
        text += u'}';
    }
    return text;
}

QByteArray combinationFile(const QString& text)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root><Other keep=\"1\"/>"
           "<EffectCombin>" +
           text.toUtf8() + "</EffectCombin></Root>\r\n";
}

TEST(EffectListTool, AgreesWithTheReference)
{
    const QStringList builtIns = englishEffectNames();
    ASSERT_FALSE(builtIns.isEmpty());
    struct Case
    {
        const char* what;
        QString reply;
        QString combinations; // no file when null
    };
    const Case cases[] = {
        {"a trailing comma drops the last token", u"131073:x,65537:y,"_s, {}},
        {"the text after the last comma is no style", u"2:x,3:MovieFadeIn,4:z"_s, {}},
        {"entries of unknown styles", u"1:x,2:y,3:z,"_s, u"::{A[x][y]}{B[z]}"_s},
        {"only some styles known", u"1:x,3:z,9:w"_s, u"::{A[x][y]}{B[z]}{C}{D[q]"_s},
        {"no prefix before the first group", u"1:x,2:z,"_s, u"{A[x]}{B[z]}"_s},
        {"no styles at all", u"GetStyle"_s, u"::{A[x]}"_s},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<ReferenceStyle> styles = referenceStyles(c.reply);
        QStringList arguments{QStringLiteral("effect-list"), c.reply};
        QList<ReferenceCombination> combinations;
        if (!c.combinations.isNull()) {
            const QString file = dir.filePath(QStringLiteral("EffectCombin.xml"));
            ASSERT_TRUE(writeFile(file, combinationFile(c.combinations)));
            arguments.append(file);
            combinations = referenceCombinations(c.combinations);
        }
        const QString saved = dir.filePath(QStringLiteral("saved.xml"));
        QFile::remove(saved);
        arguments << QStringLiteral("--save") << saved;

        const testsupport::ToolRun run = runLxtool(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(outputLines(run), referenceList(builtIns, styles, combinations));
        // A new file: the declaration, then the element alone.
        const QByteArray written = testsupport::readFile(saved);
        EXPECT_TRUE(
            written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<EffectCombin>"))
            << written.toStdString();
        EXPECT_EQ(combinationText(saved), referenceSavedText(styles, combinations));
    }
}

TEST(EffectListTool, SavingIntoAnExistingFileKeepsTheRestOfIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("EffectCombin.xml"));
    ASSERT_TRUE(writeFile(file, combinationFile(u"::{A[x][gone]}"_s)));
    const testsupport::ToolRun run =
        runLxtool({QStringLiteral("effect-list"), QStringLiteral("1:x,2:y,"), file,
                   QStringLiteral("--save"), file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(combinationText(file), u"::{A[x]}"_s);
    EXPECT_TRUE(testsupport::readFile(file).contains("<Other keep=\"1\"/>"));
}

// --- The requests that hand a text to the movie ---

struct TextRun
{
    QString text;
    QString font;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QRgb colour = 0; // 0: automatic
};

struct Paragraph
{
    char align = 'l'; // 'l', 'c' or 'r'
    QList<TextRun> runs;
};

QString rtfText(const QString& text)
{
    QString escaped;
    for (QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

// The runs as an RTF document: a font and a colour table entry for each run.
QByteArray rtfOf(const QList<Paragraph>& paragraphs)
{
    QString fonts;
    QString colours = QStringLiteral(";");
    QString body;
    int n = 0;
    for (const Paragraph& paragraph : paragraphs) {
        body += QStringLiteral("\\pard\\q%1").arg(QLatin1Char(paragraph.align));
        for (const TextRun& run : paragraph.runs) {
            fonts += QStringLiteral("{\\f%1 %2;}").arg(n).arg(run.font);
            colours += QStringLiteral("\\red%1\\green%2\\blue%3;")
                           .arg(qRed(run.colour))
                           .arg(qGreen(run.colour))
                           .arg(qBlue(run.colour));
            body += QStringLiteral("\\plain\\f%1\\fs%2\\b%3\\i%4\\ul%5\\cf%6 %7")
                        .arg(n)
                        .arg(run.halfPoints)
                        .arg(run.bold ? 1 : 0)
                        .arg(run.italic ? 1 : 0)
                        .arg(run.underline ? 1 : 0)
                        .arg(run.colour == 0 ? 0 : n + 1)
                        .arg(rtfText(run.text));
            ++n;
        }
        body += QStringLiteral("\\par\n");
    }
    return (u"{\\rtf1\\ansi\\deff0{\\fonttbl"_s + fonts + u"}{\\colortbl"_s + colours + u"}\n"_s +
            body + u"}\n"_s)
        .toUtf8();
}

QString escaped(QString text)
{
    return text.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
}

QString setStyle(const QString& code)
{
    return u"<invoke name=\"SetStyle\" returntype=\"xml\"><arguments><string>"_s + code +
           u"</string></arguments></invoke>"_s;
}

QString runRequest(const QString& text, const QString& style)
{
    return u"<invoke name=\"SetStyle\" returntype=\"xml\"><arguments><string>-1</string>"
           "</arguments><arguments><string>"_s +
           escaped(text) + u"</string></arguments><arguments><string>"_s + escaped(style) +
           u"</string></arguments></invoke>"_s;
}

const QString kNewline = u"<invoke name=\"InsetNewline\" returntype=\"xml\"></invoke>"_s;

double scaleOf(int w0, int h0)
{
    if (double(w0) / h0 > 1.25)
        return std::max(500.0 / w0, 0.1220703125);
    return std::max(400.0 / h0, 0.09765625);
}

QString styleText(const TextRun& run, char align, double k)
{
    const QString alignment = align == 'c' ? u"center"_s : align == 'r' ? u"right"_s : u"left"_s;
    const QRgb colour = run.colour == 0 ? qRgb(255, 0, 0) : run.colour;
    return QStringLiteral("align,%1,blockIndent,0,leading,0,bold,%2,color,0x%3,font,%4,italic,%5,"
                          "kerning,0,size,%6,underline,%7,")
        .arg(alignment, run.bold ? u"1"_s : QString())
        .arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .arg(run.font, run.italic ? u"1"_s : QString())
        .arg(int(std::trunc(run.halfPoints * 10 * k / 20)))
        .arg(run.underline ? u"1"_s : QString());
}

// The requests for effect e of the movie (the effect list's index less the built-in count).
QStringList referenceCalls(const QList<Paragraph>& paragraphs, int w0, int h0, int e)
{
    const bool special = e == 4 || (e >= 26 && e <= 29);
    const double k = scaleOf(w0, h0);
    // Every paragraph is followed by a carriage return; a return right after another ends no
    // further line.
    struct Character
    {
        QChar c;
        QString style;
    };
    QList<Character> walked;
    int largest = 0; // points
    for (const Paragraph& paragraph : paragraphs) {
        for (const TextRun& run : paragraph.runs) {
            for (QChar c : run.text)
                walked.append(Character{c, styleText(run, special ? 'c' : paragraph.align, k)});
            largest = std::max(largest, run.halfPoints / 2);
        }
        walked.append(Character{u'\r', {}});
    }
    QStringList calls{setStyle(u"-12"_s)};
    QString text;
    QString style;
    for (qsizetype i = 0; i < walked.size(); ++i) {
        if (walked[i].c == u'\r') {
            if (i + 1 < walked.size() && walked[i + 1].c == u'\r')
                ++i;
            if (!text.isEmpty())
                calls.append(runRequest(text, style));
            text.clear();
            calls.append(kNewline);
        } else if (text.isEmpty() || walked[i].style == style) {
            text += walked[i].c;
            style = walked[i].style;
        } else {
            calls.append(runRequest(text, style));
            text = walked[i].c;
            style = walked[i].style;
        }
    }
    if (special) {
        const int s = largest <= 10   ? 26
                      : largest <= 15 ? 30
                      : largest <= 20 ? 32
                      : largest <= 30 ? 34
                                      : largest;
        calls.append(runRequest(u"  "_s, QStringLiteral("size,%1,").arg(int(std::trunc(s * k)))));
    }
    calls.append(setStyle(u"-2"_s));
    return calls;
}

TEST(MovieCallsTool, AgreesWithTheReference)
{
    const int builtIns = int(englishEffectNames().size());
    ASSERT_GT(builtIns, 0);
    const TextRun plain{u"ab"_s, u"Arial"_s};
    TextRun blue{u"c<&>"_s, u"Arial"_s, 24, true, false, true, qRgb(0, 0, 255)};
    TextRun big{u"x y"_s, u"Courier New"_s, 40, false, true};
    struct Case
    {
        const char* what;
        QList<Paragraph> paragraphs;
        QList<int> area; // X, Y, W, H, border
        int e;
    };
    const Case cases[] = {
        {"runs split where the format changes",
         {{'c', {plain, blue}}, {'r', {big}}},
         {0, 0, 200, 100, 0},
         0},
        {"one format is one run", {{'l', {plain, plain}}}, {3, 4, 200, 100, 0}, 1},
        {"a return right after another ends no line",
         {{'l', {plain}}, {}, {}, {'l', {big}}},
         {0, 0, 104, 104, 2},
         2},
        {"centred with a closing run of 12 points", {{'r', {plain, blue}}}, {0, 0, 100, 100, 0}, 4},
        {"a wide area keeps the smallest scale", {{'l', {big}}}, {0, 0, 5000, 100, 0}, 27},
        {"a tall area", {{'l', {blue}}, {'l', {plain}}}, {0, 0, 16, 400, 0}, 9},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("text.rtf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(file, rtfOf(c.paragraphs)));
        QStringList area;
        for (int value : c.area)
            area.append(QString::number(value));
        const testsupport::ToolRun run = runLxtool(
            {QStringLiteral("movie-calls"), file, QStringLiteral("--area"), area.join(u','),
             QStringLiteral("--effect"), QString::number(builtIns + c.e)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const int w0 = c.area[2] - 2 * c.area[4];
        const int h0 = c.area[3] - 2 * c.area[4];
        EXPECT_EQ(outputLines(run), referenceCalls(c.paragraphs, w0, h0, c.e));
    }
}

// The movie is handed what the multi-colour text's editor holds of a longer text, 2,000
// characters with a paragraph's mark counted, and the tool says that the rest was left out.
TEST(MovieCallsTool, HandsTheMovieWhatTheEditorHoldsOfALongerText)
{
    const Paragraph line{'l', {TextRun{u"ab"_s, u"Arial"_s}}};
    const QList<Paragraph> text(1500, line);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("long.rtf"));
    ASSERT_TRUE(writeFile(file, rtfOf(text)));
    const int builtIns = int(englishEffectNames().size());
    const testsupport::ToolRun run = runLxtool(
        {QStringLiteral("movie-calls"), file, QStringLiteral("--area"),
         QStringLiteral("0,0,200,100,0"), QStringLiteral("--effect"), QString::number(builtIns)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "lxtool: " + QFile::encodeName(file) + ": read in part (RtfTooLong)\n");
    // "ab" and 666 times a mark and "ab".
    EXPECT_EQ(outputLines(run), referenceCalls(text.first(667), 200, 100, 0));
}

} // namespace
