#include "service/controller/clock_dialog.h"

#include "controls/colour_label.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "protocol/packet_type.h"
#include "service/controller/power_schedule_form.h"
#include "service/field_widths.h"
#include "service/found_controllers.h"
#include "service/operation_status.h"
#include "service/sends/controller_sends.h"
#include "service/service_host.h"
#include "service/status_colours.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

CClockDialog::CClockDialog(ServiceHost& host, QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_systemTime(new QCheckBox(languageText(u"SystemTime"), this))
    , m_setting(new QPushButton(languageText(u"Setting"), this))
    , m_cancel(new QPushButton(languageText(u"Cancel"), this))
    , m_status(new CColourLabel(this))
{
    setWindowTitle(languageText(u"mTimeSetting"));
    const QDateTime now = QDateTime::currentDateTime();
    m_time = new QTimeEdit(now.time(), this);
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_date = new QDateEdit(now.date(), this);
    m_date->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    // The controller counts its clock in 32 bits of seconds from 1970.
    m_date->setDateRange(QDate(1970, 1, 1), QDate(2106, 2, 6));
    fitToWidestContent(*m_date);
    fitToWidestContent(*m_time);
    m_systemTime->setChecked(true);
    buildLayout();
    OnSystemTime();
    connect(m_systemTime, &QCheckBox::toggled, this, [this] { OnSystemTime(); });
    connect(m_setting, &QPushButton::clicked, this, [this] { OnSetting(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    onMessage(WM_DEVICE_REPLY, &CClockDialog::OnOperationReply);
    onMessage(WM_DEVICE_REPLY2, &CClockDialog::OnOperationStatus);
}

CClockDialog::~CClockDialog()
{
    m_host.endOperationOwnedBy(this);
}

void CClockDialog::buildLayout()
{
    auto* pickers = new QHBoxLayout;
    pickers->addWidget(m_date);
    pickers->addWidget(m_time);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_setting);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    // The window follows its contents: an answer that wraps to more lines makes it taller.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_systemTime);
    layout->addLayout(pickers);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
}

ClockForm CClockDialog::form() const
{
    return {m_systemTime->isChecked(), m_date->date(), m_time->time()};
}

void CClockDialog::OnSystemTime()
{
    m_date->setEnabled(!m_systemTime->isChecked());
    m_time->setEnabled(!m_systemTime->isChecked());
}

void CClockDialog::OnSetting()
{
    if (!FoundControllerRefusal(m_host).isEmpty()) {
        accept();
        return;
    }
    const QDateTime time = clockTimeToSend(form(), QDateTime::currentDateTime());
    const SendResult sent = SendTimeSetting(m_host, this, time);
    if (!sent.reasonKey.isEmpty())
        m_status->SetText(m_host.timePrefix() + languageText(sent.reasonKey), kStatusRed,
                          buttonFaceColour(this));
}

LRESULT CClockDialog::OnOperationReply(WPARAM kind, LPARAM result)
{
    ShowOperationReply(m_host, *m_status, int(kind), int(result));
    return 0;
}

LRESULT CClockDialog::OnOperationStatus(WPARAM kind, LPARAM result)
{
    ShowOperationStatus(m_host, *m_status, int(kind), int(result));
    return 0;
}
