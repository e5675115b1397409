#include "lxedit/rtf/rtf_reader.h"

#include "lxedit/rtf/rtf_control_words.h"
#include "lxedit/rtf/rtf_text_decoder.h"
#include "lxedit/rtf/rtf_tokenizer.h"
#include "platform/code_page.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <map>

namespace {

constexpr int kDefaultHalfPoints = 24;
constexpr int kDefaultCodePage = 1252;
// The font of a group that named none: the document's default font (\deff).
constexpr int kDocumentFont = std::numeric_limits<int>::min();

enum class Destination : quint8 { Body, FontTable, ColourTable, Skip };

// What a group saves and its closing brace restores. Kept small and free of strings: a file
// may nest its groups hundreds of thousands deep.
struct GroupState
{
    int font = kDocumentFont;
    int halfPoints = kDefaultHalfPoints;
    int colour = 0;
    int background = 0;
    int unicodeSkip = 1;
    int lineSpacing = 0;
    Destination destination = Destination::Body;
    RichAlignment alignment = RichAlignment::Left;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool lineSpacingMultiple = false;
    bool rightToLeft = false;

    bool operator==(const GroupState&) const = default;
};

// Groups opened one inside the other in the same state are saved once with their number, so that
// the saved states take memory for the changes between the groups, not for their depth.
struct SavedStates
{
    GroupState state;
    qsizetype groups = 0;
};

struct FontEntry
{
    QString face;
    // 0: the document's code page.
    int codePage = 0;
};

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// Writers often end a file with a line end or the terminating zero of a C string.
bool isBlank(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (c != '\0' && c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

// The characters a text may still keep, counted as the editor counts them (see rtf_reader.h).
// Once a piece does not fit, the budget is spent and takes nothing more.
class CharacterBudget
{
public:
    explicit CharacterBudget(qsizetype limit)
        : m_room(std::max<qsizetype>(limit, 0))
    {}

    // How much of `text` is kept, from its start.
    qsizetype take(QStringView text)
    {
        if (m_spent)
            return 0;
        if (text.size() <= m_room) {
            m_room -= text.size();
            return text.size();
        }
        qsizetype kept = m_room;
        if (kept > 0 && text[kept - 1].isHighSurrogate() && text[kept].isLowSurrogate())
            --kept;
        m_room = 0;
        m_spent = true;
        return kept;
    }
    // A paragraph mark, which counts as one character.
    bool takeMark()
    {
        m_spent = m_spent || m_room == 0;
        if (m_spent)
            return false;
        --m_room;
        return true;
    }
    bool spent() const { return m_spent; }
    // Bytes that decode into more characters than are still kept: decoding more of a stretch at
    // once is wasted.
    qsizetype bytesWorthDecoding() const { return (m_room + 1) * kLongestCharacterBytes; }

private:
    qsizetype m_room = 0;
    bool m_spent = false;
};

// The characters that fit of `text`, the budget taken.
QStringView keptPart(QStringView text, CharacterBudget& budget)
{
    return text.first(budget.take(text));
}

class RtfReader
{
public:
    RtfReader(QByteArrayView bytes, qsizetype maxCharacters)
        : m_tokenizer(bytes)
        , m_budget(maxCharacters)
    {}

    RtfReadResult read();

private:
    void handle(const RtfToken& token);
    void openGroup();
    void closeGroup();
    void handleText(QByteArrayView text);
    void handleHexByte(char byte);
    void handleSymbol(char symbol);
    void handleWord(QByteArrayView name, bool hasParameter, int parameter);
    void handleFontTableWord(RtfWord word, int parameter);
    void handleColourTableWord(RtfWord word, int parameter);
    void handleBodyWord(RtfWord word, bool hasParameter, int parameter, char16_t character);
    void handleUnicode(int parameter);

    bool skipsCharacter();
    void addPendingBytes(QByteArrayView bytes);
    void flushBytes();
    void emitText(QStringView text);
    void appendToParagraph(QStringView text);
    bool takeParagraphMark();
    void endParagraph();
    void finishDocument();
    RichCharFormat currentFormat() const;
    // Entry `index` of the colour table; nullopt for the automatic colour or no such entry.
    std::optional<QRgb> tableColour(int index) const;
    int currentCodePage() const;
    void noteProblem(const char* key);

    RtfTokenizer m_tokenizer;
    CharacterBudget m_budget;
    // Whether the paragraph being read has counted its mark.
    bool m_markTaken = false;
    GroupState m_state;
    std::vector<SavedStates> m_savedStates;
    qsizetype m_depth = 0;
    // Groups opened inside a skipped destination: counted, not saved.
    qsizetype m_skippedDepth = 0;
    bool m_finished = false;

    int m_documentCodePage = kDefaultCodePage;
    int m_defaultFont = 0;
    std::map<int, FontEntry> m_fonts;
    // The font whose name the font table's text is, while its ';' has not come yet.
    std::optional<int> m_namedFont;
    std::vector<std::optional<QRgb>> m_colours;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colourGiven = false;

    // Characters that a \uN's fallback still covers.
    int m_skipCount = 0;
    QByteArray m_pendingBytes;
    char16_t m_highSurrogate = 0;
    RtfTextDecoder m_decoder;
    int m_undecodable = 0;

    RichDocument m_document;
    std::vector<RichRun> m_runs;
    QString m_problemKey;
};

RtfReadResult RtfReader::read()
{
    m_document.paragraphs.clear();
    while (!m_finished && !m_budget.spent()) {
        const RtfToken token = m_tokenizer.next();
        if (token.kind == RtfTokenKind::End)
            break;
        handle(token);
    }
    if (!m_finished)
        finishDocument();
    if (m_budget.spent()) {
        m_problemKey = QStringLiteral("RtfTooLong");
    } else if (!m_finished) {
        m_problemKey = QStringLiteral("RtfTruncated");
    } else if (!isBlank(m_tokenizer.rest())) {
        noteProblem("RtfTrailingData");
    }
    const auto font = m_fonts.find(m_defaultFont);
    if (font != m_fonts.end())
        m_document.defaultFontFamily = font->second.face;
    return {std::move(m_document), m_problemKey.isEmpty(), m_problemKey};
}

void RtfReader::handle(const RtfToken& token)
{
    switch (token.kind) {
    case RtfTokenKind::End:
        break;
    case RtfTokenKind::GroupStart:
        openGroup();
        break;
    case RtfTokenKind::GroupEnd:
        closeGroup();
        break;
    case RtfTokenKind::ControlWord:
        handleWord(token.text, token.hasParameter, token.parameter);
        break;
    case RtfTokenKind::ControlSymbol:
        handleSymbol(token.byte);
        break;
    case RtfTokenKind::HexByte:
        handleHexByte(token.byte);
        break;
    case RtfTokenKind::BadHex:
        if (m_state.destination != Destination::Skip && !skipsCharacter())
            noteProblem("RtfBadCharacters");
        break;
    case RtfTokenKind::Text:
        handleText(token.text);
        break;
    }
}

void RtfReader::openGroup()
{
    m_skipCount = 0;
    if (m_state.destination == Destination::Skip) {
        ++m_skippedDepth;
        return;
    }
    flushBytes();
    if (m_savedStates.empty() || m_savedStates.back().state != m_state)
        m_savedStates.push_back({m_state, 0});
    ++m_savedStates.back().groups;
    ++m_depth;
}

void RtfReader::closeGroup()
{
    m_skipCount = 0;
    if (m_skippedDepth > 0) {
        --m_skippedDepth;
        return;
    }
    flushBytes();
    if (m_depth == 1) {
        // The document's own group ends: its last paragraph takes the properties current here.
        finishDocument();
        m_finished = true;
        return;
    }
    m_state = m_savedStates.back().state;
    if (--m_savedStates.back().groups == 0)
        m_savedStates.pop_back();
    --m_depth;
}

void RtfReader::handleText(QByteArrayView text)
{
    if (m_state.destination == Destination::Skip)
        return;
    const qsizetype skipped = std::min<qsizetype>(m_skipCount, text.size());
    m_skipCount -= int(skipped);
    text = text.sliced(skipped);
    switch (m_state.destination) {
    case Destination::Body:
        addPendingBytes(text);
        break;
    case Destination::ColourTable:
        // Each ';' ends one entry; an entry that gave no component is the automatic colour.
        for (const char c : text) {
            if (c != ';')
                continue;
            m_colours.push_back(m_colourGiven ? std::optional(qRgb(m_red, m_green, m_blue))
                                              : std::nullopt);
            m_red = m_green = m_blue = 0;
            m_colourGiven = false;
        }
        break;
    case Destination::FontTable:
        while (!text.isEmpty()) {
            const qsizetype end = text.indexOf(';');
            if (m_namedFont)
                m_pendingBytes += end < 0 ? text : text.first(end);
            if (end < 0)
                break;
            flushBytes();
            m_namedFont.reset();
            text = text.sliced(end + 1);
        }
        break;
    case Destination::Skip:
        break;
    }
}

void RtfReader::handleHexByte(char byte)
{
    if (m_state.destination == Destination::Skip || skipsCharacter())
        return;
    if (m_state.destination == Destination::Body)
        addPendingBytes(QByteArrayView(&byte, 1));
    else if (m_state.destination == Destination::FontTable && m_namedFont)
        m_pendingBytes += byte;
}

void RtfReader::handleSymbol(char symbol)
{
    if (m_state.destination == Destination::Skip || skipsCharacter())
        return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        handleText(QByteArrayView(&symbol, 1));
        break;
    case '~':
        flushBytes();
        emitText(u"\u00A0");
        break;
    case '_':
        flushBytes();
        emitText(u"\u2011");
        break;
    case '*':
        // An ignorable destination: the writer says a reader that does not know it skips it.
        flushBytes();
        m_state.destination = Destination::Skip;
        break;
    default:
        // An optional hyphen (\-) and the rest mark nothing the editor shows.
        break;
    }
}

void RtfReader::handleWord(QByteArrayView name, bool hasParameter, int parameter)
{
    const RtfWordMeaning* meaning = findRtfWord(name);
    if (meaning && meaning->word == RtfWord::Binary) {
        // Raw bytes follow, whatever the destination; they may hold braces and backslashes.
        m_tokenizer.skipBytes(hasParameter ? parameter : 0);
        return;
    }
    if (m_state.destination == Destination::Skip || skipsCharacter())
        return;
    flushBytes();
    if (!meaning)
        return;
    const RtfWord word = meaning->word;
    if (word == RtfWord::SkippedDestination) {
        m_state.destination = Destination::Skip;
        return;
    }
    if (word == RtfWord::UnicodeSkip) {
        m_state.unicodeSkip = std::max(parameter, 0);
        return;
    }
    if (word == RtfWord::Unicode) {
        handleUnicode(parameter);
        return;
    }
    switch (m_state.destination) {
    case Destination::FontTable:
        handleFontTableWord(word, parameter);
        break;
    case Destination::ColourTable:
        handleColourTableWord(word, parameter);
        break;
    case Destination::Body:
        handleBodyWord(word, hasParameter, parameter, meaning->character);
        break;
    case Destination::Skip:
        break;
    }
}

void RtfReader::handleFontTableWord(RtfWord word, int parameter)
{
    if (word == RtfWord::Font) {
        m_fonts[parameter].face.clear();
        m_namedFont = parameter;
    } else if (m_namedFont && word == RtfWord::Charset) {
        m_fonts[*m_namedFont].codePage = codePageOfCharset(parameter);
    } else if (m_namedFont && word == RtfWord::CodePage) {
        m_fonts[*m_namedFont].codePage = std::max(parameter, 0);
    }
}

void RtfReader::handleColourTableWord(RtfWord word, int parameter)
{
    const int component = std::clamp(parameter, 0, 255);
    if (word == RtfWord::Red)
        m_red = component;
    else if (word == RtfWord::Green)
        m_green = component;
    else if (word == RtfWord::Blue)
        m_blue = component;
    else
        return;
    m_colourGiven = true;
}

void RtfReader::handleBodyWord(RtfWord word, bool hasParameter, int parameter, char16_t character)
{
    const bool on = !hasParameter || parameter != 0;
    switch (word) {
    case RtfWord::Ansi:
        m_documentCodePage = kDefaultCodePage;
        break;
    case RtfWord::AnsiCodePage:
        m_documentCodePage = parameter;
        break;
    case RtfWord::Mac:
        m_documentCodePage = 10000;
        break;
    case RtfWord::Pc:
        m_documentCodePage = 437;
        break;
    case RtfWord::Pca:
        m_documentCodePage = 850;
        break;
    case RtfWord::DefaultFont:
        m_defaultFont = parameter;
        break;
    case RtfWord::FontTable:
        m_state.destination = Destination::FontTable;
        break;
    case RtfWord::ColourTable:
        m_state.destination = Destination::ColourTable;
        break;
    case RtfWord::Plain:
        m_state.font = kDocumentFont;
        m_state.halfPoints = kDefaultHalfPoints;
        m_state.bold = m_state.italic = m_state.underline = m_state.strike = false;
        m_state.colour = 0;
        m_state.background = 0;
        break;
    case RtfWord::Font:
        m_state.font = parameter;
        break;
    case RtfWord::FontSize:
        m_state.halfPoints = hasParameter ? parameter : kDefaultHalfPoints;
        break;
    case RtfWord::Bold:
        m_state.bold = on;
        break;
    case RtfWord::Italic:
        m_state.italic = on;
        break;
    case RtfWord::Underline:
        m_state.underline = on;
        break;
    case RtfWord::UnderlineNone:
        m_state.underline = false;
        break;
    case RtfWord::Colour:
        m_state.colour = parameter;
        break;
    case RtfWord::Background:
        m_state.background = parameter;
        break;
    case RtfWord::Strike:
        m_state.strike = on;
        break;
    case RtfWord::ParagraphDefault:
        m_state.alignment = RichAlignment::Left;
        m_state.lineSpacing = 0;
        m_state.lineSpacingMultiple = false;
        m_state.rightToLeft = false;
        break;
    case RtfWord::RightToLeftParagraph:
        m_state.rightToLeft = true;
        break;
    case RtfWord::LeftToRightParagraph:
        m_state.rightToLeft = false;
        break;
    case RtfWord::Paragraph:
        endParagraph();
        break;
    case RtfWord::Line:
        emitText(u"\u2028");
        break;
    case RtfWord::Tab:
        emitText(u"\t");
        break;
    case RtfWord::AlignLeft:
        m_state.alignment = RichAlignment::Left;
        break;
    case RtfWord::AlignCentre:
        m_state.alignment = RichAlignment::Centre;
        break;
    case RtfWord::AlignRight:
        m_state.alignment = RichAlignment::Right;
        break;
    case RtfWord::Justify:
        m_state.alignment = RichAlignment::Justify;
        break;
    case RtfWord::LineSpacing:
        m_state.lineSpacing = hasParameter ? parameter : 0;
        break;
    case RtfWord::LineSpacingMultiple:
        m_state.lineSpacingMultiple = on;
        break;
    case RtfWord::Character:
        emitText(QStringView(&character, 1));
        break;
    default:
        break;
    }
}

void RtfReader::handleUnicode(int parameter)
{
    // The value is a signed 16-bit number: characters above U+7FFF come negative.
    const qint64 value = parameter < 0 ? qint64(parameter) + 65536 : parameter;
    m_skipCount = m_state.unicodeSkip;
    if (value < 0 || value > 0x10FFFF) {
        noteProblem("RtfBadCharacters");
        emitText(u"\uFFFD");
        return;
    }
    if (value > 0xFFFF) {
        const char32_t codePoint = char32_t(value);
        emitText(QString::fromUcs4(&codePoint, 1));
        return;
    }
    const char16_t unit = char16_t(value);
    if (isHighSurrogate(unit)) {
        if (m_highSurrogate != 0)
            emitText(u"");
        m_highSurrogate = unit;
        return;
    }
    emitText(QStringView(&unit, 1));
}

bool RtfReader::skipsCharacter()
{
    if (m_skipCount == 0)
        return false;
    --m_skipCount;
    return true;
}

// The bytes of the text wait until the stretch ends, so that a character of several bytes is
// decoded whole; a stretch longer than the characters still kept can use is decoded at that length.
void RtfReader::addPendingBytes(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && !m_budget.spent()) {
        const qsizetype worth = m_budget.bytesWorthDecoding();
        const qsizetype taken =
            std::clamp<qsizetype>(worth - m_pendingBytes.size(), 1, bytes.size());
        m_pendingBytes += bytes.first(taken);
        bytes = bytes.sliced(taken);
        if (m_pendingBytes.size() >= worth)
            flushBytes();
    }
}

void RtfReader::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    const int before = m_undecodable;
    const QString text = m_decoder.decode(m_pendingBytes, currentCodePage(), m_undecodable);
    m_pendingBytes.clear();
    if (m_undecodable != before)
        noteProblem("RtfBadCharacters");
    emitText(text);
}

