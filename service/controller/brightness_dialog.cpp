#include "service/controller/brightness_dialog.h"

#include "controls/colour_label.h"
#include "controls/jump_slider.h"
#include "controls/user_prompts.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"
#include "protocol/command_packets.h"
#include "protocol/packet_type.h"
#include "service/operation_status.h"
#include "service/sends/controller_sends.h"
#include "service/service_host.h"
#include "service/status_colours.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QString percentText(int level)
{
    return QStringLiteral("%1%").arg(brightnessPercent(level));
}

CJumpSlider* newLevelSlider(QWidget* parent)
{
    auto* slider = new CJumpSlider(Qt::Horizontal, parent);
    slider->setRange(kLowestLevel, kHighestLevel);
    slider->setValue(kHighestLevel);
    return slider;
}

// The slider's level as the percentage in the label beside it.
QLabel* percentLabel(CJumpSlider* slider, QWidget* parent)
{
    auto* label = new QLabel(percentText(slider->value()), parent);
    QObject::connect(slider, &QSlider::valueChanged, label,
                     [label](int level) { label->setText(percentText(level)); });
    return label;
}

} // namespace

CBrightnessDialog::CBrightnessDialog(ServiceHost& host, ScreenInfo& screen, QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_screen(screen)
    , m_fixed(newLevelSlider(this))
    , m_setting(new QPushButton(languageText(u"Setting"), this))
    , m_cancel(new QPushButton(languageText(u"Cancel"), this))
    , m_status(new CColourLabel(this))
{
    setWindowTitle(languageText(u"LuminanceSetting"));
    m_modes = {new QRadioButton(languageText(u"Custom"), this),
               new QRadioButton(languageText(u"Automatic"), this),
               new QRadioButton(languageText(u"CustomTime"), this)};
    m_modes[kBrightnessModeSensor]->setToolTip(languageText(u"NeedSensor"));
    auto* modes = new QButtonGroup(this);
    for (int mode = 0; mode < int(m_modes.size()); ++mode)
        modes->addButton(m_modes[std::size_t(mode)], mode);
    m_fixedPercent = percentLabel(m_fixed, this);
    for (std::size_t row = 0; row < m_use.size(); ++row) {
        m_use[row] = new QCheckBox(languageText(u"Use"), this);
        m_start[row] = new QTimeEdit(this);
        m_start[row]->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        m_level[row] = newLevelSlider(this);
        m_levelPercent[row] = percentLabel(m_level[row], this);
        connect(m_use[row], &QCheckBox::toggled, this, [this] { EnableByMode(); });
    }
    buildLayout();
    connect(modes, &QButtonGroup::idClicked, this, [this] { OnModeChanged(); });
    connect(m_setting, &QPushButton::clicked, this, [this] { OnSetting(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    onMessage(WM_DEVICE_REPLY, &CBrightnessDialog::OnOperationReply);
    onMessage(WM_DEVICE_REPLY2, &CBrightnessDialog::OnOperationStatus);
    clearStatus();
    setForm(brightnessFormOf(screen));
}

CBrightnessDialog::~CBrightnessDialog()
{
    m_host.endOperationOwnedBy(this);
}

void CBrightnessDialog::buildLayout()
{
    auto* fixedBox = new QGroupBox(languageText(u"Custom"), this);
    auto* fixedRow = new QHBoxLayout(fixedBox);
    fixedRow->addWidget(m_fixed, 1);
    fixedRow->addWidget(m_fixedPercent);

    auto* timedBox = new QGroupBox(languageText(u"CustomTime"), this);
    auto* rows = new QGridLayout(timedBox);
    for (std::size_t row = 0; row < m_use.size(); ++row) {
        const int line = int(row);
        rows->addWidget(m_use[row], line, 0);
        rows->addWidget(m_start[row], line, 1);
        rows->addWidget(m_level[row], line, 2);
        rows->addWidget(m_levelPercent[row], line, 3);
    }
    rows->setColumnStretch(2, 1);

    auto* modeRow = new QHBoxLayout;
    for (QRadioButton* mode : m_modes)
        modeRow->addWidget(mode);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_setting);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    // The window follows its contents: an answer that wraps to more lines makes it taller.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(modeRow);
    layout->addWidget(fixedBox);
    layout->addWidget(timedBox);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
}

BrightnessForm CBrightnessDialog::form() const
{
    BrightnessForm form;
    form.mode = kBrightnessModeFixed;
    for (int mode = 0; mode < int(m_modes.size()); ++mode) {
        if (m_modes[std::size_t(mode)]->isChecked())
            form.mode = mode;
    }
    form.fixedLevel = m_fixed->value();
    for (std::size_t row = 0; row < form.rows.size(); ++row)
        form.rows[row] = {m_use[row]->isChecked(), m_level[row]->value(), m_start[row]->time()};
    return form;
}

void CBrightnessDialog::setForm(const BrightnessForm& form)
{
    m_modes[std::size_t(form.mode)]->setChecked(true);
    m_fixed->setValue(form.fixedLevel);
    for (std::size_t row = 0; row < form.rows.size(); ++row) {
        m_use[row]->setChecked(form.rows[row].use);
        m_level[row]->setValue(form.rows[row].level);
        m_start[row]->setTime(form.rows[row].start);
    }
    EnableByMode();
}

void CBrightnessDialog::OnModeChanged()
{
    clearStatus();
    EnableByMode();
}

void CBrightnessDialog::EnableByMode()
{
    const BrightnessForm shown = form();
    const bool timed = shown.mode == kBrightnessModeTimed;
    m_fixed->setEnabled(shown.mode == kBrightnessModeFixed);
    for (std::size_t row = 0; row < shown.rows.size(); ++row) {
        const bool rowOn = timed && shown.rows[row].use;
        m_use[row]->setEnabled(timed);
        m_start[row]->setEnabled(rowOn);
        m_level[row]->setEnabled(rowOn);
    }
}

void CBrightnessDialog::OnSetting()
{
    const BrightnessForm shown = form();
    storeBrightnessForm(shown, m_screen);
    if (!m_host.selectedScreen())
        return;
    if (!m_host.prompts().AskYesNo(this, languageKey(u"IsSendToCard"))) {
        SetTimer(kConfirmTimer, kConfirm_ms);
        m_status->SetText(languageText(u"SuccessfullyModified"), kStatusGreen,
                          buttonFaceColour(this));
        return;
    }
    const SendResult sent = SendBrightnessSetting(m_host, this, brightnessSettingOf(shown));
    if (!sent.reasonKey.isEmpty())
        m_status->SetText(m_host.timePrefix() + languageText(sent.reasonKey), kStatusRed,
                          buttonFaceColour(this));
}

void CBrightnessDialog::reject()
{
    storeBrightnessForm(form(), m_screen);
    QDialog::reject();
}

void CBrightnessDialog::OnTimer(int id)
{
    if (id != kConfirmTimer)
        return;
    clearStatus();
    KillTimer(kConfirmTimer);
}

void CBrightnessDialog::clearStatus()
{
    m_status->SetText(QString(), kStatusGreen, buttonFaceColour(this));
}

LRESULT CBrightnessDialog::OnOperationReply(WPARAM kind, LPARAM result)
{
    ShowOperationReply(m_host, *m_status, int(kind), int(result));
    return 0;
}

LRESULT CBrightnessDialog::OnOperationStatus(WPARAM kind, LPARAM result)
{
    ShowOperationStatus(m_host, *m_status, int(kind), int(result));
    return 0;
}
