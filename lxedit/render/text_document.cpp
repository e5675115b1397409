#include "lxedit/render/text_document.h"

#include "lxedit/fonts/glyph_sources.h"
#include "lxedit/fonts/pixel_rendering.h"
#include "lxedit/fonts/private_fonts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace {

// Custom properties of the block, character and root frame formats.
constexpr int kLineSpacingProperty = QTextFormat::UserProperty + 1;
constexpr int kLineSpacingMultipleProperty = QTextFormat::UserProperty + 2;
constexpr int kRunOrdinalProperty = QTextFormat::UserProperty + 3;
constexpr int kEmptyRunProperty = QTextFormat::UserProperty + 4;
constexpr int kHalfPointsProperty = QTextFormat::UserProperty + 5;
constexpr int kDefaultFamilyProperty = QTextFormat::UserProperty + 6;

constexpr double kTwipsPerPoint = 20.0;
constexpr double kSingleSpacingTwips = 240.0;

struct QtLineHeight
{
    int type = QTextBlockFormat::SingleHeight;
    double height = 0;

    bool operator==(const QtLineHeight&) const = default;
};

// RTF's \sl and \slmult in Qt's words; at 72 dpi a point is a pixel.
QtLineHeight qtLineHeightOf(int lineSpacing, bool multiple)
{
    if (lineSpacing == 0 || (multiple && lineSpacing < 0))
        return {};
    if (multiple)
        return {QTextBlockFormat::ProportionalHeight,
                std::round(lineSpacing * 100.0 / kSingleSpacingTwips)};
    if (lineSpacing > 0)
        return {QTextBlockFormat::MinimumHeight, lineSpacing / kTwipsPerPoint};
    return {QTextBlockFormat::FixedHeight, -lineSpacing / kTwipsPerPoint};
}

QtLineHeight qtLineHeightOf(const QTextBlockFormat& format)
{
    if (format.lineHeightType() == QTextBlockFormat::SingleHeight)
        return {};
    return {format.lineHeightType(), format.lineHeight()};
}

Qt::Alignment qtAlignmentOf(RichAlignment alignment)
{
    switch (alignment) {
    case RichAlignment::Centre:
        return Qt::AlignHCenter;
    case RichAlignment::Right:
        return Qt::AlignRight;
    case RichAlignment::Justify:
        return Qt::AlignJustify;
    case RichAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

RichAlignment richAlignmentOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return RichAlignment::Centre;
    if (alignment & Qt::AlignRight)
        return RichAlignment::Right;
    if (alignment & Qt::AlignJustify)
        return RichAlignment::Justify;
    return RichAlignment::Left;
}

QTextBlockFormat blockFormatOf(const RichParagraph& paragraph)
{
    QTextBlockFormat format;
    format.setAlignment(qtAlignmentOf(paragraph.alignment));
    const QtLineHeight height =
        qtLineHeightOf(paragraph.lineSpacing, paragraph.lineSpacingMultiple);
    format.setLineHeight(height.height, height.type);
    format.setProperty(kLineSpacingProperty, paragraph.lineSpacing);
    format.setProperty(kLineSpacingMultipleProperty, paragraph.lineSpacingMultiple);
    if (paragraph.rightToLeft)
        format.setLayoutDirection(Qt::RightToLeft);
    return format;
}

QTextCharFormat charFormatOf(const RichCharFormat& run)
{
    QTextCharFormat format;
    if (!run.fontFamily.isEmpty())
        format.setFontFamilies(QStringList{run.fontFamily});
    // Qt refuses sizes below a point's worth; such a size is kept only as the raw value.
    if (run.halfPoints > 0)
        format.setFontPointSize(run.halfPoints / 2.0);
    else
        format.setProperty(kHalfPointsProperty, run.halfPoints);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    if (run.colour)
        format.setForeground(QColor::fromRgba(*run.colour));
    if (run.background)
        format.setBackground(QColor::fromRgba(*run.background));
    if (run.strike)
        format.setFontStrikeOut(true);
    return format;
}

RichCharFormat richFormatOf(const QTextCharFormat& format)
{
    RichCharFormat run;
    run.fontFamily = format.fontFamilies().toStringList().value(0);
    if (format.hasProperty(QTextFormat::FontPointSize))
        run.halfPoints = int(std::lround(format.fontPointSize() * 2.0));
    else if (format.hasProperty(kHalfPointsProperty))
        run.halfPoints = format.intProperty(kHalfPointsProperty);
    run.bold = format.fontWeight() >= QFont::Bold;
    run.italic = format.fontItalic();
    run.underline = format.fontUnderline();
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        run.colour = format.foreground().color().rgba();
    if (format.hasProperty(QTextFormat::BackgroundBrush) &&
        format.background().style() != Qt::NoBrush)
        run.background = format.background().color().rgba();
    run.strike = format.fontStrikeOut();
    return run;
}

RichParagraph richParagraphOf(const QTextBlockFormat& format)
{
    RichParagraph paragraph;
    paragraph.alignment = richAlignmentOf(format.alignment());
    paragraph.rightToLeft = format.layoutDirection() == Qt::RightToLeft;
    const int lineSpacing = format.intProperty(kLineSpacingProperty);
    const bool multiple = format.boolProperty(kLineSpacingMultipleProperty);
    if (qtLineHeightOf(lineSpacing, multiple) == qtLineHeightOf(format)) {
        paragraph.lineSpacing = lineSpacing;
        paragraph.lineSpacingMultiple = multiple;
        return paragraph;
    }
    // Changed in the editor: the nearest RTF value.
    const QtLineHeight height = qtLineHeightOf(format);
    if (height.type == QTextBlockFormat::ProportionalHeight) {
        paragraph.lineSpacing = int(std::lround(height.height * kSingleSpacingTwips / 100.0));
        paragraph.lineSpacingMultiple = true;
    } else if (height.type == QTextBlockFormat::MinimumHeight) {
        paragraph.lineSpacing = int(std::lround(height.height * kTwipsPerPoint));
    } else if (height.type == QTextBlockFormat::FixedHeight) {
        paragraph.lineSpacing = -int(std::lround(height.height * kTwipsPerPoint));
    }
    return paragraph;
}

QString blockSafe(QString text)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
    return text;
}

