#include "plugins/digital_clock/digital_clock_page.h"

#include "controls/buttons/menu_button.h"
#include "controls/lists/colour_combo_box.h"

#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/common/item_border_controls.h"
#include "plugins/common/ranged_number_edit.h"
#include "plugins/digital_clock/digital_clock_form.h"
#include "plugins/digital_clock/digital_clock_format.h"
#include "plugins/digital_clock/digital_clock_render.h"
#include "plugins/item_frame/editor/clock_colour_list.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/clock_editor_page.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "plugins/item_frame/editor/drop_down_width.h"
#include "plugins/item_frame/editor/pending_entries_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <array>

namespace {

using item_frame::Axis;
using item_frame::NewStyleButton;
using item_frame::NewTextList;
using item_frame::SelectData;
using item_frame::ShowNumber;

} // namespace

DigitalClockPage::DigitalClockPage(QWidget* parent, QWidget* notify, const QStringList& faces)
    : ItemEditorPage(parent, notify, item_frame::EnterKey::CaretToEnd)
    , m_faces(item_frame::ClockFontFaces(faces))
{
    createControls();
    onMessage(kEditorLanguageMessage, &DigitalClockPage::OnLanguageChanged);
}

void DigitalClockPage::createControls()
{
    // Side by side: the property pane is wide and low.
    auto* layout = new QHBoxLayout(this);
    // Each field is named after the record field it edits.
    const std::array<QString, 4> rectNames = {QStringLiteral("PointX"), QStringLiteral("PointY"),
                                              QStringLiteral("AreaW"), QStringLiteral("AreaH")};
    layout->addWidget(createRectangleFields(rectNames), 0, Qt::AlignTop);

    m_timeGroup = new QGroupBox(this);
    auto* timeGrid = new QGridLayout(m_timeGroup);
    m_showModeLabel = new QLabel(m_timeGroup);
    m_showMode = NewTextList(m_timeGroup);
    m_spaceLabel = new QLabel(m_timeGroup);
    m_lineSpace = new QLineEdit(m_timeGroup);
    m_lineSpace->setMaxLength(5);
    // The store keeps the spacing and the font size as they are: their ranges are the editor's.
    limitToRange(m_lineSpace, {0, digital_clock::kMaxLineSpace}, [this] { return texts(); });
    m_local = new QCheckBox(m_timeGroup);
    timeGrid->addWidget(m_showModeLabel, 0, 0);
    timeGrid->addWidget(m_showMode, 0, 1);
    timeGrid->addWidget(m_spaceLabel, 0, 2);
    timeGrid->addWidget(m_lineSpace, 0, 3);
    timeGrid->addWidget(m_local, 1, 0, 1, 4);
    m_showDate = new QCheckBox(m_timeGroup);
    m_showWeek = new QCheckBox(m_timeGroup);
    m_showTime = new QCheckBox(m_timeGroup);
    m_dateStyle = NewTextList(m_timeGroup);
    m_weekStyle = NewTextList(m_timeGroup);
    m_timeStyle = NewTextList(m_timeGroup);
    m_dateColour = item_frame::newClockColourList(m_timeGroup);
    m_weekColour = item_frame::newClockColourList(m_timeGroup);
    m_timeColour = item_frame::newClockColourList(m_timeGroup);
    QCheckBox* shows[] = {m_showDate, m_showWeek, m_showTime};
    QComboBox* styles[] = {m_dateStyle, m_weekStyle, m_timeStyle};
    CColourComboBox* colours[] = {m_dateColour, m_weekColour, m_timeColour};
    for (int i = 0; i < 3; ++i) {
        timeGrid->addWidget(shows[i], 2 + i, 0);
        timeGrid->addWidget(styles[i], 2 + i, 1, 1, 2);
        timeGrid->addWidget(colours[i], 2 + i, 3);
    }
    m_differenceLabel = new QLabel(m_timeGroup);
    m_diffHour = NewTextList(m_timeGroup);
    m_hourLabel = new QLabel(m_timeGroup);
    m_diffMin = NewTextList(m_timeGroup);
    m_minLabel = new QLabel(m_timeGroup);
    for (int hours : digital_clock::HourDifferences())
        m_diffHour->addItem(QString::number(hours), hours);
    for (int minutes : digital_clock::MinuteDifferences())
        m_diffMin->addItem(QString::number(minutes), minutes);
    timeGrid->addWidget(m_differenceLabel, 5, 0);
    auto* difference = new QHBoxLayout;
    difference->addWidget(m_diffHour);
    difference->addWidget(m_hourLabel);
    difference->addWidget(m_diffMin);
    difference->addWidget(m_minLabel);
    timeGrid->addLayout(difference, 5, 1, 1, 3);
    m_doesNotFit = new QLabel(m_timeGroup);
    m_doesNotFit->setObjectName(QStringLiteral("ClockTextDoesNotFit"));
    m_doesNotFit->setWordWrap(true);
    m_doesNotFit->hide();
    timeGrid->addWidget(m_doesNotFit, 6, 0, 1, 4);
    layout->addWidget(m_timeGroup, 0, Qt::AlignTop);

    m_fontGroup = new QGroupBox(this);
    auto* fontGrid = new QGridLayout(m_fontGroup);
    m_face = NewTextList(m_fontGroup);
    m_face->addEntriesLater(m_faces);
    m_fontSizeLabel = new QLabel(m_fontGroup);
    m_fontSize = NewTextList(m_fontGroup);
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    limitToRange(m_fontSize->lineEdit(), {item_frame::kMinFontSize, item_frame::kMaxFontSize},
                 [this] { return texts(); });
    for (int size = item_frame::kMinFontSize; size <= item_frame::kMaxFontSize; ++size)
        m_fontSize->addItem(QString::number(size), size);
    m_bold = NewStyleButton(m_fontGroup, QStringLiteral("B"), false, false);
    m_italic = NewStyleButton(m_fontGroup, QStringLiteral("I"), true, false);
    m_underline = NewStyleButton(m_fontGroup, QStringLiteral("U"), false, true);
    m_borderCheck = new QCheckBox(m_fontGroup);
    m_borderButton = new CMenuButton(m_fontGroup);
    fontGrid->addWidget(m_face, 0, 0, 1, 3);
    fontGrid->addWidget(m_fontSizeLabel, 1, 0);
    fontGrid->addWidget(m_fontSize, 1, 1, 1, 2);
    fontGrid->addWidget(m_bold, 2, 0);
    fontGrid->addWidget(m_italic, 2, 1);
    fontGrid->addWidget(m_underline, 2, 2);
    fontGrid->addWidget(m_borderCheck, 3, 0);
    fontGrid->addWidget(m_borderButton, 3, 1, 1, 2);
    layout->addWidget(m_fontGroup, 0, Qt::AlignTop);
    layout->addStretch();
    m_showMode->setObjectName(QStringLiteral("ShowMode"));
    m_lineSpace->setObjectName(QStringLiteral("LineSpace"));
    m_local->setObjectName(QStringLiteral("Local"));
    m_dateColour->setObjectName(QStringLiteral("DateFontClr"));
    m_face->setObjectName(QStringLiteral("strFontType"));
    m_fontSize->setObjectName(QStringLiteral("FontSize"));
    m_timeStyle->setObjectName(QStringLiteral("TimeStyle"));
    m_borderCheck->setObjectName(QStringLiteral("BorderType_timer"));

    // Each control writes its value into the bound record at once and has the canvas draw the
    // area again.
    auto store = [this](auto&& write) {
        return [this, write](auto value) {
            if (m_params != nullptr && !m_filling) {
                write(*m_params, value);
                enablePartControls();
                notify(WM_ITEM_CHANGED);
            }
        };
    };
    connect(m_lineSpace, &QLineEdit::editingFinished, this, [this] { OnLineSpaceCommitted(); });
    connect(m_lineSpace, &QLineEdit::returnPressed, this, [this] {
        OnLineSpaceCommitted();
        notify(WM_EDITOR_RECTCHANGED);
    });
    connect(m_showMode, &QComboBox::currentIndexChanged, this,
            store([](TimerItemParams& p, int i) { p.ShowMode = std::int8_t(i); }));
    connect(m_local, &QCheckBox::toggled, this,
            store([](TimerItemParams& p, bool on) { p.Local = on; }));
    // A choice of what the clock shows keeps it whole in its area: the face gets smaller when
    // the new texts would be cut.
    auto storeShown = [this, store](auto&& write) {
        return [this, write, stored = store(write)](auto value) {
            stored(value);
            if (m_params != nullptr && !m_filling)
                fitFontSize();
        };
    };
    connect(m_showDate, &QCheckBox::toggled, this,
            storeShown([](TimerItemParams& p, bool on) { p.ShowDate = on; }));
    connect(m_showWeek, &QCheckBox::toggled, this,
            storeShown([](TimerItemParams& p, bool on) { p.ShowWeek = on; }));
    connect(m_showTime, &QCheckBox::toggled, this,
            storeShown([](TimerItemParams& p, bool on) { p.ShowTime = on; }));
    connect(m_dateStyle, &QComboBox::currentIndexChanged, this,
            storeShown([](TimerItemParams& p, int i) { p.DateStyle = std::int8_t(i); }));
    connect(m_weekStyle, &QComboBox::currentIndexChanged, this,
            storeShown([](TimerItemParams& p, int i) { p.WeekStyle = std::int8_t(i); }));
    connect(m_timeStyle, &QComboBox::currentIndexChanged, this,
            storeShown([](TimerItemParams& p, int i) { p.TimeStyle = std::int8_t(i); }));
    connect(m_dateColour, &QComboBox::activated, this,
            store([](TimerItemParams& p, int i) { p.DateFontClr = std::int8_t(i); }));
    connect(m_weekColour, &QComboBox::activated, this,
            store([](TimerItemParams& p, int i) { p.WeekFontClr = std::int8_t(i); }));
    connect(m_timeColour, &QComboBox::activated, this,
            store([](TimerItemParams& p, int i) { p.TimeFontClr = std::int8_t(i); }));
    connect(m_diffHour, &QComboBox::activated, this, store([this](TimerItemParams& p, int i) {
                p.DiffHour = std::int8_t(m_diffHour->itemData(i).toInt());
            }));
    connect(m_diffMin, &QComboBox::activated, this, store([this](TimerItemParams& p, int i) {
                p.DiffMin = std::int8_t(m_diffMin->itemData(i).toInt());
            }));
    connect(m_face, &QComboBox::textActivated, this,
            store([](TimerItemParams& p, const QString& face) { p.strFontType = face; }));
    connect(m_fontSize, &QComboBox::activated, this, store([this](TimerItemParams& p, int i) {
                p.FontSize = std::int8_t(m_fontSize->itemData(i).toInt());
            }));
    connect(m_fontSize->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { OnFontSizeTyped(text); });
    connect(m_fontSize->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { OnFontSizeCommitted(); });
    connect(m_bold, &QPushButton::toggled, this,
            store([](TimerItemParams& p, bool on) { p.nBlod_Timer = on; }));
    connect(m_italic, &QPushButton::toggled, this,
            store([](TimerItemParams& p, bool on) { p.nItalic_Timer = on; }));
    connect(m_underline, &QPushButton::toggled, this,
            store([](TimerItemParams& p, bool on) { p.Underline_Timer = on; }));
    connectBorderControls();
    enablePartControls();
}

