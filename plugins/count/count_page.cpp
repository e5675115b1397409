#include "plugins/count/count_page.h"

#include "controls/lists/colour_combo_box.h"

#include "platform/local_time.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/clock_common/clock_time.h"
#include "plugins/common/item_border_controls.h"
#include "plugins/common/menu_button_frame.h"
#include "plugins/count/count_form.h"
#include "plugins/count/count_parts.h"
#include "plugins/count/count_render.h"
#include "plugins/item_frame/editor/clock_colour_list.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/clock_editor_page.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "plugins/item_frame/editor/drop_down_width.h"
#include "plugins/item_frame/editor/pending_entries_list.h"
#include "plugins/item_frame/editor_library_binding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

using count::Position;
using item_frame::Axis;
using item_frame::NameControl;
using item_frame::NewColourList;
using item_frame::NewTextList;

// The unit check boxes, days first, with their flags and captions.
constexpr int kUnitFlags[4] = {count::kShowDays, count::kShowHours, count::kShowMinutes,
                               count::kShowSeconds};
constexpr const char16_t* kUnitKeys[4] = {u"Day", u"Hour", u"Min", u"Sec"};

} // namespace

CountPage::CountPage(QWidget* parent, QWidget* notify, const QStringList& faces,
                     item_frame::EditorLibraryBinding& library)
    : ItemEditorPage(parent, notify, item_frame::EnterKey::PassOn)
    , m_library(library)
    , m_faces(item_frame::HorizontalFontFaces(faces))
    , m_text(this, library)
{
    // Without the editor library the page works on without a background text.
    createControls();
    onMessage(kEditorLanguageMessage, &CountPage::OnLanguageChanged);
    onMessage(WM_EDITOR_NOTIFY, &CountPage::OnEditorNotify);
}

// ---- Controls --------------------------------------------------------------------------------

void CountPage::createControls()
{
    // Side by side: the property pane is wide and low. The area's rectangle stands above the
    // count's settings, so that all fits the window's width. The background text's editor comes
    // last and takes the width that is left.
    auto* layout = new QHBoxLayout(this);
    QGroupBox* rectangle = createRectangleGroup({QStringLiteral("4000"), QStringLiteral("4002"),
                                                 QStringLiteral("4001"), QStringLiteral("4003")},
                                                4020, 4021);
    NameControl(rectangle, 4029);
    m_borderButton->setEnabled(false);
    auto* firstColumn = new QVBoxLayout;
    firstColumn->addWidget(rectangle);
    firstColumn->addWidget(createCountGroup());
    firstColumn->addStretch(1);
    layout->addLayout(firstColumn);
    layout->addWidget(createFormatColumn(), 0, Qt::AlignTop);
    layout->addWidget(m_text.host(), 1);
    connectRecordControls();
}

QGroupBox* CountPage::createCountGroup()
{
    m_countGroup = new QGroupBox(this);
    NameControl(m_countGroup, 4034);
    auto* grid = new QGridLayout(m_countGroup);
    for (int i = 0; i < 4; ++i) {
        m_units[i] = new QCheckBox(m_countGroup);
        NameControl(m_units[i], 4004 + i);
        grid->addWidget(m_units[i], 0, i);
        connect(m_units[i], &QCheckBox::clicked, this,
                [this, flag = kUnitFlags[i]](bool on) { OnUnitClicked(flag, on); });
    }
    m_targetLabel = new QLabel(m_countGroup);
    NameControl(m_targetLabel, 4035);
    // The pickers offer only the dates a controller can count, in a form that is the same on
    // every machine.
    m_targetDate = new QDateEdit(m_countGroup);
    NameControl(m_targetDate, 4008);
    m_targetDate->setDateRange(kFirstControllerDate, kLastControllerDate);
    m_targetDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_targetDate->setCalendarPopup(true);
    m_targetTime = new QTimeEdit(m_countGroup);
    NameControl(m_targetTime, 4009);
    m_targetTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    grid->addWidget(m_targetLabel, 1, 0);
    grid->addWidget(m_targetDate, 1, 1, 1, 2);
    grid->addWidget(m_targetTime, 1, 3);
    m_modeLabel = new QLabel(m_countGroup);
    NameControl(m_modeLabel, 4047);
    m_mode = NewTextList(m_countGroup, 4019);
    m_languageLabel = new QLabel(m_countGroup);
    NameControl(m_languageLabel, 4046);
    m_language = NewTextList(m_countGroup, 4012);
    grid->addWidget(m_modeLabel, 2, 0);
    grid->addWidget(m_mode, 2, 1);
    grid->addWidget(m_languageLabel, 2, 2);
    grid->addWidget(m_language, 2, 3);
    m_carry = new QCheckBox(m_countGroup);
    NameControl(m_carry, 4027);
    grid->addWidget(m_carry, 3, 0, 1, 4);
    return m_countGroup;
}

