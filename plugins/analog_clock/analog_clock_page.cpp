#include "plugins/analog_clock/analog_clock_page.h"

#include "controls/lists/colour_combo_box.h"

#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/analog_clock/analog_clock_layout.h"
#include "plugins/analog_clock/analog_clock_text_room.h"
#include "plugins/clock_common/clock_names.h"
#include "plugins/clock_common/clock_time.h"
#include "plugins/common/item_border_controls.h"
#include "plugins/common/menu_button_frame.h"
#include "plugins/item_frame/editor/clock_colour_list.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/clock_editor_page.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "plugins/item_frame/editor/drop_down_width.h"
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
using item_frame::Axis;
using item_frame::SelectData;
using item_frame::ShowNumber;

} // namespace

AnalogClockPage::AnalogClockPage(QWidget* parent, QWidget* notify, const QStringList& faces,
                                 item_frame::EditorLibraryBinding& library)
    : ItemEditorPage(parent, notify, item_frame::EnterKey::CaretToEnd)
    , m_background(library)
    , m_faces(item_frame::ClockFontFaces(faces))
{
    // Without the library the page works on without a background picture.
    library.load();
    createControls();
    onMessage(kEditorLanguageMessage, &AnalogClockPage::OnLanguageChanged);
    onMessage(WM_EDITOR_NOTIFY, &AnalogClockPage::OnEditorNotify);
}

// ---- Showing the record ----------------------------------------------------------------------

void AnalogClockPage::setSpinQuietly(QSpinBox* spin, int value)
{
    const QSignalBlocker quiet(spin);
    spin->setValue(value);
}

void AnalogClockPage::applyTexts()
{
    const LanguageTexts& texts = displayTexts();
    applyRectangleTexts(texts);
    m_clockGroup->setTitle(texts.GetText(u"ClockParameters"));
    m_partLabels[1]->setText(texts.GetText(u"SecondRadius"));
    m_partLabels[2]->setText(texts.GetText(u"HourHand"));
    m_partLabels[3]->setText(texts.GetText(u"MinuteHand"));
    m_partLabels[4]->setText(texts.GetText(u"SecondHand"));
    m_styleLabel->setText(texts.GetText(u"DialStyle"));
    m_differenceLabel->setText(texts.GetText(u"TimeDifference"));
    m_fontGroup->setTitle(texts.GetText(u"Font"));
    m_fontSizeLabel->setText(texts.GetText(u"FontSize"));
    m_showDate->setText(texts.GetText(u"DialYear"));
    m_showWeek->setText(texts.GetText(u"DialWeek"));
    m_noRoomNote->setText(texts.GetText(u"DialTextsNoRoom"));
    m_backGroup->setTitle(texts.GetText(u"Background"));
    m_editorButton->setText(texts.GetText(u"Editor"));
    m_style->clear();
    for (const char16_t* key : analog_clock::DialStyleKeys())
        m_style->addItem(texts.GetText(key));
    // The selector's entries by the record's Week value: week, date, numerals.
    m_textSelector->clear();
    for (const char16_t* key : {u"DialWeek", u"DialYear", u"DialStyle"})
        m_textSelector->addItem(texts.GetText(key));
}

void AnalogClockPage::fillColourBox(CColourComboBox* box, int stored)
{
    item_frame::fillClockColourList(box, stored, m_display->nColorType, displayTexts());
}

