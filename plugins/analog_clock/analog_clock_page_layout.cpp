#include "plugins/analog_clock/analog_clock_page.h"

#include "controls/lists/colour_combo_box.h"

#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/analog_clock/analog_clock_layout.h"
#include "plugins/clock_common/clock_names.h"
#include "plugins/common/item_border_controls.h"
#include "plugins/common/menu_button_frame.h"
#include "plugins/item_frame/editor/clock_colour_list.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/clock_editor_page.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "plugins/item_frame/editor/pending_entries_list.h"
#include "plugins/item_frame/editor_library_binding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

using analog_clock::EditedText;
using analog_clock::Offset;
using item_frame::SelectData;
using item_frame::ShowNumber;

// The offsets' spins reach this far either way.
constexpr int kOffsetRange = 50000;

QLabel* redLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

QPushButton* styleButton(const QString& letter, bool underline, int id, QWidget* parent)
{
    QPushButton* button = item_frame::NewStyleButton(parent, letter, false, underline);
    item_frame::NameControl(button, id);
    return button;
}

} // namespace

// The analog clock page's controls and their connections to the record.

// ---- Controls --------------------------------------------------------------------------------

void AnalogClockPage::createControls()
{
    // Side by side: the property pane is wide and low.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(createRectangleGroup({QStringLiteral("5000"), QStringLiteral("5001"),
                                            QStringLiteral("5002"), QStringLiteral("5003")},
                                           5032, 5031),
                      0, Qt::AlignTop);
    layout->addWidget(createClockGroup(), 0, Qt::AlignTop);
    layout->addWidget(createFontGroup(), 0, Qt::AlignTop);
    layout->addWidget(createBackgroundGroup(), 0, Qt::AlignTop);
    layout->addStretch();
    connectRecordControls();
}

QGroupBox* AnalogClockPage::createClockGroup()
{
    m_clockGroup = new QGroupBox(this);
    auto* grid = new QGridLayout(m_clockGroup);
    // Label, one-digit size and colour of the marks and hands.
    const int labelIds[] = {5041, 5042, 5043, 5044, 5045};
    for (int i = 0; i < 5; ++i) {
        m_partLabels[i] = new QLabel(m_clockGroup);
        item_frame::NameControl(m_partLabels[i], labelIds[i]);
        m_partSizes[i] = new QLineEdit(m_clockGroup);
        m_partSizes[i]->setMaxLength(1);
        m_partSizes[i]->setValidator(new QIntValidator(0, 9, m_partSizes[i]));
        item_frame::NameControl(m_partSizes[i], 5004 + i);
        m_partColours[i] = item_frame::NewColourList(m_clockGroup, 5009 + i);
        grid->addWidget(m_partLabels[i], i, 0);
        grid->addWidget(m_partSizes[i], i, 1);
        grid->addWidget(m_partColours[i], i, 2);
    }
    m_styleLabel = new QLabel(m_clockGroup);
    m_style = item_frame::NewTextList(m_clockGroup, 5030);
    grid->addWidget(m_styleLabel, 5, 0);
    grid->addWidget(m_style, 5, 1, 1, 2);
    m_differenceLabel = new QLabel(m_clockGroup);
    m_diffHour = item_frame::NewTextList(m_clockGroup, 5018);
    m_diffMin = item_frame::NewTextList(m_clockGroup, 5019);
    for (int hours : analog_clock::HourDifferences())
        m_diffHour->addItem(QString::number(hours), hours);
    for (int minutes : analog_clock::MinuteDifferences())
        m_diffMin->addItem(QString::number(minutes), minutes);
    grid->addWidget(m_differenceLabel, 6, 0);
    auto* difference = new QHBoxLayout;
    difference->addWidget(m_diffHour);
    difference->addWidget(m_diffMin);
    grid->addLayout(difference, 6, 1, 1, 2);
    return m_clockGroup;
}

QToolButton* AnalogClockPage::stepButton(int id, Qt::ArrowType arrow, Offset offset, int delta)
{
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    item_frame::NameControl(button, id);
    connect(button, &QToolButton::clicked, this,
            [this, offset, delta] { OnOffsetStep(offset, delta); });
    return button;
}

