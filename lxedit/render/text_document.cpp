#include "lxedit/render/text_document.h"

#include "lxedit/fonts/glyph_sources.h"
#include "lxedit/fonts/private_fonts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <cmath>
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
    return run;
}

RichParagraph richParagraphOf(const QTextBlockFormat& format)
{
    RichParagraph paragraph;
    paragraph.alignment = richAlignmentOf(format.alignment());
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
};

void fillParagraph(QTextCursor& cursor, const RichParagraph& paragraph, RunInserter& inserter)
{
    int ordinal = 0;
    bool hasText = false;
    for (const RichRun& run : paragraph.runs) {
        if (run.text.isEmpty())
            continue;
        QTextCharFormat format = charFormatOf(run.format);
        format.setProperty(kRunOrdinalProperty, ordinal++);
        inserter.insert(cursor, blockSafe(run.text), format);
        hasText = true;
    }
    QTextCharFormat blockFormat;
    if (!paragraph.runs.empty()) {
        // The editor types an empty paragraph's first characters in this format.
        blockFormat = charFormatOf(paragraph.runs.front().format);
        if (!hasText)
            blockFormat.setProperty(kEmptyRunProperty, true);
    }
    cursor.setBlockCharFormat(inserter.paragraphFormat(blockFormat));
}

void fillDocument(QTextDocument& target, const RichDocument& text, RunInserter& inserter)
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

    QTextCursor cursor(&target);
    bool first = true;
    for (const RichParagraph& paragraph : text.paragraphs) {
        if (first)
            cursor.setBlockFormat(blockFormatOf(paragraph));
        else
            cursor.insertBlock(blockFormatOf(paragraph));
        first = false;
        fillParagraph(cursor, paragraph, inserter);
    }
}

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
            if (run.source == GlyphSource::FallbackFace)
                piece.setFontFamilies(QStringList{QString::fromLatin1(kFallbackFamily)});
            else if (run.source == GlyphSource::Blank)
                piece.setForeground(QColor(Qt::transparent));
            cursor.insertText(text.mid(run.start, run.length), piece);
        }
    }

    QTextCharFormat paragraphFormat(QTextCharFormat format) override
    {
        const bool programFace = isProgramFamily(familyOf(format));
        format.setFontStyleStrategy(
            programFace ? QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging)
                        : QFont::NoAntialias);
        format.setFontHintingPreference(QFont::PreferNoHinting);
        format.setFontKerning(false);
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

} // namespace

void fillTextDocument(QTextDocument& target, const RichDocument& text)
{
    RunInserter inserter;
    fillDocument(target, text, inserter);
}

void fillRenderDocument(QTextDocument& target, const RichDocument& text,
                        const QString& defaultFamily)
{
    RenderRunInserter inserter(defaultFamily);
    fillDocument(target, text, inserter);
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
