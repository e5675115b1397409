#include "service/controller/restart_time_dialog.h"

#include "controls/colour_label.h"
#include "model/settings/language_table.h"
#include "protocol/packet_type.h"
#include "service/device_operations.h"
#include "service/field_widths.h"
#include "service/operation_status.h"
#include "service/service_host.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr int kRestartHour = 3;

} // namespace

QDateTime DefaultRestartTime(const QDate& today)
{
    // Wall-clock fields: 03:00 exists on every day, even where the local clock skips it.
    return QDateTime(today, QTime(kRestartHour, 0, 0), Qt::UTC);
}

CRestartTimeDialog::CRestartTimeDialog(ServiceHost& host, QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_stcStatus(new CColourLabel(this))
    , m_dtpTime(new QTimeEdit(this))
    , m_enable(new QCheckBox(this))
    , m_setting(new QPushButton(languageText(u"Setting"), this))
{
    setWindowTitle(languageText(u"TimedRestart"));
    const QDateTime offered = DefaultRestartTime(QDate::currentDate());
    m_date = offered.date();
    m_dtpTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_dtpTime->setTime(offered.time());
    fitToWidestContent(*m_dtpTime);
    m_enable->setChecked(true);
    m_dtpTime->setEnabled(true);

    auto* row = new QHBoxLayout;
    row->addWidget(m_enable);
    row->addWidget(m_dtpTime);
    row->addWidget(m_setting);
    auto* column = new QVBoxLayout(this);
    // The window follows its contents: an answer that wraps to more lines makes it taller.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(row);
    column->addWidget(m_stcStatus);

    connect(m_enable, &QCheckBox::toggled, this, [this] { OnEnableChanged(); });
    connect(m_setting, &QPushButton::clicked, this, [this] { OnOK(); });
    onMessage(WM_DEVICE_REPLY, [this](const WindowMessage& message) {
        ShowSettingReply(m_host, *m_stcStatus, int(message.wParam), int(message.lParam), false);
        return LRESULT(0);
    });
    onMessage(WM_DEVICE_REPLY2, [this](const WindowMessage& message) {
        ShowSettingReply(m_host, *m_stcStatus, int(message.wParam), int(message.lParam), true);
        return LRESULT(0);
    });
}

CRestartTimeDialog::~CRestartTimeDialog()
{
    // A reply to a closed dialog is dropped: the operation must not wait for its time-out.
    m_host.endOperationOwnedBy(this);
}

void CRestartTimeDialog::OnEnableChanged()
{
    m_dtpTime->setEnabled(m_enable->isChecked());
}

void CRestartTimeDialog::OnOK()
{
    // The controller counts its own wall clock: the fields go as picked, whatever the local
    // clock does on that day.
    m_host.setRestartTime(QDateTime(m_date, m_dtpTime->time(), Qt::UTC), m_enable->isChecked());
    // A serial screen without a found controller is skipped without a message box.
    m_host.sendFile(deviceop::kTimedRestart, {}, this, true);
}
