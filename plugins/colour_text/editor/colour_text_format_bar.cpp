#include "plugins/colour_text/editor/colour_text_format_bar.h"

#include "controls/lists/colour_combo_box.h"
#include "plugin-api/language_texts.h"
#include "plugins/colour_text/editor/auto_rich_edit_ctrl.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/drop_down_width.h"

#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

using namespace colour_text;
using item_frame::NameControl;

// The entry of `list` whose data is the colour of `brush`; -1 for none (or no brush).
int colourIndexOf(const QComboBox* list, const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush)
        return -1;
    return list->findData(brush.color().rgb() & 0xFFFFFF);
}

} // namespace

void FillColourList(CColourComboBox* list, const std::vector<ColourChoice>& colours,
                    const LanguageTexts& texts, bool lastByDefault)
{
    const int previous = list->currentIndex();
    const QSignalBlocker quiet(list);
    list->clear();
    for (const ColourChoice& colour : colours) {
        const int index = list->AddColor(texts.GetText(colour.key), QColor::fromRgb(colour.rgb));
        list->setItemData(index, colour.rgb);
    }
    list->setCurrentIndex(KeptSelection(previous, list->count(), lastByDefault));
}

ColourTextFormatBar::ColourTextFormatBar(QWidget* parent, CAutoRichEditCtrl* text)
    : QWidget(parent)
    , m_text(text)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_faceList = new QFontComboBox(this);
    NameControl(m_faceList, 3003);
    m_sizeList = new QComboBox(this);
    NameControl(m_sizeList, 3004);
    for (int size : FontSizeChoices())
        m_sizeList->addItem(QString::number(size), size);
    m_textColourList = item_frame::NewColourList(this, 3005);
    m_textBackgroundList = item_frame::NewColourList(this, 3006);
    for (QWidget* list : std::initializer_list<QWidget*>{m_faceList, m_sizeList, m_textColourList,
                                                         m_textBackgroundList})
        row->addWidget(list);
    const struct
    {
        const char* letter;
        bool italic;
        bool underline;
    } styles[] = {{"B", false, false}, {"I", true, false}, {"U", false, true}};
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = item_frame::NewStyleButton(
            this, QString::fromLatin1(styles[i].letter), styles[i].italic, styles[i].underline);
        NameControl(button, 3033 + i);
        m_styleButtons[std::size_t(i)] = button;
        row->addWidget(button);
    }
    const char* icons[] = {"format-justify-left", "format-justify-right", "format-justify-center"};
    const char* fallbacks[] = {"|<", ">|", "><"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(this);
        NameControl(button, 3036 + i);
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(icons[i]));
        if (icon.isNull())
            button->setText(QString::fromLatin1(fallbacks[i]));
        else
            button->setIcon(icon);
        m_alignmentButtons[std::size_t(i)] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    connectControls();
}

void ColourTextFormatBar::connectControls()
{
    connect(m_text, &QTextEdit::currentCharFormatChanged, this, [this] { followCaret(); });
    connect(m_faceList, &QComboBox::activated, this, [this] {
        QTextCharFormat format;
        format.setFontFamilies(QStringList{m_faceList->currentFont().family()});
        merge(format);
    });
    connect(m_sizeList, &QComboBox::activated, this, [this] {
        QTextCharFormat format;
        format.setFontPointSize(m_sizeList->currentData().toInt());
        merge(format);
    });
    connect(m_textColourList, &QComboBox::activated, this, [this] {
        QTextCharFormat format;
        format.setForeground(QColor::fromRgb(m_textColourList->currentData().toUInt()));
        merge(format);
    });
    connect(m_textBackgroundList, &QComboBox::activated, this, [this] {
        QTextCharFormat format;
        format.setBackground(QColor::fromRgb(m_textBackgroundList->currentData().toUInt()));
        merge(format);
    });
    for (int style = 0; style < 3; ++style)
        connect(m_styleButtons[std::size_t(style)], &QPushButton::clicked, this,
                [this, style](bool on) { applyStyle(style, on); });
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    for (int i = 0; i < 3; ++i)
        connect(m_alignmentButtons[std::size_t(i)], &QPushButton::clicked, this,
                [this, alignment = alignments[i]] {
                    m_text->setAlignment(alignment);
                    m_text->setFocus();
                });
}

void ColourTextFormatBar::fillColourLists(const ColourLists& lists, const LanguageTexts& texts,
                                          bool force)
{
    if (force || m_textColourList->count() != int(lists.text.size()))
        FillColourList(m_textColourList, lists.text, texts, false);
    if (force || m_textBackgroundList->count() != int(lists.textBackground.size()))
        FillColourList(m_textBackgroundList, lists.textBackground, texts, true);
}

QTextCharFormat ColourTextFormatBar::newTextFormat(int innerHeight)
{
    const QString face = DefaultFace(QFontDatabase::families());
    const int points = NewTextPoints(face, innerHeight);
    m_faceList->setCurrentFont(QFont(face));
    m_sizeList->setCurrentIndex(m_sizeList->findData(points));
    QTextCharFormat format;
    format.setFontFamilies(QStringList{face});
    format.setFontPointSize(points);
    format.setForeground(QColor::fromRgb(kDefaultTextColour));
    format.setBackground(QColor::fromRgb(kDefaultTextBackground));
    return format;
}

void ColourTextFormatBar::widenLists()
{
    item_frame::WidenDropDown(m_faceList);
    item_frame::WidenDropDown(m_sizeList);
}

void ColourTextFormatBar::followCaret()
{
    // The lists show the format at the caret; only the user's choices in them format the text.
    const QTextCharFormat format = m_text->currentCharFormat();
    const QString family = format.fontFamilies().toStringList().value(0);
    if (!family.isEmpty()) {
        const QSignalBlocker quiet(m_faceList);
        m_faceList->setCurrentFont(QFont(family));
    }
    if (format.hasProperty(QTextFormat::FontPointSize))
        m_sizeList->setCurrentIndex(m_sizeList->findData(qRound(format.fontPointSize())));
    m_textColourList->setCurrentIndex(colourIndexOf(m_textColourList, format.foreground()));
    m_textBackgroundList->setCurrentIndex(colourIndexOf(m_textBackgroundList, format.background()));
}

void ColourTextFormatBar::merge(const QTextCharFormat& format)
{
    m_text->mergeCurrentCharFormat(format);
    m_text->setFocus();
}

void ColourTextFormatBar::applyStyle(int style, bool on)
{
    QTextCharFormat format;
    if (style == 0)
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    else if (style == 1)
        format.setFontItalic(on);
    else
        format.setFontUnderline(on);
    merge(format);
}
