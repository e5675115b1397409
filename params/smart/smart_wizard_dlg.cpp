#include "params/smart/smart_wizard_dlg.h"

#include "params/params_host.h"
#include "params/smart/smart_settings.h"
#include "params/smart/tracing_point_dialog.h"
#include "params/smart/wizard_pages/smart_basic_information_page.h"
#include "params/smart/wizard_pages/smart_colour_page.h"
#include "params/smart/wizard_pages/smart_data_polarity_page.h"
#include "params/smart/wizard_pages/smart_line_height_page.h"
#include "params/smart/wizard_pages/smart_output_enable_page.h"
#include "params/smart/wizard_pages/smart_scan_type_page.h"
#include "protocol/packet_type.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The tracing dialog, run modally over the wizard.
CSmartWizardDlg::TracingEnd runTracingDialog(CSmartWizardDlg& wizard)
{
    CTracingPointDialog dialog(wizard.host(), wizard.record(), &wizard);
    dialog.exec();
    return dialog.wentBack() ? CSmartWizardDlg::TracingEnd::Prev
                             : CSmartWizardDlg::TracingEnd::Closed;
}

} // namespace

CSmartWizardDlg::CSmartWizardDlg(ParamsHost& host, CSmartSettings& record, QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_record(record)
    , m_pages(new QStackedWidget(this))
    , m_runTracing(runTracingDialog)
{
    (new QVBoxLayout(this))->addWidget(m_pages);
    // The controller's answers to live commands are not waited for.
    onMessage(WM_DEVICE_REPLY2, [](const WindowMessage&) -> LRESULT { return 0; });
    open(SmartWizardStep::BasicInformation);
}

CSmartWizardDlg::~CSmartWizardDlg()
{
    leaveLiveMode();
}

void CSmartWizardDlg::send(const QByteArray& batch)
{
    if (!batch.isEmpty() && SmartDeviceChosen(m_record))
        m_host.SendSmartParameter(this, m_record, batch);
}

void CSmartWizardDlg::open(SmartWizardStep step)
{
    // The page that asked is still in its handler: it goes when control returns to the loop.
    if (m_page) {
        m_page->hide();
        m_pages->removeWidget(m_page);
        m_page->deleteLater();
        m_page = nullptr;
    }
    switch (step) {
    case SmartWizardStep::BasicInformation:
        ++m_basicPagesOpened;
        m_page = new CSmartBasicInformationPage(*this);
        break;
    case SmartWizardStep::DataPolarity:
        m_page = new CSmartDataPolarityPage(*this);
        break;
    case SmartWizardStep::OutputEnable:
        m_page = new CSmartOutputEnablePage(*this);
        break;
    case SmartWizardStep::Colour:
        m_page = new CSmartColourPage(*this);
        break;
    case SmartWizardStep::LineHeight:
        m_page = new CSmartLineHeightPage(*this);
        break;
    case SmartWizardStep::ScanType:
        m_page = new CSmartScanTypePage(*this);
        break;
    case SmartWizardStep::Tracing:
        runTracing();
        return;
    }
    m_pages->addWidget(m_page);
    m_pages->setCurrentWidget(m_page);
}

void CSmartWizardDlg::runTracing()
{
    if (m_runTracing(*this) == TracingEnd::Prev)
        open(SmartWizardStep::ScanType);
    else
        done(QDialog::Accepted);
}

void CSmartWizardDlg::done(int result)
{
    leaveLiveMode();
    QDialog::done(result);
}

void CSmartWizardDlg::leaveLiveMode()
{
    if (m_left)
        return;
    m_left = true;
    for (int opened = 0; opened < m_basicPagesOpened; ++opened) {
        send(SmartLeavingCommands());
        m_host.SendSmartExit(this, m_record);
    }
}
