#include "lxedit/editor/rich_text_editor.h"

#include "lxedit/editor/screen_palette.h"
#include "lxedit/editor_buffers.h"
#include "lxedit/fonts/document_fonts.h"
#include "lxedit/fonts/private_fonts.h"
#include "lxedit/render/laid_out_text.h"
#include "lxedit/render/text_document.h"
#include "lxedit/rtf/rtf_reader.h"
#include "lxedit/rtf/rtf_writer.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/libraries/editor_library.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

// The face and size a new text starts with: the program's own LED face, 16 LEDs high.
const QString kStartFace = QStringLiteral("LX_Font");
constexpr int kStartPoints = 16;

// The format a new text starts with, which the size box shows.
QTextCharFormat startFormat()
{
    QTextCharFormat start;
    start.setFontFamilies({kStartFace});
    start.setFontPointSize(kStartPoints);
    start.setForeground(QColor(255, 0, 0));
    return start;
}

// Sizes in LEDs (one point draws one LED).
constexpr std::array kOfferedSizes{8,  9,  10, 11, 12, 14, 16, 18, 20, 24,
                                   28, 32, 36, 40, 48, 56, 64, 72, 96, 128};

// Line spacings offered, as multiples of single spacing in RTF's 240ths.
constexpr std::array kOfferedSpacings{240, 360, 480};

// Characters of a face's name the closed face list shows.
constexpr int kFaceNameCharacters = 12;

QIcon alignmentIcon(Qt::Alignment alignment)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 2));
    const std::array<int, 4> lengths{14, 9, 14, 9};
    for (int line = 0; line < 4; ++line) {
        const int length = lengths[std::size_t(line)];
        int left = 1;
        if (alignment == Qt::AlignHCenter)
            left = (16 - length) / 2;
        else if (alignment == Qt::AlignRight)
            left = 15 - length;
        const int y = 2 + line * 4;
        painter.drawLine(left, y, left + length - 1, y);
    }
    return QIcon(picture);
}