const LanguageTexts* DigitalClockPage::texts() const
{
    return m_display != nullptr ? m_display->pLanguageTable : nullptr;
}

void DigitalClockPage::applyTexts()
{
    const LanguageTexts& texts = *m_display->pLanguageTable;
    applyRectangleTexts(texts);
    m_timeGroup->setTitle(texts.GetText(u"TimeParameters"));
    m_showModeLabel->setText(texts.GetText(u"ShowMode"));
    m_spaceLabel->setText(texts.GetText(u"Space"));
    m_local->setText(texts.GetText(u"DateAndWeekLocationReplaced"));
    m_showDate->setText(texts.GetText(u"ShowDate"));
    m_showWeek->setText(texts.GetText(u"ShowWeek"));
    m_showTime->setText(texts.GetText(u"ShowTime"));
    m_differenceLabel->setText(texts.GetText(u"TimeDifference"));
    m_hourLabel->setText(texts.GetText(u"Hour"));
    m_minLabel->setText(texts.GetText(u"Min"));
    m_doesNotFit->setText(texts.GetText(u"ClockTextDoesNotFit"));
    m_fontGroup->setTitle(texts.GetText(u"Font"));
    m_fontSizeLabel->setText(texts.GetText(u"FontSize"));
    m_showMode->clear();
    for (const char16_t* key : {u"SingleLine", u"MultiLine", u"TwoLinedisplay"})
        m_showMode->addItem(texts.GetText(key));
}