void RtfReader::emitText(QStringView text)
{
    QString joined;
    if (m_highSurrogate != 0) {
        // A \u high surrogate pairs with a low one right after it; alone it is no character.
        const bool paired = !text.isEmpty() && isLowSurrogate(text.front().unicode());
        if (!paired)
            noteProblem("RtfBadCharacters");
        joined = paired ? QChar(m_highSurrogate) : QChar(QChar::ReplacementCharacter);
        joined += text;
        m_highSurrogate = 0;
        text = joined;
    } else if (!text.isEmpty() && isLowSurrogate(text.front().unicode())) {
        noteProblem("RtfBadCharacters");
        joined = QChar(QChar::ReplacementCharacter);
        joined += text.sliced(1);
        text = joined;
    }
    if (text.isEmpty())
        return;
    if (m_state.destination == Destination::Body)
        appendToParagraph(text);
    else if (m_state.destination == Destination::FontTable && m_namedFont)
        m_fonts[*m_namedFont].face += text;
}

void RtfReader::appendToParagraph(QStringView text)
{
    if (!takeParagraphMark())
        return;
    text = keptPart(text, m_budget);
    if (text.isEmpty())
        return;
    // Adjacent runs of one format are one run, whatever groups and words the file put between.
    RichCharFormat format = currentFormat();
    if (!m_runs.empty() && m_runs.back().format == format)
        m_runs.back().text += text;
    else
        m_runs.push_back({text.toString(), std::move(format)});
}

