#include "editor/program/program_settings_panel.h"

#include "controls/borders/border_choosers.h"
#include "controls/lists/colour_combo_box.h"
#include "editor/program/program_panel_host.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "platform/crt_text.h"
#include "platform/local_time.h"
#include "platform/threads/window_message.h"
#include "plugin-api/border/border_choices.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/item/param_ranges.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QToolButton>
#include <QToolTip>

#include <limits>

namespace {

// The weekday boxes by the program's day, Sunday first, and their order from left to right.
const char* const kWeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr int kWeekdaysShown[] = {1, 2, 3, 4, 5, 6, 0};

const char* const kModeNames[] = {"modePurity", "modeMotley", "modeCustom", "modeTricolor"};

// The play length is stored as a whole int and the store checks no narrower range: digits only,
// up to the largest int, so that a reload gives back what the field shows.
constexpr ParamRange kPlayLengthRange{0, std::numeric_limits<std::int32_t>::max()};

QComboBox* namedList(const char* name, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

QTimeEdit* timePicker(const char* name, QWidget* parent)
{
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return picker;
}

QDateEdit* datePicker(const char* name, QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    picker->setDateRange(kFirstControllerDate, kLastControllerDate);
    return picker;
}

} // namespace

CProgramSettingsPanel::CProgramSettingsPanel(CProjectDocument& document, ProgramPanelHost* host,
                                             QWidget* parent)
    : ProgramPanel(parent)
    , m_document(document)
    , m_host(host)
{
    setObjectName(QStringLiteral("ProgramPanel"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(createPlayMode(), 0, Qt::AlignTop);
    row->addWidget(createPlayTime(), 0, Qt::AlignTop);
    row->addWidget(createBorderSetting(), 0, Qt::AlignTop);
    row->addStretch();
    connectScheduleEdits();
    connectBorderEdits();
    UpdateLanguageTexts();
    showForm();
}

QGroupBox* CProgramSettingsPanel::createPlayMode()
{
    m_playMode = new QGroupBox(this);
    auto* row = new QHBoxLayout(m_playMode);
    m_fixedTime = new QCheckBox(m_playMode);
    m_fixedTime->setObjectName(QStringLiteral("fixedTime"));
    m_playLength = new QLineEdit(m_playMode);
    m_playLength->setObjectName(QStringLiteral("playLength"));
    m_playLength->setValidator(new ParamRangeValidator(kPlayLengthRange, m_playLength, [this] {
        const QString text =
            languageText(u"NumberOutOfRange").arg(kPlayLengthRange.min).arg(kPlayLengthRange.max);
        QToolTip::showText(m_playLength->mapToGlobal(m_playLength->rect().bottomLeft()), text,
                           m_playLength);
    }));
    m_playLength->setMaximumWidth(80);
    m_seconds = new QLabel(m_playMode);
    row->addWidget(m_fixedTime);
    row->addWidget(m_playLength);
    row->addWidget(m_seconds);
    return m_playMode;
}

QGroupBox* CProgramSettingsPanel::createPlayTime()
{
    m_playTime = new QGroupBox(this);
    auto* grid = new QGridLayout(m_playTime);
    int column = 0;
    for (int day : kWeekdaysShown) {
        auto* check = new QCheckBox(m_playTime);
        check->setObjectName(QLatin1String(kWeekdayNames[day]));
        m_weekdays[size_t(day)] = check;
        grid->addWidget(check, 0, column++);
    }
    m_specifiedTime = new QCheckBox(m_playTime);
    m_specifiedTime->setObjectName(QStringLiteral("specifiedTime"));
    m_timeStart = timePicker("timeStart", m_playTime);
    m_timeTo = new QLabel(m_playTime);
    m_timeEnd = timePicker("timeEnd", m_playTime);
    m_specifiedDate = new QCheckBox(m_playTime);
    m_specifiedDate->setObjectName(QStringLiteral("specifiedDate"));
    m_dateStart = datePicker("dateStart", m_playTime);
    m_dateTo = new QLabel(m_playTime);
    m_dateEnd = datePicker("dateEnd", m_playTime);
    const std::array<std::array<QWidget*, 4>, 2> windows = {{
        {m_specifiedTime, m_timeStart, m_timeTo, m_timeEnd},
        {m_specifiedDate, m_dateStart, m_dateTo, m_dateEnd},
    }};
    for (int line = 0; line < 2; ++line) {
        const auto& controls = windows[size_t(line)];
        grid->addWidget(controls[0], line + 1, 0, 1, 3);
        grid->addWidget(controls[1], line + 1, 3, 1, 2);
        grid->addWidget(controls[2], line + 1, 5, Qt::AlignCenter);
        grid->addWidget(controls[3], line + 1, 6);
    }
    return m_playTime;
}

QGroupBox* CProgramSettingsPanel::createBorderSetting()
{
    m_borderSetting = new QGroupBox(this);
    auto* grid = new QGridLayout(m_borderSetting);
    m_border = new QCheckBox(m_borderSetting);
    m_border->setObjectName(QStringLiteral("border"));
    grid->addWidget(m_border, 0, 0);
    m_modes = new QButtonGroup(this);
    for (int mode = kPurityMode; mode <= kTricolorMode; ++mode) {
        auto* radio = new QRadioButton(m_borderSetting);
        radio->setObjectName(QLatin1String(kModeNames[mode]));
        m_modes->addButton(radio, mode);
        grid->addWidget(radio, mode + 1, 0);
    }
    m_motleyPicker = namedList("motleyPicker", m_borderSetting);
    m_purityPicker = namedList("purityPicker", m_borderSetting);
    m_tricolorPicker = namedList("tricolorPicker", m_borderSetting);
    FillPatternPicker(m_motleyPicker, kMotleyListCount, kMotleyPictureHeight, kMotleyPatterns);
    FillPatternPicker(m_purityPicker, kPurityListCount, kPurityPictureHeight, kPurityPatterns);
    FillPatternPicker(m_tricolorPicker, kTricolorListCount, kTricolorPictureHeight,
                      kTricolorPatterns);
    m_colourList = new CColourComboBox(m_borderSetting);
    m_colourList->setObjectName(QStringLiteral("colourList"));
    m_customButton = new QToolButton(m_borderSetting);
    m_customButton->setObjectName(QStringLiteral("customButton"));
    m_customButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    grid->addWidget(m_purityPicker, kPurityMode + 1, 1);
    grid->addWidget(m_colourList, kPurityMode + 1, 2);
    grid->addWidget(m_motleyPicker, kMotleyMode + 1, 1);
    grid->addWidget(m_customButton, kCustomMode + 1, 1);
    grid->addWidget(m_tricolorPicker, kTricolorMode + 1, 1);

    m_speedLabel = new QLabel(m_borderSetting);
    m_speedList = namedList("speedList", m_borderSetting);
    m_speedList->addItems(speedTexts());
    m_effectLabel = new QLabel(m_borderSetting);
    m_effectList = namedList("effectList", m_borderSetting);
    grid->addWidget(m_speedLabel, 1, 3);
    grid->addWidget(m_speedList, 2, 3);
    grid->addWidget(m_effectLabel, 3, 3);
    grid->addWidget(m_effectList, 4, 3);
    return m_borderSetting;
}

void CProgramSettingsPanel::connectScheduleEdits()
{
    // Each edit of the schedule goes into the program at once.
    const auto edit = [this](auto change) {
        return [this, change](auto value) {
            change(value);
            if (m_program)
                storeSchedule(m_form, *m_program);
        };
    };
    connect(m_fixedTime, &QCheckBox::clicked, this, edit([this](bool on) {
                m_form.fixedLength = on;
                enableScheduleControls();
            }));
    connect(m_playLength, &QLineEdit::textEdited, this,
            edit([this](const QString& text) { m_form.playLength = wtoi(text); }));
    for (size_t day = 0; day < m_weekdays.size(); ++day) {
        connect(m_weekdays[day], &QCheckBox::clicked, this,
                edit([this, day](bool on) { m_form.weekdays[day] = on; }));
    }
    connect(m_specifiedTime, &QCheckBox::clicked, this, edit([this](bool on) {
                m_form.timeWindow = on;
                enableScheduleControls();
            }));
    connect(m_timeStart, &QTimeEdit::timeChanged, this,
            edit([this](QTime time) { m_form.timeStart = secondsOfDay(time); }));
    connect(m_timeEnd, &QTimeEdit::timeChanged, this,
            edit([this](QTime time) { m_form.timeEnd = secondsOfDay(time); }));
    connect(m_specifiedDate, &QCheckBox::clicked, this, edit([this](bool on) {
                m_form.dateWindow = on;
                enableScheduleControls();
            }));
    connect(m_dateStart, &QDateEdit::dateChanged, this, edit([this](QDate date) {
                pickStartDate(m_form, date);
                showDates();
            }));
    connect(m_dateEnd, &QDateEdit::dateChanged, this, edit([this](QDate date) {
                pickEndDate(m_form, date);
                showDates();
            }));
}

void CProgramSettingsPanel::connectBorderEdits()
{
    connect(m_border, &QCheckBox::clicked, this, [this](bool on) { OnBorderClicked(on); });
    connect(m_modes, &QButtonGroup::idClicked, this, [this](int mode) { OnModeClicked(mode); });
    connect(m_purityPicker, &QComboBox::activated, this,
            [this](int index) { OnPatternPicked(kPurityMode, index); });
    connect(m_motleyPicker, &QComboBox::activated, this,
            [this](int index) { OnPatternPicked(kMotleyMode, index); });
    connect(m_tricolorPicker, &QComboBox::activated, this,
            [this](int index) { OnPatternPicked(kTricolorMode, index); });
    connect(m_colourList, &QComboBox::activated, this,
            [this](int index) { OnColourPicked(index); });
    connect(m_customButton, &QToolButton::clicked, this, [this] { OnCustomBorder(); });
    // The speed and the effect wait for the panel to be stored.
    connect(m_speedList, &QComboBox::activated, this, [this](int index) { m_form.speed = index; });
    connect(m_effectList, &QComboBox::activated, this,
            [this](int index) { m_form.effect = index; });
}

void CProgramSettingsPanel::UpdateLanguageTexts()
{
    m_playMode->setTitle(languageText(u"PlayMode"));
    m_fixedTime->setText(languageText(u"FixedTime"));
    m_seconds->setText(languageText(u"Sec"));
    m_playTime->setTitle(languageText(u"PlayTime"));
    const QString weekdays[] = {languageText(u"Sunday"),   languageText(u"Monday"),
                                languageText(u"Tuesday"),  languageText(u"Wednesday"),
                                languageText(u"Thursday"), languageText(u"Friday"),
                                languageText(u"Saturday")};
    for (size_t day = 0; day < m_weekdays.size(); ++day)
        m_weekdays[day]->setText(weekdays[day]);
    m_specifiedTime->setText(languageText(u"SpecifiedTime"));
    m_timeTo->setText(languageText(u"To"));
    m_specifiedDate->setText(languageText(u"SpecifiedDate"));
    m_dateTo->setText(languageText(u"To"));
    m_borderSetting->setTitle(languageText(u"BorderSetting"));
    m_border->setText(languageText(u"Border"));
    m_modes->button(kPurityMode)->setText(languageText(u"Purity"));
    m_modes->button(kMotleyMode)->setText(languageText(u"Motley"));
    m_modes->button(kCustomMode)->setText(languageText(u"Custom"));
    m_modes->button(kTricolorMode)->setText(languageText(u"Tricolor"));
    m_speedLabel->setText(languageText(u"Speed"));
    m_effectLabel->setText(languageText(u"Effects"));
    fillEffectList();
    // Every colour, whatever the screen offers, until the next program is bound.
    FillColourList(kAllColours);
}

void CProgramSettingsPanel::fillEffectList()
{
    m_effectList->clear();
    for (const EffectEntry& effect : borderEffects(theLanguageTable(), false))
        m_effectList->addItem(effect.text);
    ShowListPosition(m_effectList, m_form.effect);
}

void CProgramSettingsPanel::FillColourList(int colours)
{
    m_colourList->clear();
    for (const ColourEntry& colour : borderColours(theLanguageTable(), colours))
        m_colourList->AddColor(colour.text, QColor(colour.rgb));
    ShowListPosition(m_colourList, m_form.colorIndex);
}

void CProgramSettingsPanel::SetProgram(CProgram* program, int colorType)
{
    m_program = program;
    if (!program)
        return;
    const int colours = colourCount(colorType);
    m_form = formFromProgram(*program, colours);
    FillColourList(colours);
    showForm();
}

void CProgramSettingsPanel::SaveToProgram()
{
    if (m_program)
        storeForm(m_form, *m_program);
}

void CProgramSettingsPanel::showForm()
{
    m_fixedTime->setChecked(m_form.fixedLength);
    m_playLength->setText(QString::number(m_form.playLength));
    for (size_t day = 0; day < m_weekdays.size(); ++day)
        m_weekdays[day]->setChecked(m_form.weekdays[day]);
    m_specifiedTime->setChecked(m_form.timeWindow);
    {
        const QSignalBlocker blockStart(m_timeStart);
        const QSignalBlocker blockEnd(m_timeEnd);
        m_timeStart->setTime(timeOfDay(m_form.timeStart));
        m_timeEnd->setTime(timeOfDay(m_form.timeEnd));
    }
    m_specifiedDate->setChecked(m_form.dateWindow);
    showDates();
    enableScheduleControls();

    m_border->setChecked(m_form.border);
    ShowModeRadio(m_modes, m_form.mode);
    ShowListPosition(m_purityPicker, m_form.purityIndex);
    ShowListPosition(m_motleyPicker, m_form.motleyIndex);
    ShowListPosition(m_tricolorPicker, m_form.tricolorIndex);
    ShowListPosition(m_speedList, m_form.speed);
    ShowListPosition(m_effectList, m_form.effect);
    ShowListPosition(m_colourList, m_form.colorIndex);
    ShowCustomBorderPicture(m_customButton, m_program ? m_program->MagicBorder : QByteArray());
    enableBorderControls();
}

void CProgramSettingsPanel::showDates()
{
    const QSignalBlocker blockStart(m_dateStart);
    const QSignalBlocker blockEnd(m_dateEnd);
    m_dateStart->setDate(shownDate(m_form.dateStart));
    m_dateEnd->setDate(shownDate(m_form.dateEnd));
}

void CProgramSettingsPanel::enableScheduleControls()
{
    m_playLength->setEnabled(m_form.fixedLength);
    m_seconds->setEnabled(m_form.fixedLength);
    for (QWidget* control : {static_cast<QWidget*>(m_timeStart), static_cast<QWidget*>(m_timeTo),
                             static_cast<QWidget*>(m_timeEnd)})
        control->setEnabled(m_form.timeWindow);
    for (QWidget* control : {static_cast<QWidget*>(m_dateStart), static_cast<QWidget*>(m_dateTo),
                             static_cast<QWidget*>(m_dateEnd)})
        control->setEnabled(m_form.dateWindow);
}

void CProgramSettingsPanel::enableBorderControls()
{
    const BorderControlStates states = borderControlStates(m_form.border, m_form.mode);
    for (QAbstractButton* radio : m_modes->buttons())
        radio->setEnabled(states.modes);
    m_speedLabel->setEnabled(states.speed);
    m_speedList->setEnabled(states.speed);
    m_effectLabel->setEnabled(states.effect);
    m_effectList->setEnabled(states.effect);
    m_purityPicker->setEnabled(states.pickers.purityPicker);
    m_colourList->setEnabled(states.pickers.colourList);
    m_motleyPicker->setEnabled(states.pickers.motleyPicker);
    m_customButton->setEnabled(states.pickers.customButton);
    m_tricolorPicker->setEnabled(states.pickers.tricolorPicker);
}

void CProgramSettingsPanel::redraw()
{
    if (m_host)
        m_host->UpdateCanvas();
}

void CProgramSettingsPanel::OnBorderClicked(bool on)
{
    if (!m_program)
        return;
    m_form.border = on;
    // Before the redraw, so that the canvas shows where a cross-screen program's area went.
    setProgramBorder(*m_program, on);
    enableBorderControls();
    redraw();
    NotifyBorderChanged();
}

void CProgramSettingsPanel::OnModeClicked(int mode)
{
    if (!m_program)
        return;
    m_form.mode = m_program->TypeMagic = mode;
    keepBorderSizeInStep(*m_program);
    redraw();
    enableBorderControls();
    NotifyBorderChanged();
}

void CProgramSettingsPanel::OnPatternPicked(int mode, int index)
{
    if (!m_program)
        return;
    m_modes->button(mode)->setFocus();
    switch (mode) {
    case kPurityMode:
        m_form.purityIndex = m_program->IndexPurityMagic = index;
        break;
    case kMotleyMode:
        m_form.motleyIndex = m_program->IndexMotleyMagic = index;
        break;
    default:
        m_form.tricolorIndex = m_program->IndexTricolorMagic = index;
        break;
    }
    keepBorderSizeInStep(*m_program);
    redraw();
    NotifyBorderChanged();
}

void CProgramSettingsPanel::OnColourPicked(int index)
{
    if (!m_program)
        return;
    m_form.colorIndex = m_program->ColorPurityMagic = index;
    redraw();
    NotifyBorderChanged();
}

void CProgramSettingsPanel::OnCustomBorder()
{
    if (!m_program || !m_customEditor)
        return;
    const std::optional<QByteArray> drawn =
        m_customEditor(this, m_program->MagicBorder, &theLanguageTable());
    if (!drawn)
        return;
    m_program->MagicBorder = *drawn;
    ShowCustomBorderPicture(m_customButton, m_program->MagicBorder);
    keepBorderSizeInStep(*m_program);
    redraw();
    NotifyBorderChanged();
}

void CProgramSettingsPanel::NotifyBorderChanged()
{
    if (!m_host)
        return;
    const ItemIndex selection = m_host->selection();
    CProgram* selected = m_document.GetProgram(selection.screen, selection.program);
    if (!selected)
        return;
    if (fitAreasInsideBorder(*selected)) {
        redraw();
        if (QObject* canvas = m_host->canvasWindow())
            postMessage(canvas, WM_ITEM_CHANGED);
    }
    SaveToProgram();
}