QToolButton* formatButton(QWidget* parent, const QFont& font)
{
    auto* button = new QToolButton(parent);
    button->setFont(font);
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

// Line spacing as the editor's list offers it: a multiple of single spacing in RTF's 240ths,
// which the rich text reads back from the paragraph's proportional height.
void setLineSpacing(QTextBlockFormat& format, int spacing)
{
    format.setLineHeight(spacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
}

// The paragraph's spacing in 240ths of single spacing; 240 for any spacing that is not a
// multiple.
int lineSpacingOf(const QTextBlockFormat& format)
{
    if (format.lineHeightType() != QTextBlockFormat::ProportionalHeight)
        return 240;
    return qRound(format.lineHeight() * 240.0 / 100.0);
}

QPixmap swatch(QRgb colour)
{
    QPixmap picture(12, 12);
    picture.fill(QColor(colour));
    return picture;
}

} // namespace

RichTextEditor::RichTextEditor(QWidget* parent)
    : QWidget(parent)
    , MessageWindow(this)
{
    // The program's LED faces are in the face list even where no such font is installed.
    LoadPrivateFonts(kStartFace);
    buildControls();
    onMessage(WM_EDITOR_SETLANGUAGE, &RichTextEditor::OnSetLanguage);
    relabel(m_language.name());
}

void RichTextEditor::buildControls()
{
    // Its faces are filtered and its current face chosen when the editor is first shown
    // (prepareFaceList): each of those reads the whole font list again. Its size does not depend
    // on its entries.
    m_face = new QFontComboBox(this);
    // Wide enough for a face's name, however long the names installed: the list drops as wide
    // as its longest entry.
    m_face->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_face->setMinimumContentsLength(kFaceNameCharacters);
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("FontSize"));
    m_size->setEditable(true);
    m_size->setValidator(new QIntValidator(1, 999, m_size));
    for (int size : kOfferedSizes)
        m_size->addItem(QString::number(size));

    QFont boldFont = font();
    boldFont.setBold(true);
    QFont italicFont = font();
    italicFont.setItalic(true);
    QFont underlineFont = font();
    underlineFont.setUnderline(true);
    m_bold = formatButton(this, boldFont);
    m_italic = formatButton(this, italicFont);
    m_underline = formatButton(this, underlineFont);

    m_colour = new QComboBox(this);
    m_alignLeft = formatButton(this, font());
    m_alignCentre = formatButton(this, font());
    m_alignRight = formatButton(this, font());
    m_alignLeft->setIcon(alignmentIcon(Qt::AlignLeft));
    m_alignCentre->setIcon(alignmentIcon(Qt::AlignHCenter));
    m_alignRight->setIcon(alignmentIcon(Qt::AlignRight));
    m_lineSpacing = new QComboBox(this);
    for (int spacing : kOfferedSpacings)
        m_lineSpacing->addItem(QString::number(spacing / 240.0), spacing);
    m_verticalAlign = new QComboBox(this);
    for (int i = 0; i < 3; ++i)
        m_verticalAlign->addItem(QString());

    m_problem = new QLabel(this);
    m_problem->setStyleSheet(QStringLiteral("color: red"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    m_text = new QTextEdit(this);
    m_text->setAcceptRichText(false);
    // An LED screen's look: a dark ground, and the automatic colour drawn red as on the screen.
    m_text->setStyleSheet(
        QStringLiteral("QTextEdit { background: black; color: rgb(255, 0, 0); }"));
    m_text->setCurrentCharFormat(startFormat());
    showAtZoom(1);

    // Two rows, the characters' format above the paragraph's: the editor sits beside an item's
    // other controls in the property pane, whose width one row would overflow.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto addRow = [layout](std::initializer_list<QWidget*> controls) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        for (QWidget* control : controls)
            row->addWidget(control);
        row->addStretch(1);
        layout->addLayout(row);
    };
    addRow({m_face, m_size, m_bold, m_italic, m_underline, m_colour});
    addRow({m_alignLeft, m_alignCentre, m_alignRight, m_lineSpacing, m_verticalAlign});
    layout->addWidget(m_problem);
    layout->addWidget(m_text, 1);

    connect(m_face, &QFontComboBox::currentFontChanged, this, [this](const QFont& face) {
        QTextCharFormat format;
        format.setFontFamilies({face.family()});
        mergeFormat(format);
    });
    connect(m_size, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        bool ok = false;
        const int points = text.toInt(&ok);
        if (!ok || points < 1)
            return;
        QTextCharFormat format;
        format.setFontPointSize(points);
        mergeFormat(format);
    });
    connect(m_bold, &QToolButton::toggled, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        mergeFormat(format);
    });
    connect(m_italic, &QToolButton::toggled, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontItalic(on);
        mergeFormat(format);
    });
    connect(m_underline, &QToolButton::toggled, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontUnderline(on);
        mergeFormat(format);
    });
    connect(m_colour, &QComboBox::activated, this, [this](int index) {
        QTextCharFormat format;
        format.setForeground(QColor(QRgb(m_colour->itemData(index).toUInt())));
        mergeFormat(format);
    });
    const auto align = [this](Qt::Alignment alignment) {
        m_text->setAlignment(alignment);
        showParagraph();
    };
    connect(m_alignLeft, &QToolButton::clicked, this, [align] { align(Qt::AlignLeft); });
    connect(m_alignCentre, &QToolButton::clicked, this, [align] { align(Qt::AlignHCenter); });
    connect(m_alignRight, &QToolButton::clicked, this, [align] { align(Qt::AlignRight); });
    connect(m_lineSpacing, &QComboBox::activated, this, [this](int index) {
        QTextCursor cursor = m_text->textCursor();
        QTextBlockFormat format = cursor.blockFormat();
        setLineSpacing(format, m_lineSpacing->itemData(index).toInt());
        cursor.setBlockFormat(format);
    });
    connect(m_verticalAlign, &QComboBox::activated, this, [this] { notifyChange(); });
    connect(m_text, &QTextEdit::currentCharFormatChanged, this, &RichTextEditor::showFormat);
    connect(m_text, &QTextEdit::cursorPositionChanged, this, &RichTextEditor::showParagraph);
    connect(m_text->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_loading)
            notifyChange();
    });
}