// A paragraph after the first counts its mark once it holds something or ends.
bool RtfReader::takeParagraphMark()
{
    if (!m_markTaken && !m_document.paragraphs.empty())
        m_markTaken = m_budget.takeMark();
    return m_markTaken || m_document.paragraphs.empty();
}

void RtfReader::endParagraph()
{
    emitText(u"");
    if (!takeParagraphMark())
        return;
    m_markTaken = false;
    RichParagraph paragraph;
    paragraph.alignment = m_state.alignment;
    paragraph.lineSpacing = m_state.lineSpacing;
    paragraph.lineSpacingMultiple = m_state.lineSpacingMultiple;
    paragraph.rightToLeft = m_state.rightToLeft;
    paragraph.runs = std::move(m_runs);
    m_runs.clear();
    m_document.paragraphs.push_back(std::move(paragraph));
}

void RtfReader::finishDocument()
{
    flushBytes();
    // The mark of the last paragraph ends a file without opening another paragraph.
    if (!m_runs.empty() || m_highSurrogate != 0 || m_document.paragraphs.empty())
        endParagraph();
}

RichCharFormat RtfReader::currentFormat() const
{
    RichCharFormat format;
    if (m_state.font != kDocumentFont && m_state.font != m_defaultFont) {
        const auto font = m_fonts.find(m_state.font);
        if (font != m_fonts.end())
            format.fontFamily = font->second.face;
    }
    format.halfPoints = m_state.halfPoints;
    format.bold = m_state.bold;
    format.italic = m_state.italic;
    format.underline = m_state.underline;
    format.strike = m_state.strike;
    format.colour = tableColour(m_state.colour);
    // Background 0 is none, whatever the table's first entry says.
    if (m_state.background > 0)
        format.background = tableColour(m_state.background);
    return format;
}

