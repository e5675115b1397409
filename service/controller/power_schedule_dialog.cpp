#include "service/controller/power_schedule_dialog.h"

#include "controls/colour_label.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"
#include "platform/local_time.h"
#include "protocol/packet_type.h"
#include "service/controller/brightness_form.h"
#include "service/field_widths.h"
#include "service/found_controllers.h"
#include "service/operation_status.h"
#include "service/sends/controller_sends.h"
#include "service/service_host.h"
#include "service/status_colours.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QTimeEdit* timePicker(const QTime& time, QWidget* parent)
{
    auto* picker = new QTimeEdit(time, parent);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    fitToWidestContent(*picker);
    return picker;
}

} // namespace

CPowerScheduleDialog::CPowerScheduleDialog(ServiceHost& host, ScreenInfo& screen, QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_screen(screen)
    , m_use(new QCheckBox(languageText(u"Use"), this))
    , m_setting(new QPushButton(languageText(u"Setting"), this))
    , m_cancel(new QPushButton(languageText(u"Cancel"), this))
    , m_status(new CColourLabel(this))
{
    setWindowTitle(languageText(u"TimeSwitch"));
    const PowerScheduleForm shown = switchFormOf(screen, QTime::currentTime());
    m_use->setChecked(shown.use);
    m_on = timePicker(shown.on, this);
    m_off = timePicker(shown.off, this);
    buildLayout();
    OnUseChanged();
    connect(m_use, &QCheckBox::toggled, this, [this] { OnUseChanged(); });
    connect(m_setting, &QPushButton::clicked, this, [this] { OnSetting(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    onMessage(WM_DEVICE_REPLY, &CPowerScheduleDialog::OnOperationReply);
    onMessage(WM_DEVICE_REPLY2, &CPowerScheduleDialog::OnOperationStatus);
}

CPowerScheduleDialog::~CPowerScheduleDialog()
{
    m_host.endOperationOwnedBy(this);
}

void CPowerScheduleDialog::buildLayout()
{
    auto* times = new QFormLayout;
    times->addRow(languageText(u"StartingUp"), m_on);
    times->addRow(languageText(u"ShuttingDown"), m_off);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_setting);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    // The window follows its contents: an answer that wraps to more lines makes it taller.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_use);
    layout->addLayout(times);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
}

PowerScheduleForm CPowerScheduleDialog::form() const
{
    return {m_use->isChecked(), m_on->time(), m_off->time()};
}

void CPowerScheduleDialog::OnUseChanged()
{
    m_on->setEnabled(m_use->isChecked());
    m_off->setEnabled(m_use->isChecked());
}

void CPowerScheduleDialog::OnSetting()
{
    const PowerScheduleForm shown = form();
    storeSwitchForm(shown, m_screen);
    if (!FoundControllerRefusal(m_host).isEmpty()) {
        accept();
        return;
    }
    const SendResult sent =
        SendSwitchSetting(m_host, this, secondsOfDay(shown.on), secondsOfDay(shown.off), shown.use);
    if (!sent.reasonKey.isEmpty())
        m_status->SetText(m_host.timePrefix() + languageText(sent.reasonKey), kStatusRed,
                          buttonFaceColour(this));
}

LRESULT CPowerScheduleDialog::OnOperationReply(WPARAM kind, LPARAM result)
{
    ShowOperationReply(m_host, *m_status, int(kind), int(result));
    return 0;
}

LRESULT CPowerScheduleDialog::OnOperationStatus(WPARAM kind, LPARAM result)
{
    ShowOperationStatus(m_host, *m_status, int(kind), int(result));
    return 0;
}