QSpinBox* AnalogClockPage::offsetSpin(int id, Offset offset)
{
    // The spin and its edit are one control here, named after the edit.
    auto* spin = new QSpinBox(this);
    spin->setRange(-kOffsetRange, kOffsetRange);
    item_frame::NameControl(spin, id);
    connect(spin, &QSpinBox::valueChanged, this,
            [this, spin, offset](int value) { OnOffsetTyped(spin, offset, value); });
    return spin;
}

QWidget* AnalogClockPage::createTextRow(QComboBox* list, OffsetControls& offsets, Offset x,
                                        Offset y, const int buttonIds[4])
{
    // The step buttons in the order up, down, right, left; up moves the text up.
    auto* row = new QWidget(this);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    offsets.label = redLabel(row);
    grid->addWidget(list, 0, 0, 1, 4);
    grid->addWidget(offsets.label, 1, 0, 1, 4);
    const Qt::ArrowType arrows[] = {Qt::UpArrow, Qt::DownArrow, Qt::RightArrow, Qt::LeftArrow};
    const int deltas[] = {-1, 1, 1, -1};
    for (int i = 0; i < 4; ++i)
        grid->addWidget(stepButton(buttonIds[i], arrows[i], i < 2 ? y : x, deltas[i]), 2, i);
    grid->addWidget(offsets.x, 3, 0, 1, 2);
    grid->addWidget(offsets.y, 3, 2, 1, 2);
    return row;
}

QGroupBox* AnalogClockPage::createFontGroup()
{
    m_fontGroup = new QGroupBox(this);
    auto* grid = new QGridLayout(m_fontGroup);
    m_textSelector = item_frame::NewTextList(m_fontGroup, 5051);
    m_face = item_frame::NewTextList(m_fontGroup, 5034);
    m_face->addEntriesLater(m_faces);
    m_fontSizeLabel = new QLabel(m_fontGroup);
    item_frame::NameControl(m_fontSizeLabel, 1048);
    m_fontSize = item_frame::NewTextList(m_fontGroup, 5033);
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    for (int size = item_frame::kMinFontSize; size <= item_frame::kMaxFontSize; ++size)
        m_fontSize->addItem(QString::number(size), size);
    m_textColour = item_frame::NewColourList(m_fontGroup, 5060);
    m_bold = styleButton(QStringLiteral("B"), false, 5065, m_fontGroup);
    m_underline = styleButton(QStringLiteral("U"), true, 5066, m_fontGroup);
    grid->addWidget(m_textSelector, 0, 0, 1, 2);
    grid->addWidget(m_face, 0, 2, 1, 2);
    grid->addWidget(m_fontSizeLabel, 1, 0);
    grid->addWidget(m_fontSize, 1, 1);
    grid->addWidget(m_textColour, 1, 2);
    auto* styles = new QHBoxLayout;
    styles->addWidget(m_bold);
    styles->addWidget(m_underline);
    grid->addLayout(styles, 1, 3);

    m_showDate = new QCheckBox(m_fontGroup);
    item_frame::NameControl(m_showDate, 5020);
    m_dateFormat = item_frame::NewTextList(m_fontGroup, 5067);
    m_dateFormat->addEntriesLater(analog_clock::DateFormatLabels());
    m_dateOffsets.x = offsetSpin(1334, Offset::DateX);
    m_dateOffsets.y = offsetSpin(1336, Offset::DateY);
    const int dateButtons[] = {5061, 5062, 5063, 5064};
    m_dateRow =
        createTextRow(m_dateFormat, m_dateOffsets, Offset::DateX, Offset::DateY, dateButtons);
    m_showWeek = new QCheckBox(m_fontGroup);
    item_frame::NameControl(m_showWeek, 5068);
    m_weekLanguage = item_frame::NewTextList(m_fontGroup, 5069);
    m_weekLanguage->addEntriesLater(clock_common::WeekLanguageLabels());
    m_weekOffsets.x = offsetSpin(1330, Offset::WeekX);
    m_weekOffsets.y = offsetSpin(1332, Offset::WeekY);
    const int weekButtons[] = {5070, 5075, 5076, 5077};
    m_weekRow =
        createTextRow(m_weekLanguage, m_weekOffsets, Offset::WeekX, Offset::WeekY, weekButtons);
    grid->addWidget(m_showDate, 2, 0, 1, 2);
    grid->addWidget(m_showWeek, 2, 2, 1, 2);
    grid->addWidget(m_dateRow, 3, 0, 1, 2);
    grid->addWidget(m_weekRow, 3, 2, 1, 2);
    m_noRoomNote = redLabel(m_fontGroup);
    m_noRoomNote->setObjectName(QStringLiteral("textsOverDial"));
    m_noRoomNote->setWordWrap(true);
    m_noRoomNote->hide();
    grid->addWidget(m_noRoomNote, 4, 0, 1, 4);
    return m_fontGroup;
}