void AnalogClockPage::FillControls()
{
    if (m_params == nullptr || m_display == nullptr || m_context == nullptr)
        return;
    m_face->addPendingEntries();
    m_dateFormat->addPendingEntries();
    m_weekLanguage->addPendingEntries();
    m_filling = true;
    DialItemParams& p = *m_params;
    applyTexts();
    reloadRectangle();
    const int sizes[] = {p.HourRadisu_Dial, p.MinuteRadius_Dial, p.HourWidth_Dial,
                         p.MinuteWidth_Dial, p.SecodeWidth_Dial};
    for (int i = 0; i < 5; ++i)
        ShowNumber(m_partSizes[i], sizes[i]);
    const int colours[] = {analog_clock::FirstListColour(p), p.SecondRadiusClr_Dial,
                           p.HourWidthClr_Dial, p.MinuteWidthClr_Dial, p.SecondClr_Dial};
    for (int i = 0; i < 5; ++i)
        fillColourBox(m_partColours[i], colours[i]);
    m_style->setCurrentIndex(p.DIALMODE_Dial < analog_clock::kDialStyleCount ? p.DIALMODE_Dial
                                                                             : -1);
    SelectData(m_diffHour, p.HOURDIFF_Dial);
    SelectData(m_diffMin, p.MINUTEDIFF_Dial);
    m_borderCheck->setChecked(p.border.BorderType != 0);
    m_showDate->setChecked(analog_clock::TextBit(p.nUearType_Dial, EditedText::Date));
    m_showWeek->setChecked(analog_clock::TextBit(p.nUearType_Dial, EditedText::Week));
    m_dateFormat->setCurrentIndex(p.nYearType_Dial < m_dateFormat->count() ? p.nYearType_Dial : -1);
    m_weekLanguage->setCurrentIndex(p.nWeekType_Dial < m_weekLanguage->count() ? p.nWeekType_Dial
                                                                               : -1);
    showSelectedText();
    showStyle();
    showOffsets();
    enableTextControls();
    showTextRoom();
    for (QComboBox* list : std::initializer_list<QComboBox*>{m_face, m_style, m_textSelector})
        item_frame::WidenDropDown(list);
    m_rect.setEditable(m_display->m_ScreenType == 0);
    m_filling = false;
}

void AnalogClockPage::showSelectedText()
{
    const bool filling = m_filling;
    m_filling = true;
    DialItemParams& p = *m_params;
    const EditedText text = analog_clock::SelectedText(p);
    const analog_clock::TextFields fields = analog_clock::FieldsOf(p, text);
    m_textSelector->setCurrentIndex(int(text));
    SelectData(m_fontSize, fields.fontSize);
    m_fontSize->setEditText(QString::number(fields.fontSize));
    m_face->setCurrentIndex(item_frame::SelectStoredFace(m_faces, fields.face));
    fillColourBox(m_textColour, fields.colour);
    m_bold->setChecked(analog_clock::TextBit(p.nBold_Dial, text));
    m_underline->setChecked(analog_clock::TextBit(p.nUnderline_Dial, text));
    m_filling = filling;
}

void AnalogClockPage::showStyle()
{
    const int style = m_params->DIALMODE_Dial;
    const bool discs = analog_clock::UsesMarkDiscs(style);
    m_partLabels[0]->setText(displayTexts().GetText(analog_clock::HourRadiusKey(style)));
    m_partLabels[1]->setEnabled(discs);
    m_partSizes[1]->setEnabled(discs);
    m_partColours[1]->setEnabled(discs);
    // The first colour list edits the rim's colour or the hour marks'.
    m_partColours[0]->setCurrentIndex(
        item_frame::ColorEntryFor(analog_clock::FirstListColour(*m_params), m_display->nColorType));
}

void AnalogClockPage::showOffsets()
{
    const DialItemParams& p = *m_params;
    const std::pair<OffsetControls*, std::pair<Offset, Offset>> rows[] = {
        {&m_weekOffsets, {Offset::WeekX, Offset::WeekY}},
        {&m_dateOffsets, {Offset::DateX, Offset::DateY}},
        {&m_backOffsets, {Offset::BackX, Offset::BackY}}};
    for (const auto& [controls, offsets] : rows) {
        const int x = analog_clock::OffsetValue(p, offsets.first);
        const int y = analog_clock::OffsetValue(p, offsets.second);
        setSpinQuietly(controls->x, x);
        setSpinQuietly(controls->y, y);
        controls->label->setText(controls == &m_backOffsets
                                     ? analog_clock::BackgroundOffsetLabel(x, y)
                                     : analog_clock::TextOffsetLabel(x, y));
    }
}