// How the runs of a paragraph go into the document: as the editor shows them, or as the renderer
// draws them.
class RunInserter
{
public:
    virtual ~RunInserter() = default;
    // One run's text in its format (the run's ordinal set).
    virtual void insert(QTextCursor& cursor, const QString& text, QTextCharFormat format)
    {
        cursor.insertText(text, format);
    }
    // The format of the paragraph itself, which sets the height of an empty one.
    virtual QTextCharFormat paragraphFormat(QTextCharFormat format) { return format; }
    virtual QTextBlockFormat blockFormat(QTextBlockFormat format) { return format; }
};

// The renderer's runs: no antialiasing, hinting or kerning; in a program face each stretch of
// characters from its own source, a blank stretch transparent.
class RenderRunInserter : public RunInserter
{
public:
    explicit RenderRunInserter(QString defaultFamily)
        : m_defaultFamily(std::move(defaultFamily))
    {}

    void insert(QTextCursor& cursor, const QString& text, QTextCharFormat format) override
    {
        format = paragraphFormat(format);
        const GlyphSources& sources = sourcesOf(familyOf(format));
        if (!sources.splitsText()) {
            cursor.insertText(text, format);
            return;
        }
        for (const GlyphRun& run : sources.runs(text)) {
            QTextCharFormat piece = format;
            if (const QString fallback = fallbackFamilyOf(run.source); !fallback.isEmpty())
                piece.setFontFamilies(QStringList{fallback});
            else if (run.source == GlyphSource::Blank)
                piece.setForeground(QColor(Qt::transparent));
            cursor.insertText(text.mid(run.start, run.length), piece);
        }
    }

    QTextCharFormat paragraphFormat(QTextCharFormat format) override
    {
        const bool programFace = isProgramFamily(familyOf(format));
        format.setFontStyleStrategy(
            programFace ? QFont::StyleStrategy(kProgramPixelStrategy | QFont::NoFontMerging)
                        : kProgramPixelStrategy);
        format.setFontHintingPreference(kProgramPixelHinting);
        format.setFontKerning(false);
        // The text plug-in's renderer draws neither backgrounds nor strike-out.
        format.clearBackground();
        format.clearProperty(QTextFormat::FontStrikeOut);
        return format;
    }

