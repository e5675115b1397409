// Our RTF reader against LibreOffice's: both read the same documents of tests/data/rtf (LibreOffice
// converting them to HTML in one run), and every paragraph must come out with the same text,
// alignment and per-character bold, italic, underline and colour, and for ASCII letters the same
// face and size (LibreOffice draws CJK characters in its own Asian face, so theirs differ).

#include "lxedit/rtf/rtf_reader.h"
#include "tests/lxedit/html_paragraph_support.h"
#include "tests/lxedit/rtf_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// truncated.rtf is left out: LibreOffice refuses a file without its closing brace. scopes.rtf
// too: LibreOffice keeps a group's paragraph properties after the group and lets a \u's fallback
// skip text past a control word, where our reader keeps to the format's own rules.
const char* const kComparedFixtures[] = {"formats.rtf",     "groups.rtf", "unicode.rtf",
                                         "cp936.rtf",       "cp1252.rtf", "symbols.rtf",
                                         "destinations.rtf"};

struct ComparedCharacter
{
    QChar character;
    HtmlCharacterStyle style;
};

// Whitespace as HTML shows it: any run is one space, none at the ends or beside a line break.
QString normalisedText(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'\u00AD') // the editor has no optional hyphen; LibreOffice keeps it
            continue;
        const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
        if (space && (out.isEmpty() || out.back() == u' ' || out.back() == QChar::LineSeparator))
            continue;
        if (c == QChar::LineSeparator && out.endsWith(u' '))
            out.chop(1);
        out += space ? QChar(u' ') : c;
    }
    if (out.endsWith(u' '))
        out.chop(1);
    return out;
}

bool isCompared(QChar c)
{
    return !c.isSpace() && c != QChar::LineSeparator && c != u'\u00AD';
}

std::vector<ComparedCharacter> ourCharacters(const RichParagraph& paragraph,
                                             const QString& defaultFamily)
{
    std::vector<ComparedCharacter> characters;
    for (const RichRun& run : paragraph.runs) {
        HtmlCharacterStyle style;
        style.bold = run.format.bold;
        style.italic = run.format.italic;
        style.underline = run.format.underline;
        style.colour = run.format.colour;
        style.face = run.format.fontFamily.isEmpty() ? defaultFamily : run.format.fontFamily;
        style.points = run.format.halfPoints / 2.0;
        for (const QChar c : run.text) {
            if (isCompared(c))
                characters.push_back({c, style});
        }
    }
    return characters;
}

std::vector<ComparedCharacter> theirCharacters(const HtmlParagraph& paragraph)
{
    std::vector<ComparedCharacter> characters;
    for (qsizetype i = 0; i < paragraph.text.size(); ++i) {
        if (isCompared(paragraph.text[i]))
            characters.push_back({paragraph.text[i], paragraph.styles[size_t(i)]});
    }
    return characters;
}

QString alignmentName(RichAlignment alignment)
{
    switch (alignment) {
    case RichAlignment::Left:
        return QStringLiteral("left");
    case RichAlignment::Centre:
        return QStringLiteral("center");
    case RichAlignment::Right:
        return QStringLiteral("right");
    case RichAlignment::Justify:
        return QStringLiteral("justify");
    }
    return {};
}

void expectSameCharacters(const std::vector<ComparedCharacter>& ours,
                          const std::vector<ComparedCharacter>& theirs)
{
    ASSERT_EQ(ours.size(), theirs.size());
    constexpr double kDefaultPoints = 12;
    for (size_t i = 0; i < ours.size(); ++i) {
        const HtmlCharacterStyle& our = ours[i].style;
        const HtmlCharacterStyle& their = theirs[i].style;
        SCOPED_TRACE("character " + std::to_string(i) + " U+" +
                     QString::number(ours[i].character.unicode(), 16).toStdString());
        EXPECT_EQ(ours[i].character, theirs[i].character);
        EXPECT_EQ(our.bold, their.bold);
        EXPECT_EQ(our.italic, their.italic);
        EXPECT_EQ(our.underline, their.underline);
        // The automatic colour is drawn black, with or without saying so.
        EXPECT_EQ(our.colour, their.colour == qRgb(0, 0, 0) ? std::nullopt : their.colour);
        if (ours[i].character.unicode() < 0x80 && ours[i].character.isLetterOrNumber()) {
            EXPECT_EQ(our.face.toStdString(), their.face.toStdString());
            EXPECT_EQ(our.points, their.points.value_or(kDefaultPoints));
        }
    }
}

TEST(RtfLibreOffice, ReadsTheFixturesAsLibreOfficeDoes)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice's soffice is not installed (scripts/setup installs it)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList arguments = {QStringLiteral("--headless"),
                             QStringLiteral("-env:UserInstallation=file://") +
                                 folder.filePath("profile"),
                             QStringLiteral("--convert-to"),
                             QStringLiteral("html"),
                             QStringLiteral("--outdir"),
                             folder.filePath("html")};
    for (const char* name : kComparedFixtures)
        arguments << rtfFixturePath(QString::fromLatin1(name));
    QProcess office;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder.path());
    office.setProcessEnvironment(environment);
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(soffice, arguments);
    // Its first start builds a profile, which takes a while on a loaded machine.
    ASSERT_TRUE(office.waitForFinished(240000)) << office.readAll().toStdString();
    const std::string log = office.readAll().toStdString();

    for (const char* name : kComparedFixtures) {
        SCOPED_TRACE(name);
        QFile html(folder.filePath(
            "html/" + QFileInfo(QString::fromLatin1(name)).completeBaseName() + ".html"));
        ASSERT_TRUE(html.open(QIODevice::ReadOnly)) << log;
        const std::vector<HtmlParagraph> theirs =
            readHtmlParagraphs(QString::fromUtf8(html.readAll()));
        const RtfReadResult ours = readRtf(readRtfFixture(QString::fromLatin1(name)));
        ASSERT_EQ(ours.document.paragraphs.size(), theirs.size());
        for (size_t p = 0; p < theirs.size(); ++p) {
            SCOPED_TRACE("paragraph " + std::to_string(p));
            const RichParagraph& paragraph = ours.document.paragraphs[p];
            QString ourText;
            for (const RichRun& run : paragraph.runs)
                ourText += run.text;
            EXPECT_EQ(normalisedText(ourText).toStdString(),
                      normalisedText(theirs[p].text).toStdString());
            EXPECT_EQ(alignmentName(paragraph.alignment).toStdString(),
                      theirs[p].alignment.toStdString());
            expectSameCharacters(ourCharacters(paragraph, ours.document.defaultFontFamily),
                                 theirCharacters(theirs[p]));
        }
    }
}

} // namespace
