#include "lxedit/rtf/rtf_writer.h"

#include <QHash>

namespace {

constexpr int kWrittenDefaultHalfPoints = 24;

// The character format as RTF numbers it: font and colour by their table index.
struct WrittenFormat
{
    int font = 0;
    int halfPoints = kWrittenDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int colour = 0;
    // 0: no background.
    int background = 0;
};

class RtfWriter
{
public:
    explicit RtfWriter(const RichDocument& document);
    QByteArray write();

private:
    void writeTables();
    void writeParagraph(const RichParagraph& paragraph);
    void writeRun(const RichRun& run);
    void writeWord(const char* word, std::optional<int> parameter = std::nullopt);
    void writeText(QStringView text, bool fontName);
    WrittenFormat numbered(const RichCharFormat& format) const;
    void addColour(std::optional<QRgb> colour);

    const RichDocument& m_document;
    // Index 0 is the document's default face; then every face a run names.
    std::vector<QString> m_faces;
    QHash<QString, int> m_faceNumbers;
    // Entry i is colour i + 1: colour 0 is the automatic one.
    std::vector<QRgb> m_colours;
    QHash<QRgb, int> m_colourNumbers;
    WrittenFormat m_current;
    QByteArray m_out;
    // A control word was written last: text after it needs the delimiting space.
    bool m_delimit = false;
};

RtfWriter::RtfWriter(const RichDocument& document)
    : m_document(document)
    , m_faces{document.defaultFontFamily}
{
    for (const RichParagraph& paragraph : document.paragraphs) {
        for (const RichRun& run : paragraph.runs) {
            // A run's own face gets a number of its own, even when it is the default face's name.
            const QString& face = run.format.fontFamily;
            if (!face.isEmpty() && !m_faceNumbers.contains(face)) {
                m_faceNumbers.insert(face, int(m_faces.size()));
                m_faces.push_back(face);
            }
            addColour(run.format.colour);
            addColour(run.format.background);
        }
    }
}

void RtfWriter::addColour(std::optional<QRgb> colour)
{
    if (colour && !m_colourNumbers.contains(*colour)) {
        m_colours.push_back(*colour);
        m_colourNumbers.insert(*colour, int(m_colours.size()));
    }
}

QByteArray RtfWriter::write()
{
    m_out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
    writeTables();
    for (const RichParagraph& paragraph : m_document.paragraphs)
        writeParagraph(paragraph);
    m_out += "}\r\n";
    return m_out;
}

void RtfWriter::writeTables()
{
    m_out += "{\\fonttbl";
    for (size_t i = 0; i < m_faces.size(); ++i) {
        m_out += "{\\f" + QByteArray::number(qulonglong(i)) + "\\fnil\\fcharset0 ";
        writeText(m_faces[i], true);
        m_out += ";}";
        m_delimit = false;
    }
    m_out += "}\r\n{\\colortbl ;";
    for (const QRgb colour : m_colours) {
        m_out += "\\red" + QByteArray::number(qRed(colour)) + "\\green" +
                 QByteArray::number(qGreen(colour)) + "\\blue" + QByteArray::number(qBlue(colour)) +
                 ';';
    }
    m_out += "}\r\n";
}

void RtfWriter::writeParagraph(const RichParagraph& paragraph)
{
    writeWord("pard");
    if (paragraph.rightToLeft)
        writeWord("rtlpar");
    switch (paragraph.alignment) {
    case RichAlignment::Left:
        break;
    case RichAlignment::Centre:
        writeWord("qc");
        break;
    case RichAlignment::Right:
        writeWord("qr");
        break;
    case RichAlignment::Justify:
        writeWord("qj");
        break;
    }
    if (paragraph.lineSpacing != 0 || paragraph.lineSpacingMultiple)
        writeWord("sl", paragraph.lineSpacing);
    if (paragraph.lineSpacingMultiple)
        writeWord("slmult", 1);
    for (const RichRun& run : paragraph.runs)
        writeRun(run);
    // Every paragraph ends with its mark; the reader opens no paragraph after the last one.
    writeWord("par");
    m_out += "\r\n";
    m_delimit = false;
}

void RtfWriter::writeRun(const RichRun& run)
{
    const WrittenFormat format = numbered(run.format);
    if (format.font != m_current.font)
        writeWord("f", format.font);
    if (format.halfPoints != m_current.halfPoints)
        writeWord("fs", format.halfPoints);
    if (format.bold != m_current.bold)
        writeWord("b", format.bold ? std::nullopt : std::optional(0));
    if (format.italic != m_current.italic)
        writeWord("i", format.italic ? std::nullopt : std::optional(0));
    if (format.underline != m_current.underline)
        writeWord(format.underline ? "ul" : "ulnone");
    if (format.strike != m_current.strike)
        writeWord("strike", format.strike ? std::nullopt : std::optional(0));
    if (format.colour != m_current.colour)
        writeWord("cf", format.colour);
    if (format.background != m_current.background)
        writeWord("highlight", format.background);
    m_current = format;
    writeText(run.text, false);
}

void RtfWriter::writeWord(const char* word, std::optional<int> parameter)
{
    m_out += '\\';
    m_out += word;
    if (parameter)
        m_out += QByteArray::number(*parameter);
    m_delimit = true;
}

void RtfWriter::writeText(QStringView text, bool fontName)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // The space that ends a control word before text belongs to the word.
        if (m_delimit)
            m_out += ' ';
        m_delimit = false;
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            m_out += '\\';
            m_out += char(unit);
        } else if (fontName && unit == u';') {
            // A ';' ends the name in the font table; as an escaped byte it is part of it.
            m_out += "\\'3b";
        } else if (!fontName && unit == u'\t') {
            writeWord("tab");
        } else if (!fontName && unit == QChar::LineSeparator) {
            writeWord("line");
        } else if (unit >= 0x20 && unit < 0x7F) {
            m_out += char(unit);
        } else {
            // RTF's parameter is a signed 16-bit number; '?' stands in for readers without \u.
            m_out +=
                "\\u" + QByteArray::number(unit > 0x7FFF ? int(unit) - 0x10000 : int(unit)) + '?';
        }
    }
}

WrittenFormat RtfWriter::numbered(const RichCharFormat& format) const
{
    WrittenFormat written;
    written.font = format.fontFamily.isEmpty() ? 0 : m_faceNumbers.value(format.fontFamily);
    written.halfPoints = format.halfPoints;
    written.bold = format.bold;
    written.italic = format.italic;
    written.underline = format.underline;
    written.strike = format.strike;
    written.colour = format.colour ? m_colourNumbers.value(*format.colour) : 0;
    written.background = format.background ? m_colourNumbers.value(*format.background) : 0;
    return written;
}

} // namespace

QByteArray writeRtf(const RichDocument& document)
{
    return RtfWriter(document).write();
}