void DigitalClockPage::fillColourBox(CColourComboBox* box, int stored)
{
    item_frame::fillClockColourList(box, stored, m_display->nColorType, *m_display->pLanguageTable);
}

void DigitalClockPage::FillControls()
{
    if (m_params == nullptr || m_display == nullptr || m_display->pLanguageTable == nullptr)
        return;
    m_face->addPendingEntries();
    m_filling = true;
    TimerItemParams& p = *m_params;
    applyTexts();
    fillColourBox(m_dateColour, p.DateFontClr);
    fillColourBox(m_weekColour, p.WeekFontClr);
    fillColourBox(m_timeColour, p.TimeFontClr);
    const std::pair<QComboBox*, QStringList> styleLists[] = {
        {m_dateStyle, digital_clock::DateStyleLabels()},
        {m_weekStyle, digital_clock::WeekStyleLabels()},
        {m_timeStyle, digital_clock::TimeStyleLabels()}};
    for (const auto& [box, labels] : styleLists) {
        box->clear();
        box->addItems(labels);
    }
    m_dateStyle->setCurrentIndex(p.DateStyle);
    m_weekStyle->setCurrentIndex(p.WeekStyle);
    m_timeStyle->setCurrentIndex(p.TimeStyle);
    m_local->setChecked(p.Local != 0);
    m_showDate->setChecked(p.ShowDate != 0);
    m_showWeek->setChecked(p.ShowWeek != 0);
    m_showTime->setChecked(p.ShowTime != 0);
    ShowNumber(m_lineSpace, p.LineSpace);
    m_face->setCurrentIndex(digital_clock::SelectItemFace(m_faces, p));
    reloadRectangle();
    m_showMode->setCurrentIndex(p.ShowMode);
    SelectData(m_diffHour, p.DiffHour);
    SelectData(m_diffMin, p.DiffMin);
    SelectData(m_fontSize, p.FontSize);
    m_fontSize->setEditText(QString::number(p.FontSize));
    m_borderCheck->setChecked(p.border.BorderType != 0);
    m_bold->setChecked(p.nBlod_Timer == 1);
    m_italic->setChecked(p.nItalic_Timer == 1);
    m_underline->setChecked(p.Underline_Timer == 1);
    for (QComboBox* list : std::initializer_list<QComboBox*>{m_face, m_showMode})
        item_frame::WidenDropDown(list);
    m_rect.setEditable(m_display->m_ScreenType == 0);
    m_filling = false;
}