    // Nor does it turn a paragraph right to left.
    QTextBlockFormat blockFormat(QTextBlockFormat format) override
    {
        format.clearProperty(QTextFormat::LayoutDirection);
        return format;
    }

private:
    QString familyOf(const QTextCharFormat& format) const
    {
        return format.fontFamilies().toStringList().value(0, m_defaultFamily);
    }

    const GlyphSources& sourcesOf(const QString& family)
    {
        auto found = m_sources.find(family);
        if (found == m_sources.end())
            found = m_sources.emplace(family, GlyphSources(family)).first;
        return found->second;
    }

    QString m_defaultFamily;
    std::map<QString, GlyphSources> m_sources;
};

std::vector<RichRun> richRunsOf(const QTextBlock& block)
{
    std::vector<RichRun> runs;
    QTextCharFormat previous;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid() || fragment.text().isEmpty())
            continue;
        if (!runs.empty() && fragment.charFormat() == previous) {
            runs.back().text += fragment.text();
            continue;
        }
        previous = fragment.charFormat();
        runs.push_back({fragment.text(), richFormatOf(previous)});
    }
    if (runs.empty() && block.charFormat().boolProperty(kEmptyRunProperty))
        runs.push_back({QString(), richFormatOf(block.charFormat())});
    return runs;
}

// The text a stretch at a time: paragraph by paragraph, a long run in pieces.
class DocumentFill
{
public:
    DocumentFill(QTextDocument& target, const RichDocument& text, RunInserter& inserter)
        : m_text(text)
        , m_inserter(inserter)
    {
        target.clear();
        QTextFrameFormat rootFormat = target.rootFrame()->frameFormat();
        rootFormat.setProperty(kDefaultFamilyProperty, text.defaultFontFamily);
        target.rootFrame()->setFrameFormat(rootFormat);
        if (!text.defaultFontFamily.isEmpty()) {
            QFont font = target.defaultFont();
            font.setFamilies({text.defaultFontFamily});
            target.setDefaultFont(font);
        }
        m_cursor = QTextCursor(&target);
    }

    bool complete() const { return m_paragraph >= m_text.paragraphs.size(); }

    std::size_t paragraph() const { return m_paragraph; }
    qsizetype paragraphCharacters() const { return m_paragraphCharacters; }
    void capParagraph(std::size_t paragraph, qsizetype characters)
    {
        m_caps[paragraph] = characters;
    }

    void add(qsizetype characters)
    {
        qsizetype added = 0;
        while (!complete() && added < characters) {
            if (!m_started) {
                startParagraph();
                ++added;
            }
            const std::vector<RichRun>& runs = m_text.paragraphs[m_paragraph].runs;
            const qsizetype room = roomInParagraph();
            if (m_run >= runs.size() || room == 0) {
                nextParagraph();
                continue;
            }
            const RichRun& run = runs[m_run];
            if (m_offset == 0 && !run.text.isEmpty()) {
                m_runFormat = charFormatOf(run.format);
                m_runFormat.setProperty(kRunOrdinalProperty, m_ordinal++);
            }
            const qsizetype end = pieceEnd(run.text, m_offset, std::min(characters - added, room));
            if (end > m_offset)
                m_inserter.insert(m_cursor, blockSafe(run.text.mid(m_offset, end - m_offset)),
                                  m_runFormat);
            added += end - m_offset;
            m_paragraphCharacters += end - m_offset;
            m_offset = end;
            if (m_offset >= run.text.size()) {
                ++m_run;
                m_offset = 0;
            }
        }
        // A last paragraph without text still to come is complete.
        if (!complete() && m_started && m_paragraph + 1 == m_text.paragraphs.size() &&
            restIsEmpty())
            nextParagraph();
    }

private:
    // How many more characters the current paragraph may take.
    qsizetype roomInParagraph() const
    {
        const auto cap = m_caps.find(m_paragraph);
        return cap == m_caps.end() ? std::numeric_limits<qsizetype>::max()
                                   : std::max<qsizetype>(0, cap->second - m_paragraphCharacters);
    }

    // Where a piece of at most `wanted` characters from `from` ends: never between a character
    // and a mark, a surrogate or a joiner that belongs to it.
    static qsizetype pieceEnd(const QString& text, qsizetype from, qsizetype wanted)
    {
        qsizetype end = from + std::min(wanted, text.size() - from);
        constexpr char16_t kJoiner = 0x200D;
        while (end > 0 && end < text.size() &&
               (text[end].isLowSurrogate() || text[end].isMark() || text[end] == kJoiner ||
                text[end - 1] == kJoiner))
            ++end;
        return end;
    }