std::optional<QRgb> RtfReader::tableColour(int index) const
{
    if (index >= 0 && size_t(index) < m_colours.size())
        return m_colours[size_t(index)];
    return std::nullopt;
}

int RtfReader::currentCodePage() const
{
    const int fontNumber = m_state.destination == Destination::FontTable && m_namedFont
                               ? *m_namedFont
                               : (m_state.font == kDocumentFont ? m_defaultFont : m_state.font);
    const auto font = m_fonts.find(fontNumber);
    if (font != m_fonts.end() && font->second.codePage != 0)
        return font->second.codePage;
    return m_documentCodePage;
}

void RtfReader::noteProblem(const char* key)
{
    if (m_problemKey.isEmpty())
        m_problemKey = QString::fromLatin1(key);
}

// Where the line that starts at `from` ends: at a carriage return, a line feed or the end.
qsizetype lineEnd(QByteArrayView bytes, qsizetype from)
{
    while (from < bytes.size() && bytes[from] != '\r' && bytes[from] != '\n')
        ++from;
    return from;
}

// Text that is not RTF is kept as plain text: UTF-8 when it is valid UTF-8, otherwise the
// system's legacy code page; one paragraph per line, whichever of CR LF, CR or LF ends it. Line
// ends are never part of a character in either, so each line is decoded on its own, and only
// the lines that are kept.
RtfReadResult readPlainText(QByteArrayView bytes, qsizetype maxCharacters)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const bool utf8 = strictUtf8Length(bytes) >= 0;
    RtfTextDecoder decoder;
    int undecodable = 0;
    CharacterBudget budget(maxCharacters);
    RtfReadResult result;
    result.complete = false;
    result.problemKey = QStringLiteral("RtfNotRtf");
    result.document.paragraphs.clear();
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = lineEnd(bytes, start);
        // A text that ends with a line end opens no paragraph after it.
        if (end == bytes.size() && start == end && !result.document.paragraphs.empty())
            break;
        if (!result.document.paragraphs.empty() && !budget.takeMark())
            break;
        const QByteArrayView line =
            bytes.sliced(start, std::min(end - start, budget.bytesWorthDecoding()));
        const QString text = utf8 ? QString::fromUtf8(line)
                                  : decoder.decode(line, systemAnsiCodePage(), undecodable);
        RichParagraph paragraph;
        if (const QStringView kept = keptPart(text, budget); !kept.isEmpty())
            paragraph.runs.push_back({kept.toString(), {}});
        result.document.paragraphs.push_back(std::move(paragraph));
        if (end == bytes.size() || budget.spent())
            break;
        start =
            end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    }
    if (budget.spent())
        result.problemKey = QStringLiteral("RtfTooLong");
    return result;
}

} // namespace

RtfReadResult readRtf(QByteArrayView bytes, qsizetype maxCharacters)
{
    if (bytes.isEmpty())
        return {};
    if (!bytes.startsWith("{\\rtf"))
        return readPlainText(bytes, maxCharacters);
    return RtfReader(bytes, maxCharacters).read();
}