void AnalogClockPage::enableTextControls()
{
    const bool bound = m_params != nullptr;
    m_borderButton->setEnabled(bound && m_params->border.BorderType != 0);
    if (!bound)
        return;
    m_dateRow->setEnabled(analog_clock::TextBit(m_params->nUearType_Dial, EditedText::Date));
    m_weekRow->setEnabled(analog_clock::TextBit(m_params->nUearType_Dial, EditedText::Week));
}

int AnalogClockPage::shownYear() const
{
    return analog_clock::ShownYear(*m_params, clock_common::CurrentWallClock());
}

void AnalogClockPage::showTextRoom()
{
    const bool noRoom = m_params != nullptr &&
                        analog_clock::FindTextRoom(*m_params, shownYear(), textLimits()).noRoom();
    m_noRoomNote->setVisible(noRoom);
}

bool AnalogClockPage::moveTextsClearOfDial()
{
    // One search of the room both moves the texts and decides the note: moved texts stand clear.
    const analog_clock::TextRoom room =
        analog_clock::FindTextRoom(*m_params, shownYear(), textLimits());
    m_noRoomNote->setVisible(room.noRoom());
    if (!room.crossing || !room.clear)
        return false;
    analog_clock::SetTextOffsets(*m_params, *room.clear);
    showOffsets();
    return true;
}

void AnalogClockPage::reloadRectangle()
{
    m_shownRect = m_params->rect;
    m_rect.show(m_params->rect);
}

void AnalogClockPage::LoadItem(DialItemParams* params, RegionDisplayInfo* display,
                               RegionContext* context)
{
    bind(params, display, context);
    if (params == nullptr || display == nullptr || context == nullptr)
        return;
    FillControls();
    bindBorderWords();
    showBorderPicture();
    enableTextControls();
}

// ---- The border ------------------------------------------------------------------------------

void AnalogClockPage::bindBorderWords()
{
    borderFromRecord();
    m_borderBinding.bind(m_borderWords, m_params->rect.AreaW, m_params->rect.AreaH,
                         m_display->nColorType, this, m_display->pLanguageTable);
}

void AnalogClockPage::borderFromRecord()
{
    m_borderWords = analog_clock::MagicBorderOf(m_params->border);
}

void AnalogClockPage::borderToRecord()
{
    analog_clock::StoreMagicBorder(m_borderWords, m_params->border);
}

void AnalogClockPage::showBorderPicture()
{
    if (m_params != nullptr)
        borderFromRecord();
    m_borderBinding.showPicture(m_borderButton);
}

int AnalogClockPage::StoreItem()
{
    if (m_params == nullptr)
        return 0;
    borderFromRecord();
    m_borderBinding.store();
    m_borderBinding.copyBack();
    borderToRecord();
    return 0;
}

void AnalogClockPage::SetTextLimits(const DialItemParams* rendered,
                                    const analog_clock::TextLimits& limits)
{
    m_limitsItem = rendered;
    m_limits = limits;
}

analog_clock::TextLimits AnalogClockPage::textLimits() const
{
    return m_limitsItem == m_params ? m_limits : analog_clock::TextLimits{};
}

// ---- What the user does ----------------------------------------------------------------------

void AnalogClockPage::OnSizeCommitted(QLineEdit* edit, bool horizontal)
{
    if (m_params == nullptr || m_filling)
        return;
    const bool resized = item_frame::TakeTypedSize(
        edit, horizontal ? Axis::Horizontal : Axis::Vertical, m_params->rect,
        analog_clock::DialBorderWidth(*m_params), m_display, m_context);
    // The picture is the content's size: a new size needs a new picture.
    if (resized && m_params->Back_Text_Dial != nullptr)
        m_background.refresh(*m_params, *m_display);
    m_shownRect = m_params->rect;
    if (resized) {
        moveTextsClearOfDial();
        notify(WM_EDITOR_RECTCHANGED);
    } else {
        showTextRoom();
    }
}

void AnalogClockPage::OnFontSizeTyped(const QString& text)
{
    if (m_params != nullptr)
        item_frame::KeepFontSizeDigits(
            m_fontSize, text,
            analog_clock::FieldsOf(*m_params, analog_clock::SelectedText(*m_params)).fontSize);
}