void DigitalClockPage::enablePartControls()
{
    const bool bound = m_params != nullptr;
    m_borderButton->setEnabled(bound && m_params->border.BorderType != 0);
    m_local->setEnabled(!bound || m_params->ShowMode != 2);
    if (!bound)
        return;
    m_dateStyle->setEnabled(m_params->ShowDate != 0);
    m_dateColour->setEnabled(m_params->ShowDate != 0);
    m_weekStyle->setEnabled(m_params->ShowWeek != 0);
    m_weekColour->setEnabled(m_params->ShowWeek != 0);
    m_timeStyle->setEnabled(m_params->ShowTime != 0);
    m_timeColour->setEnabled(m_params->ShowTime != 0);
}

void DigitalClockPage::LoadItem(TimerItemParams* params, RegionDisplayInfo* display,
                                RegionContext* context)
{
    bind(params, display, context);
    // The notice speaks of the choice just made in the area bound before.
    m_doesNotFit->hide();
    if (params == nullptr)
        return;
    FillControls();
    if (display != nullptr)
        m_borderBinding.bind(params->border, params->rect.AreaW, params->rect.AreaH,
                             display->nColorType, this, display->pLanguageTable);
    showBorderPicture();
    enablePartControls();
}

int DigitalClockPage::StoreItem()
{
    if (m_params == nullptr)
        return 0;
    m_borderBinding.store();
    m_borderBinding.copyBack();
    return 0;
}

