#include "plugins/colour_text/movie/colour_text_movie_requests.h"

#include <algorithm>
#include <cmath>

namespace colour_text {

namespace {

// A character of the automatic colour shows red.
constexpr QRgb kAutomaticColour = 0xFF0000;

QString escaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

QString setStyleRequest(QStringView arguments)
{
    return QStringLiteral("<invoke name=\"SetStyle\" returntype=\"xml\">") + arguments +
           QStringLiteral("</invoke>");
}

QString argument(QStringView text)
{
    return QStringLiteral("<arguments><string>") + text + QStringLiteral("</string></arguments>");
}

QString alignmentWord(RichAlignment alignment, bool centred)
{
    if (centred || alignment == RichAlignment::Centre)
        return QStringLiteral("center");
    return alignment == RichAlignment::Right ? QStringLiteral("right") : QStringLiteral("left");
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QString();
}

// The scaled size in the movie's points.
int scaledPoints(int halfPoints, double scale)
{
    return int(std::trunc(halfPoints * 10 * scale / 20.0));
}

// The text as the movie walks it: each paragraph followed by a carriage return, a line break
// inside a paragraph as a line feed. Pairs each character with its run and paragraph.
struct WalkedCharacter
{
    QChar character;
    const RichRun* run = nullptr;
    const RichParagraph* paragraph = nullptr;
};

std::vector<WalkedCharacter> walkedText(const RichDocument& document)
{
    std::vector<WalkedCharacter> walked;
    for (const RichParagraph& paragraph : document.paragraphs) {
        for (const RichRun& run : paragraph.runs) {
            for (QChar c : run.text)
                walked.push_back({c == QChar::LineSeparator ? QChar(u'\n') : c, &run, &paragraph});
        }
        walked.push_back({QChar(u'\r'), nullptr, &paragraph});
    }
    return walked;
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Runs of characters with the same style text, sent as they end.
class RunCollector
{
public:
    explicit RunCollector(QStringList& requests)
        : m_requests(requests)
    {}

    void add(QChar c, const QString& style)
    {
        if (!m_text.isEmpty() && style != m_style)
            flush();
        if (m_text.isEmpty())
            m_style = style;
        m_text += c;
    }
    void lineEnd()
    {
        flush();
        m_requests.push_back(MovieNewlineRequest());
    }
    void flush()
    {
        if (!m_text.isEmpty() && !m_style.isEmpty())
            m_requests.push_back(MovieRunRequest(m_text, m_style));
        m_text.clear();
        m_style.clear();
    }

private:
    QStringList& m_requests;
    QString m_text;
    QString m_style;
};

// The spacer's size: small text is given the size of a larger one.
int spacerPoints(int largestPoints)
{
    if (largestPoints <= 10)
        return 26;
    if (largestPoints <= 15)
        return 30;
    if (largestPoints <= 20)
        return 32;
    if (largestPoints <= 30)
        return 34;
    return largestPoints;
}

} // namespace

double MovieScale(int innerWidth, int innerHeight)
{
    if (innerWidth <= 0 || innerHeight <= 0)
        return 0.09765625;
    if (double(innerWidth) / innerHeight > 1.25)
        return std::max(500.0 / innerWidth, 0.1220703125);
    return std::max(400.0 / innerHeight, 0.09765625);
}

bool UsesCentredLayout(int movieEffect)
{
    return movieEffect == 4 || (movieEffect >= 26 && movieEffect <= 29);
}

QString MovieStyleText(const RichCharFormat& format, const RichParagraph& paragraph, double scale,
                       bool centred, const QString& defaultFace)
{
    const QRgb colour = format.colour.value_or(kAutomaticColour) & 0xFFFFFF;
    const QString face = format.fontFamily.isEmpty() ? defaultFace : format.fontFamily;
    // Built by joining, not by placeholders: a face name may hold "%".
    const QString colourWord = QString::number(colour, 16).rightJustified(6, u'0');
    return u"align," + alignmentWord(paragraph.alignment, centred) + u",blockIndent,0,leading," +
           QString::number(paragraph.lineSpacing / 20) + u",bold," + flag(format.bold) +
           u",color,0x" + colourWord + u",font," + face + u",italic," + flag(format.italic) +
           u",kerning,0,size," + QString::number(scaledPoints(format.halfPoints, scale)) +
           u",underline," + flag(format.underline) + u',';
}

QString MovieStartRequest()
{
    return setStyleRequest(argument(u"-12"));
}

QString MovieRunRequest(QStringView runText, QStringView styleText)
{
    const QString arguments =
        argument(u"-1") + argument(escaped(runText)) + argument(escaped(styleText));
    return setStyleRequest(arguments);
}

QString MovieNewlineRequest()
{
    return QStringLiteral("<invoke name=\"InsetNewline\" returntype=\"xml\"></invoke>");
}

QString MovieEndRequest()
{
    return setStyleRequest(argument(u"-2"));
}

QString MovieFrameRateRequest(int framesPerSecond)
{
    return QStringLiteral("<invoke name=\"SetFrameRate\" returntype=\"xml\">") +
           argument(QString::number(framesPerSecond)) + QStringLiteral("</invoke>");
}

QStringList MovieTextRequests(const RichDocument& document, int innerWidth, int innerHeight,
                              int movieEffect)
{
    const double scale = MovieScale(innerWidth, innerHeight);
    const bool centred = UsesCentredLayout(movieEffect);
    QStringList requests{MovieStartRequest()};
    RunCollector runs(requests);
    int largestPoints = 0;
    const std::vector<WalkedCharacter> walked = walkedText(document);
    for (std::size_t i = 0; i < walked.size(); ++i) {
        const WalkedCharacter& at = walked[i];
        if (isLineEnd(at.character)) {
            // A carriage return and line feed together end one line.
            if (i + 1 < walked.size() && isLineEnd(walked[i + 1].character))
                ++i;
            runs.lineEnd();
            continue;
        }
        const RichCharFormat& format = at.run->format;
        largestPoints = std::max(largestPoints, format.halfPoints / 2);
        runs.add(at.character,
                 MovieStyleText(format, *at.paragraph, scale, centred, document.defaultFontFamily));
    }
    runs.flush();
    if (centred) {
        const int size = int(std::trunc(spacerPoints(largestPoints) * scale));
        requests.push_back(MovieRunRequest(u"  ", QStringLiteral("size,%1,").arg(size)));
    }
    requests.push_back(MovieEndRequest());
    return requests;
}

} // namespace colour_text