void AnalogClockPage::OnFontSizeCommitted()
{
    if (m_params == nullptr || m_filling)
        return;
    analog_clock::FieldsOf(*m_params, analog_clock::SelectedText(*m_params)).fontSize =
        std::uint8_t(item_frame::CommitFontSize(m_fontSize));
    moveTextsClearOfDial();
    notify(WM_ITEM_CHANGED);
}

void AnalogClockPage::OnOffsetStep(Offset offset, int delta)
{
    if (m_params == nullptr || m_filling)
        return;
    if (analog_clock::StepOffset(*m_params, offset, delta, textLimits())) {
        showOffsets();
        notify(WM_ITEM_CHANGED);
        showTextRoom();
    }
}

void AnalogClockPage::OnOffsetTyped(QSpinBox* spin, Offset offset, int value)
{
    if (m_params == nullptr || m_filling)
        return;
    if (analog_clock::SetOffset(*m_params, offset, value, textLimits()))
        notify(WM_ITEM_CHANGED);
    else
        setSpinQuietly(spin, analog_clock::OffsetValue(*m_params, offset));
    showOffsets();
    showTextRoom();
}

void AnalogClockPage::OnBorderChecked(bool on)
{
    if (m_params == nullptr)
        return;
    borderFromRecord();
    SwitchBorder(m_borderBinding, on, m_params->rect.AreaW, m_params->rect.AreaH);
    borderToRecord();
    moveTextsClearOfDial();
    enableTextControls();
    showBorderPicture();
    notify(WM_ITEM_CHANGED);
}

void AnalogClockPage::OnBorderButton()
{
    if (m_params == nullptr || m_display == nullptr)
        return;
    borderFromRecord();
    m_borderBinding.togglePopup(m_borderButton, m_display->m_ScreenType != 0);
}

void AnalogClockPage::OnEditorButton()
{
    if (m_params == nullptr || m_display == nullptr || m_context == nullptr)
        return;
    m_background.edit(*m_params, *m_display);
    notify(WM_EDITOR_NOTIFY);
}

// ---- Messages --------------------------------------------------------------------------------

LRESULT AnalogClockPage::OnRectChanged(WPARAM, LPARAM)
{
    if (m_params == nullptr || m_display == nullptr)
        return 0;
    const bool resized =
        m_shownRect.AreaW != m_params->rect.AreaW || m_shownRect.AreaH != m_params->rect.AreaH;
    reloadRectangle();
    borderFromRecord();
    m_borderBinding.reload(m_params->rect.AreaW, m_params->rect.AreaH);
    if (resized && m_params->Back_Text_Dial != nullptr)
        m_background.refresh(*m_params, *m_display);
    // The canvas drew the new size with the old offsets.
    if (!resized)
        showTextRoom();
    else if (moveTextsClearOfDial())
        notify(WM_ITEM_CHANGED);
    return 0;
}

LRESULT AnalogClockPage::OnLanguageChanged(const WindowMessage& message)
{
    if (const std::optional<QString> name = item_frame::LanguageNameOf(message))
        m_background.setLanguageName(*name);
    StoreItem();
    FillControls();
    item_frame::PassLanguageOn(m_borderBinding.editor(), message);
    return 0;
}

LRESULT AnalogClockPage::OnBorderChanged(WPARAM, LPARAM)
{
    if (m_params != nullptr) {
        borderFromRecord();
        m_borderBinding.copyBack();
        borderToRecord();
        showBorderPicture();
        // The border decides the content's size, which the picture fills.
        if (m_params->Back_Text_Dial != nullptr)
            m_background.refresh(*m_params, *m_display);
        moveTextsClearOfDial();
        notify(WM_ITEM_CHANGED);
    }
    return 0;
}

LRESULT AnalogClockPage::OnEditorNotify(WPARAM wParam, LPARAM lParam)
{
    notify(WM_EDITOR_NOTIFY, wParam, lParam);
    return 0;
}