QGroupBox* AnalogClockPage::createBackgroundGroup()
{
    m_backGroup = new QGroupBox(this);
    auto* grid = new QGridLayout(m_backGroup);
    m_editorButton = new QPushButton(m_backGroup);
    item_frame::NameControl(m_editorButton, 5059);
    m_backOffsets.label = redLabel(m_backGroup);
    m_backOffsets.x = offsetSpin(1338, Offset::BackX);
    m_backOffsets.y = offsetSpin(1340, Offset::BackY);
    grid->addWidget(m_editorButton, 0, 0, 1, 4);
    grid->addWidget(m_backOffsets.label, 1, 0, 1, 4);
    // A positive y offset moves the picture up.
    grid->addWidget(stepButton(5057, Qt::UpArrow, Offset::BackY, 1), 2, 0);
    grid->addWidget(stepButton(5058, Qt::DownArrow, Offset::BackY, -1), 2, 1);
    grid->addWidget(stepButton(5056, Qt::RightArrow, Offset::BackX, 1), 2, 2);
    grid->addWidget(stepButton(5055, Qt::LeftArrow, Offset::BackX, -1), 2, 3);
    grid->addWidget(m_backOffsets.x, 3, 0, 1, 2);
    grid->addWidget(m_backOffsets.y, 3, 2, 1, 2);
    connect(m_editorButton, &QPushButton::clicked, this, [this] { OnEditorButton(); });
    return m_backGroup;
}