QWidget* CountPage::createFormatColumn()
{
    auto* column = new QWidget(this);
    auto* grid = new QGridLayout(column);
    m_fontLabel = new QLabel(column);
    NameControl(m_fontLabel, 4036);
    m_face = NewTextList(column, 4039);
    m_face->addEntriesLater(m_faces);
    m_fontSize = NewTextList(column, 4011);
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    for (int size = item_frame::kMinFontSize; size <= item_frame::kMaxFontSize; ++size)
        m_fontSize->addItem(QString::number(size), size);
    grid->addWidget(m_fontLabel, 0, 0);
    grid->addWidget(m_face, 0, 1, 1, 2);
    grid->addWidget(m_fontSize, 0, 3);
    m_digitColourLabel = new QLabel(column);
    NameControl(m_digitColourLabel, 4044);
    m_digitColour = NewColourList(column, 4013);
    m_unitColourLabel = new QLabel(column);
    NameControl(m_unitColourLabel, 4045);
    m_unitColour = NewColourList(column, 4014);
    grid->addWidget(m_digitColourLabel, 1, 0);
    grid->addWidget(m_digitColour, 1, 1);
    grid->addWidget(m_unitColourLabel, 1, 2);
    grid->addWidget(m_unitColour, 1, 3);

    // The spin and its edit are one control here, named after the edit.
    m_countPositionLabel = new QLabel(column);
    NameControl(m_countPositionLabel, 4037);
    m_backPositionLabel = new QLabel(column);
    NameControl(m_backPositionLabel, 4038);
    for (int i = 0; i < count::kPositionCount; ++i) {
        m_positions[i] = new QSpinBox(column);
        NameControl(m_positions[i], 4022 + i);
        m_positions[i]->setRange(count::LowestPosition(Position(i)), count::kHighestPosition);
        grid->addWidget(m_positions[i], 2 + i / 2, 1 + i % 2);
    }
    grid->addWidget(m_countPositionLabel, 2, 0);
    grid->addWidget(m_backPositionLabel, 3, 0);
    m_previewButton = new QPushButton(column);
    NameControl(m_previewButton, 4026);
    grid->addWidget(m_previewButton, 3, 3);
    connect(m_previewButton, &QPushButton::clicked, this, [this] { OnPreviewButton(); });
    return column;
}

void CountPage::connectRecordControls()
{
    // Each control writes its value into the bound record at once and has the canvas draw the
    // area again; nothing while the record's values are being shown.
    auto store = [this](auto&& write) {
        return [this, write](auto value) {
            if (m_params != nullptr && !m_filling) {
                write(*m_params, value);
                notify(WM_ITEM_CHANGED);
            }
        };
    };
    connect(m_targetDate, &QDateEdit::dateChanged, this, [this] { OnTargetChanged(); });
    connect(m_targetTime, &QTimeEdit::timeChanged, this, [this] { OnTargetChanged(); });
    connect(m_mode, &QComboBox::activated, this,
            store([](TimingItemParams& p, int i) { p.TimingMode_timing = std::uint8_t(i); }));
    connect(m_language, &QComboBox::activated, this, store([this](TimingItemParams& p, int i) {
                p.Language_Tinming = std::uint8_t(m_language->itemData(i).toInt());
            }));
    connect(m_carry, &QCheckBox::clicked, this,
            store([](TimingItemParams& p, bool on) { p.Cumulative_timing = on ? 1 : 0; }));
    connect(m_face, &QComboBox::textActivated, this,
            store([](TimingItemParams& p, const QString& face) { p.strFont_timing = face; }));
    connect(m_fontSize, &QComboBox::activated, this, store([this](TimingItemParams& p, int i) {
                p.FontSize_timing = std::uint8_t(m_fontSize->itemData(i).toInt());
            }));
    connect(m_fontSize->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_params != nullptr)
            item_frame::KeepFontSizeDigits(m_fontSize, text, m_params->FontSize_timing);
    });
    connect(m_fontSize->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (m_params != nullptr && !m_filling) {
            m_params->FontSize_timing = std::uint8_t(item_frame::CommitFontSize(m_fontSize));
            notify(WM_ITEM_CHANGED);
        }
    });
    connect(m_digitColour, &QComboBox::activated, this,
            store([](TimingItemParams& p, int i) { p.FontClr_timing = std::uint8_t(i); }));
    connect(m_unitColour, &QComboBox::activated, this,
            store([](TimingItemParams& p, int i) { p.UnitClr_timing = std::uint8_t(i); }));
    for (int i = 0; i < count::kPositionCount; ++i) {
        connect(m_positions[i], &QSpinBox::valueChanged, this,
                store([position = Position(i)](TimingItemParams& p, int value) {
                    count::SetPosition(p, position, value);
                }));
    }
}