void RichTextEditor::mergeFormat(const QTextCharFormat& format)
{
    if (m_loading)
        return;
    m_text->mergeCurrentCharFormat(format);
    m_text->setFocus();
}

void RichTextEditor::showFormat(const QTextCharFormat& format)
{
    const QSignalBlocker faceBlocker(m_face);
    const QSignalBlocker sizeBlocker(m_size);
    const QSignalBlocker boldBlocker(m_bold);
    const QSignalBlocker italicBlocker(m_italic);
    const QSignalBlocker underlineBlocker(m_underline);
    showFace(format);
    if (format.fontPointSize() > 0)
        m_size->setCurrentText(QString::number(qRound(format.fontPointSize())));
    m_bold->setChecked(format.fontWeight() >= QFont::Bold);
    m_italic->setChecked(format.fontItalic());
    m_underline->setChecked(format.fontUnderline());
    const int colour = format.hasProperty(QTextFormat::ForegroundBrush)
                           ? m_colour->findData(format.foreground().color().rgb())
                           : 0;
    m_colour->setCurrentIndex(colour);
}

void RichTextEditor::showFace(const QTextCharFormat& format)
{
    if (!m_faceListPrepared)
        return;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        m_face->setCurrentFont(QFont(families.first()));
}

void RichTextEditor::prepareFaceList()
{
    if (m_faceListPrepared)
        return;
    m_faceListPrepared = true;
    const QSignalBlocker faceBlocker(m_face);
    m_face->setFontFilters(QFontComboBox::ScalableFonts);
    showFace(m_text->currentCharFormat());
}

bool RichTextEditor::event(QEvent* event)
{
    // The program makes its editors at start, hidden; a user sees the face list only once the
    // editor shows.
    if (event->type() == QEvent::Show)
        prepareFaceList();
    return QWidget::event(event);
}

void RichTextEditor::showParagraph()
{
    const Qt::Alignment alignment = m_text->alignment() & Qt::AlignHorizontal_Mask;
    m_alignLeft->setChecked(!(alignment & (Qt::AlignHCenter | Qt::AlignRight)));
    m_alignCentre->setChecked(alignment & Qt::AlignHCenter);
    m_alignRight->setChecked(alignment & Qt::AlignRight);
    const QSignalBlocker blocker(m_lineSpacing);
    m_lineSpacing->setCurrentIndex(
        m_lineSpacing->findData(lineSpacingOf(m_text->textCursor().blockFormat())));
}

void RichTextEditor::setColourType(int colorType)
{
    m_colourType = colorType;
    fillColourList();
    showFormat(m_text->currentCharFormat());
}

void RichTextEditor::fillColourList()
{
    const QSignalBlocker blocker(m_colour);
    m_colour->clear();
    for (const ScreenColour& colour : screenColours(m_colourType))
        m_colour->addItem(swatch(colour.rgb), m_language.text(colour.key), uint(colour.rgb));
}

void RichTextEditor::relabel(const QString& languageName)
{
    m_language.load(languageName);
    m_bold->setText(m_language.text(u"EditorBoldMark"));
    m_italic->setText(m_language.text(u"EditorItalicMark"));
    m_underline->setText(m_language.text(u"EditorUnderlineMark"));
    m_face->setToolTip(m_language.text(u"EditorFont"));
    m_size->setToolTip(m_language.text(u"EditorFontSize"));
    m_bold->setToolTip(m_language.text(u"EditorBold"));
    m_italic->setToolTip(m_language.text(u"EditorItalic"));
    m_underline->setToolTip(m_language.text(u"EditorUnderline"));
    m_colour->setToolTip(m_language.text(u"EditorTextColour"));
    m_alignLeft->setToolTip(m_language.text(u"EditorAlignLeft"));
    m_alignCentre->setToolTip(m_language.text(u"EditorAlignCentre"));
    m_alignRight->setToolTip(m_language.text(u"EditorAlignRight"));
    m_lineSpacing->setToolTip(m_language.text(u"EditorLineSpacing"));
    m_verticalAlign->setToolTip(m_language.text(u"EditorVerticalAlign"));
    // In the order of the record's vertical alignment values.
    m_verticalAlign->setItemText(kEditorAlignCentre, m_language.text(u"EditorMiddle"));
    m_verticalAlign->setItemText(kEditorAlignTop, m_language.text(u"EditorTop"));
    m_verticalAlign->setItemText(kEditorAlignBottom, m_language.text(u"EditorBottom"));
    fillColourList();
    showFormat(m_text->currentCharFormat());
    showProblem(m_readProblemKey);
}

