#include "service/connection/wifi_page.h"

#include "comm/comm_library.h"
#include "controls/colour_label.h"
#include "model/settings/language_table.h"
#include "service/service_host.h"
#include "service/status_colours.h"

#include <QPushButton>
#include <QVBoxLayout>

CWifiPage::CWifiPage(ServiceHost& host, QWidget* parent)
    : QWidget(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_detect(new QPushButton(languageText(u"Detecting"), this))
    , m_status(new CColourLabel(this))
{
    setWindowTitle(QStringLiteral("WIFI"));
    m_status->SetText(QString(), kStatusGreen, kStatusWhite);
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_detect, 0, Qt::AlignLeft);
    page->addWidget(m_status);
    page->addStretch();
    connect(m_detect, &QPushButton::clicked, this, [this] { OnDetect(); });
    onMessage(WM_PAGE_SEARCH_EVENT, &CWifiPage::OnDetectSuccess);
}

CWifiPage::~CWifiPage()
{
    m_host.forgetWaitingWindow(this);
}

void CWifiPage::OnDetect()
{
    SetTimer(kDetectionTimer, m_host.timings().wifiDetection_ms);
    m_host.setWaitingWindow(this);
    m_status->SetText(m_host.timePrefix() + languageText(u"Detecting"), kStatusRed, kStatusWhite);
    m_host.comm().searchWifi();
}

LRESULT CWifiPage::OnDetectSuccess(WPARAM, LPARAM)
{
    KillTimer(kDetectionTimer);
    m_status->SetText(m_host.timePrefix() + languageText(u"DetectSuccess"), kStatusGreen,
                      kStatusWhite);
    return 0;
}

void CWifiPage::OnTimer(int)
{
    KillTimer(kDetectionTimer);
    m_status->SetText(m_host.timePrefix() + languageText(u"DetectFail"), kStatusRed, kStatusWhite);
}