// ---- Showing the record ----------------------------------------------------------------------

void CountPage::applyTexts()
{
    const LanguageTexts& texts = displayTexts();
    applyRectangleTexts(texts);
    m_countGroup->setTitle(texts.GetText(u"TimingSet"));
    for (int i = 0; i < 4; ++i)
        m_units[i]->setText(texts.GetText(kUnitKeys[i]));
    m_targetLabel->setText(texts.GetText(u"TargetTime"));
    m_modeLabel->setText(texts.GetText(u"TimingMode"));
    m_languageLabel->setText(texts.GetText(u"ShowMode"));
    m_carry->setText(texts.GetText(u"Dll_Add"));
    m_fontLabel->setText(texts.GetText(u"Font"));
    m_digitColourLabel->setText(texts.GetText(u"TimerColor"));
    m_unitColourLabel->setText(texts.GetText(u"TextColor"));
    m_countPositionLabel->setText(texts.GetText(u"Foreground"));
    m_backPositionLabel->setText(texts.GetText(u"Background"));
    m_previewButton->setText(texts.GetText(u"Preview"));
    const TimingItemParams& p = *m_params;
    item_frame::fillClockColourList(m_digitColour, p.FontClr_timing, m_display->nColorType, texts);
    item_frame::fillClockColourList(m_unitColour, p.UnitClr_timing, m_display->nColorType, texts);
    m_mode->clear();
    for (const char16_t* key : {u"CountDown", u"CountUp"})
        m_mode->addItem(texts.GetText(key));
    m_mode->setCurrentIndex(p.TimingMode_timing < m_mode->count() ? p.TimingMode_timing : -1);
    m_rect.setEditable(m_display->m_ScreenType == 0);
}

void CountPage::FillControls()
{
    if (m_params == nullptr || m_display == nullptr || m_context == nullptr)
        return;
    m_face->addPendingEntries();
    m_filling = true;
    TimingItemParams& p = *m_params;
    applyTexts();
    reloadRectangle();
    for (int i = 0; i < 4; ++i)
        m_units[i]->setChecked((p.Show_Mode_Tinming & kUnitFlags[i]) != 0);
    showLanguages();
    m_face->setCurrentIndex(count::SelectItemFace(m_faces, p));
    m_fontSize->setCurrentIndex(m_fontSize->findData(int(p.FontSize_timing)));
    m_fontSize->setEditText(QString::number(p.FontSize_timing));
    showPositions();
    m_carry->setChecked(p.Cumulative_timing != 0);
    showTarget();
    m_borderCheck->setChecked(p.border.BorderType != 0);
    for (QComboBox* list : std::initializer_list<QComboBox*>{m_face, m_mode, m_language})
        item_frame::WidenDropDown(list);
    m_filling = false;
}

void CountPage::showLanguages()
{
    const QList<count::UnitLanguageEntry> languages = count::UnitLanguageList(displayTexts());
    m_language->clear();
    for (const count::UnitLanguageEntry& entry : languages)
        m_language->addItem(entry.caption, entry.value);
    m_language->setCurrentIndex(count::UnitLanguageIndex(languages, m_params->Language_Tinming));
}