LRESULT RichTextEditor::OnSetLanguage(const WindowMessage& message)
{
    if (const auto* name = std::any_cast<QString>(&message.payload))
        relabel(*name);
    else if (message.wParam && message.lParam > 0)
        relabel(QString(reinterpret_cast<const QChar*>(message.wParam), message.lParam));
    return 0;
}

void RichTextEditor::setDocument(const RichDocument& text)
{
    m_loading = true;
    fillTextDocument(*m_text->document(), text);
    loadDocumentFonts(text);
    // The filled document is laid out once more as a whole: with Qt 6.4 the first layout of runs
    // that name their own face shows nothing until the text is laid out again.
    QTextDocument* document = m_text->document();
    document->markContentsDirty(0, document->characterCount());
    m_text->moveCursor(QTextCursor::Start);
    // An empty text is written in the start format, the one the size box shows.
    if (document->isEmpty())
        m_text->setCurrentCharFormat(startFormat());
    m_text->document()->setModified(false);
    m_loading = false;
    showFormat(m_text->currentCharFormat());
    showParagraph();
}

void RichTextEditor::showAtZoom(int zoom)
{
    // The text is laid out as the renderer lays it out, where a point is one LED, and each LED is
    // drawn `zoom` pixels high as the canvas draws it.
    m_ledScale = renderImage(1, 1);
    const int zoomed = m_ledScale.dotsPerMeterY() * std::max(zoom, 1);
    m_ledScale.setDotsPerMeterX(zoomed);
    m_ledScale.setDotsPerMeterY(zoomed);
    m_text->document()->documentLayout()->setPaintDevice(&m_ledScale);
}

RichDocument RichTextEditor::document() const
{
    return richDocumentOf(*m_text->document());
}

bool RichTextEditor::isModified() const
{
    return m_text->document()->isModified();
}

int RichTextEditor::verticalAlign() const
{
    return m_verticalAlign->currentIndex();
}

void RichTextEditor::setVerticalAlign(int align)
{
    const bool known = align == kEditorAlignTop || align == kEditorAlignBottom;
    m_verticalAlign->setCurrentIndex(known ? align : kEditorAlignCentre);
}

void RichTextEditor::bind(EditorItemRecord* record, bool show)
{
    m_record = record;
    if (record) {
        const QByteArray text = recordText(*record);
        RtfReadResult read;
        if (!text.isEmpty())
            read = readRtf(text);
        setColourType(record->colorType);
        setVerticalAlign(record->verticalAlign);
        showAtZoom(record->zoom);
        m_text->setLineWrapMode(record->multiLine ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        setDocument(read.document);
        showProblem(read.problemKey);
    } else {
        showProblem({});
    }
    setVisible(show);
}

void RichTextEditor::store()
{
    if (!m_record)
        return;
    m_record->verticalAlign = verticalAlign();
    if (!isModified())
        return;
    const QByteArray text = writeRtf(document());
    if (replaceRecordText(*m_record, text))
        m_text->document()->setModified(false);
}

void RichTextEditor::notifyChange()
{
    postMessage(parentWidget(), WM_EDITOR_NOTIFY, 0, 0);
}

void RichTextEditor::showProblem(const QString& readProblemKey)
{
    m_readProblemKey = readProblemKey;
    m_problem->setText(m_readProblemKey.isEmpty() ? QString() : m_language.text(m_readProblemKey));
    m_problem->setVisible(!m_readProblemKey.isEmpty());
}