void DigitalClockPage::OnPositionEdited(QLineEdit* edit, bool horizontal)
{
    if (m_params == nullptr)
        return;
    // Without a window to tell, no rectangle is taken.
    const RegionDisplayInfo* display = m_notify != nullptr ? m_display : nullptr;
    if (item_frame::TakeTypedPosition(edit, horizontal ? Axis::Horizontal : Axis::Vertical,
                                      m_params->rect, display, m_context))
        notify(WM_EDITOR_RECTCHANGED);
}

void DigitalClockPage::OnSizeCommitted(QLineEdit* edit, bool horizontal)
{
    if (m_params == nullptr)
        return;
    const RegionDisplayInfo* display = m_notify != nullptr ? m_display : nullptr;
    if (item_frame::TakeTypedSize(edit, horizontal ? Axis::Horizontal : Axis::Vertical,
                                  m_params->rect, digital_clock::ClockBorderWidth(*m_params),
                                  display, m_context))
        notify(WM_EDITOR_RECTCHANGED);
}

void DigitalClockPage::OnLineSpaceCommitted()
{
    if (m_params == nullptr)
        return;
    const std::int8_t stored = m_params->LineSpace;
    m_params->LineSpace = std::int8_t(digital_clock::ClampLineSpace(m_lineSpace->text().toInt()));
    ShowNumber(m_lineSpace, m_params->LineSpace);
    if (m_params->LineSpace != stored)
        notify(WM_ITEM_CHANGED);
}

void DigitalClockPage::fitFontSize()
{
    const digital_clock::FaceFit fit =
        digital_clock::FitClockFace(*m_params, item_frame::kMinFontSize);
    m_doesNotFit->setVisible(!fit.whole);
    if (fit.size == m_params->FontSize)
        return;
    m_params->FontSize = std::int8_t(fit.size);
    const QSignalBlocker quiet(m_fontSize);
    SelectData(m_fontSize, fit.size);
    m_fontSize->setEditText(QString::number(fit.size));
}

void DigitalClockPage::OnFontSizeTyped(const QString& text)
{
    if (m_params != nullptr)
        item_frame::KeepFontSizeDigits(m_fontSize, text, m_params->FontSize);
}

void DigitalClockPage::OnFontSizeCommitted()
{
    if (m_params == nullptr)
        return;
    const std::int8_t stored = m_params->FontSize;
    m_params->FontSize = std::int8_t(item_frame::CommitFontSize(m_fontSize));
    if (m_params->FontSize != stored)
        notify(WM_ITEM_CHANGED);
}

void DigitalClockPage::OnBorderChecked(bool on)
{
    if (m_params == nullptr)
        return;
    SwitchBorder(m_borderBinding, on, m_params->rect.AreaW, m_params->rect.AreaH);
    enablePartControls();
    showBorderPicture();
    notify(WM_ITEM_CHANGED);
}

LRESULT DigitalClockPage::OnLanguageChanged(const WindowMessage& message)
{
    StoreItem();
    FillControls();
    item_frame::PassLanguageOn(m_borderBinding.editor(), message);
    return 0;
}