void CountPage::showTarget()
{
    const bool filling = m_filling;
    m_filling = true;
    m_targetDate->setDate(count::ShownTargetDate(*m_params));
    m_targetTime->setTime(count::ShownTargetTime(*m_params));
    m_filling = filling;
}

void CountPage::showPositions()
{
    for (int i = 0; i < count::kPositionCount; ++i) {
        const QSignalBlocker quiet(m_positions[i]);
        m_positions[i]->setValue(count::PositionValue(*m_params, Position(i)));
    }
}

void CountPage::LoadItem(TimingItemParams* params, RegionDisplayInfo* display,
                         RegionContext* context)
{
    bind(params, display, context);
    m_text.bind(context != nullptr ? params : nullptr, display);
    if (params == nullptr || display == nullptr || context == nullptr)
        return;
    FillControls();
    bindBorder();
    m_borderButton->setEnabled(params->border.BorderType != 0);
}

// ---- The border ------------------------------------------------------------------------------

int CountPage::StoreItem()
{
    if (m_params == nullptr)
        return 0;
    m_text.store(m_params);
    m_borderBinding.store();
    return 0;
}

// ---- What the user does ----------------------------------------------------------------------

void CountPage::OnPositionEdited(QLineEdit* edit, bool horizontal)
{
    if (m_params == nullptr || m_filling)
        return;
    // Without a window to tell, no rectangle is taken.
    const RegionDisplayInfo* display = m_notify != nullptr ? m_display : nullptr;
    if (item_frame::TakeTypedPosition(edit, horizontal ? Axis::Horizontal : Axis::Vertical,
                                      m_params->rect, display, m_context))
        notify(WM_EDITOR_RECTCHANGED);
}

void CountPage::OnSizeCommitted(QLineEdit* edit, bool horizontal)
{
    if (m_params == nullptr || m_filling)
        return;
    const RegionDisplayInfo* display = m_notify != nullptr ? m_display : nullptr;
    if (item_frame::TakeTypedSize(edit, horizontal ? Axis::Horizontal : Axis::Vertical,
                                  m_params->rect, count::CountBorderWidth(*m_params), display,
                                  m_context))
        notify(WM_EDITOR_RECTCHANGED);
}

void CountPage::OnUnitClicked(int unitFlag, bool on)
{
    if (m_params == nullptr || m_filling)
        return;
    m_params->Show_Mode_Tinming = count::WithUnit(m_params->Show_Mode_Tinming, unitFlag, on);
    notify(WM_ITEM_CHANGED);
}

void CountPage::OnTargetChanged()
{
    if (m_params == nullptr || m_filling)
        return;
    // A picker without a valid value leaves the target as it was, and shows it again.
    if (count::ChangeTarget(*m_params, m_targetDate->date(), m_targetTime->time()))
        notify(WM_ITEM_CHANGED);
    else
        showTarget();
}

void CountPage::OnBorderChecked(bool on)
{
    if (m_params == nullptr)
        return;
    m_borderBinding.setEnabled(on, m_params->rect.AreaW, m_params->rect.AreaH);
    m_borderButton->setEnabled(on);
    showBorderPicture();
    notify(WM_ITEM_CHANGED);
}

void CountPage::OnPreviewButton()
{
    if (m_params == nullptr || m_display == nullptr)
        return;
    // Drawn and let go: the program draws the area itself, from the record, when it redraws.
    count::RenderCountPreview(*m_params, *m_display,
                              count::CountNowSeconds(clock_common::CurrentWallClock()), &m_library);
}

// ---- Messages --------------------------------------------------------------------------------

LRESULT CountPage::OnRectChanged(WPARAM, LPARAM)
{
    if (m_params != nullptr && m_display != nullptr) {
        reloadRectangle();
        m_borderBinding.reload(m_params->rect.AreaW, m_params->rect.AreaH);
    }
    return 0;
}

LRESULT CountPage::OnLanguageChanged(const WindowMessage& message)
{
    StoreItem();
    FillControls();
    item_frame::PassLanguageOn(m_borderBinding.editor(), message);
    m_text.relabel(message);
    return 0;
}

LRESULT CountPage::OnEditorNotify(WPARAM wParam, LPARAM lParam)
{
    notify(WM_EDITOR_NOTIFY, wParam, lParam);
    return 0;
}