    bool restIsEmpty() const
    {
        if (roomInParagraph() == 0)
            return true;
        const std::vector<RichRun>& runs = m_text.paragraphs[m_paragraph].runs;
        for (std::size_t run = m_run; run < runs.size(); ++run) {
            if (run == m_run ? m_offset < runs[run].text.size() : !runs[run].text.isEmpty())
                return false;
        }
        return true;
    }

    void startParagraph()
    {
        const RichParagraph& paragraph = m_text.paragraphs[m_paragraph];
        const QTextBlockFormat layout = m_inserter.blockFormat(blockFormatOf(paragraph));
        if (m_paragraph == 0)
            m_cursor.setBlockFormat(layout);
        else
            m_cursor.insertBlock(layout);
        QTextCharFormat blockFormat;
        if (!paragraph.runs.empty()) {
            // The editor types an empty paragraph's first characters in this format.
            blockFormat = charFormatOf(paragraph.runs.front().format);
            const bool hasText =
                std::any_of(paragraph.runs.begin(), paragraph.runs.end(),
                            [](const RichRun& run) { return !run.text.isEmpty(); });
            if (!hasText)
                blockFormat.setProperty(kEmptyRunProperty, true);
        }
        m_cursor.setBlockCharFormat(m_inserter.paragraphFormat(blockFormat));
        m_started = true;
    }

    void nextParagraph()
    {
        ++m_paragraph;
        m_run = 0;
        m_offset = 0;
        m_ordinal = 0;
        m_paragraphCharacters = 0;
        m_started = false;
    }

    const RichDocument& m_text;
    RunInserter& m_inserter;
    QTextCursor m_cursor;
    std::size_t m_paragraph = 0;
    std::size_t m_run = 0;
    qsizetype m_offset = 0;
    int m_ordinal = 0;
    qsizetype m_paragraphCharacters = 0;
    bool m_started = false;
    QTextCharFormat m_runFormat;
    std::map<std::size_t, qsizetype> m_caps; // paragraph: the characters it may take
};

} // namespace

void fillTextDocument(QTextDocument& target, const RichDocument& text)
{
    RunInserter inserter;
    DocumentFill fill(target, text, inserter);
    fill.add(std::numeric_limits<qsizetype>::max());
}

struct RenderDocumentFill::Parts
{
    Parts(QTextDocument& target, const RichDocument& text, QString defaultFamily)
        : inserter(std::move(defaultFamily))
        , fill(target, text, inserter)
    {}

    RenderRunInserter inserter;
    DocumentFill fill;
};

RenderDocumentFill::RenderDocumentFill(QTextDocument& target, const RichDocument& text,
                                       const QString& defaultFamily)
    : m_parts(std::make_unique<Parts>(target, text, defaultFamily))
{}

RenderDocumentFill::RenderDocumentFill(RenderDocumentFill&&) noexcept = default;
RenderDocumentFill::~RenderDocumentFill() = default;

void RenderDocumentFill::add(qsizetype characters)
{
    m_parts->fill.add(characters);
}

std::size_t RenderDocumentFill::paragraph() const
{
    return m_parts->fill.paragraph();
}

qsizetype RenderDocumentFill::paragraphCharacters() const
{
    return m_parts->fill.paragraphCharacters();
}

void RenderDocumentFill::capParagraph(std::size_t paragraph, qsizetype characters)
{
    m_parts->fill.capParagraph(paragraph, characters);
}

bool RenderDocumentFill::complete() const
{
    return m_parts->fill.complete();
}

RichDocument richDocumentOf(const QTextDocument& source)
{
    RichDocument document;
    document.paragraphs.clear();
    document.defaultFontFamily =
        source.rootFrame()->frameFormat().stringProperty(kDefaultFamilyProperty);
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        RichParagraph paragraph = richParagraphOf(block.blockFormat());
        paragraph.runs = richRunsOf(block);
        document.paragraphs.push_back(std::move(paragraph));
    }
    if (document.paragraphs.empty())
        document.paragraphs.emplace_back();
    return document;
}