void AnalogClockPage::connectRecordControls()
{
    // Each control writes its value into the bound record at once and has the canvas draw the
    // area again; nothing while the record's values are being shown. Colours, hand widths and the
    // edited text's choice leave the texts' room as it was.
    auto store = [this](auto&& write) {
        return [this, write](auto value) {
            if (m_params != nullptr && !m_filling) {
                write(*m_params, value);
                notify(WM_ITEM_CHANGED);
            }
        };
    };
    // A change that decides the texts' room moves them clear of the dial before the canvas draws,
    // and tells whether they have room.
    auto placing = [this](auto&& write) {
        return [this, write](DialItemParams& p, auto value) {
            write(p, value);
            moveTextsClearOfDial();
        };
    };
    std::uint8_t DialItemParams::*const radii[] = {&DialItemParams::HourRadisu_Dial,
                                                   &DialItemParams::MinuteRadius_Dial};
    for (int i = 0; i < 2; ++i) {
        connect(m_partSizes[i], &QLineEdit::textChanged, this,
                store(placing([field = radii[i]](DialItemParams& p, const QString& text) {
                    p.*field = std::uint8_t(text.toInt());
                })));
    }
    std::uint8_t DialItemParams::*const widths[] = {&DialItemParams::HourWidth_Dial,
                                                    &DialItemParams::MinuteWidth_Dial,
                                                    &DialItemParams::SecodeWidth_Dial};
    for (int i = 0; i < 3; ++i) {
        connect(m_partSizes[2 + i], &QLineEdit::textChanged, this,
                store([field = widths[i]](DialItemParams& p, const QString& text) {
                    if (!text.isEmpty())
                        p.*field = std::uint8_t(text.toInt());
                }));
    }
    connect(m_partColours[0], &QComboBox::activated, this,
            store([](DialItemParams& p, int i) { analog_clock::SetFirstListColour(p, i); }));
    std::int32_t DialItemParams::*const colours[] = {
        &DialItemParams::SecondRadiusClr_Dial, &DialItemParams::HourWidthClr_Dial,
        &DialItemParams::MinuteWidthClr_Dial, &DialItemParams::SecondClr_Dial};
    for (int i = 0; i < 4; ++i) {
        connect(m_partColours[1 + i], &QComboBox::activated, this,
                store([field = colours[i]](DialItemParams& p, int index) { p.*field = index; }));
    }
    connect(m_style, &QComboBox::activated, this, store(placing([this](DialItemParams& p, int i) {
                p.DIALMODE_Dial = std::uint8_t(i);
                showStyle();
            })));
    // The time difference may change the year shown, whose widest date decides the room.
    connect(m_diffHour, &QComboBox::activated, this, store([this](DialItemParams& p, int i) {
                p.HOURDIFF_Dial = m_diffHour->itemData(i).toInt();
                showTextRoom();
            }));
    connect(m_diffMin, &QComboBox::activated, this, store([this](DialItemParams& p, int i) {
                p.MINUTEDIFF_Dial = m_diffMin->itemData(i).toInt();
                showTextRoom();
            }));

    connect(m_textSelector, &QComboBox::activated, this, store([this](DialItemParams& p, int i) {
                p.Week_Dial = std::uint8_t(i);
                showSelectedText();
            }));
    connect(m_face, &QComboBox::textActivated, this,
            store(placing([](DialItemParams& p, const QString& face) {
                analog_clock::FieldsOf(p, analog_clock::SelectedText(p)).face = face;
            })));
    connect(m_fontSize, &QComboBox::activated, this,
            store(placing([this](DialItemParams& p, int i) {
                analog_clock::FieldsOf(p, analog_clock::SelectedText(p)).fontSize =
                    std::uint8_t(m_fontSize->itemData(i).toInt());
            })));
    connect(m_fontSize->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { OnFontSizeTyped(text); });
    connect(m_fontSize->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { OnFontSizeCommitted(); });
    connect(m_textColour, &QComboBox::activated, this, store([](DialItemParams& p, int i) {
                analog_clock::FieldsOf(p, analog_clock::SelectedText(p)).colour = std::uint8_t(i);
            }));
    connect(m_bold, &QPushButton::toggled, this, store(placing([](DialItemParams& p, bool on) {
                p.nBold_Dial =
                    analog_clock::WithTextBit(p.nBold_Dial, analog_clock::SelectedText(p), on);
            })));
    connect(m_underline, &QPushButton::toggled, this, store(placing([](DialItemParams& p, bool on) {
                p.nUnderline_Dial =
                    analog_clock::WithTextBit(p.nUnderline_Dial, analog_clock::SelectedText(p), on);
            })));
    // The shown texts' bits in nUearType are those of the texts themselves. A text ticked on is
    // put clear of the dial; one ticked off leaves the other where it stands.
    connect(m_showDate, &QCheckBox::toggled, this, store([this](DialItemParams& p, bool on) {
                p.nUearType_Dial =
                    analog_clock::WithTextBit(p.nUearType_Dial, EditedText::Date, on);
                enableTextControls();
                if (on)
                    moveTextsClearOfDial();
                else
                    showTextRoom();
            }));
    connect(m_showWeek, &QCheckBox::toggled, this, store([this](DialItemParams& p, bool on) {
                p.nUearType_Dial =
                    analog_clock::WithTextBit(p.nUearType_Dial, EditedText::Week, on);
                enableTextControls();
                if (on)
                    moveTextsClearOfDial();
                else
                    showTextRoom();
            }));
    // Another format or language shows other texts, of another width.
    connect(m_dateFormat, &QComboBox::activated, this,
            store(placing([](DialItemParams& p, int i) { p.nYearType_Dial = std::uint8_t(i); })));
    connect(m_weekLanguage, &QComboBox::activated, this,
            store(placing([](DialItemParams& p, int i) { p.nWeekType_Dial = std::uint8_t(i); })));
}
