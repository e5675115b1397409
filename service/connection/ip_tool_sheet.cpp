#include "service/connection/ip_tool_sheet.h"

#include "controls/buttons/ok_cancel_buttons.h"
#include "model/settings/language_table.h"
#include "service/connection/ip_tool_adapter_page.h"
#include "service/connection/ip_tool_card_page.h"
#include "service/service_host.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

CIpToolSheet::CIpToolSheet(ServiceHost& host, bool withCardPage, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
    , m_tabs(new QTabWidget(this))
{
    setWindowTitle(languageText(u"mIPManagmentTools"));
    if (withCardPage) {
        m_cards = new CIpToolCardPage(host, this);
        m_tabs->addTab(m_cards, m_cards->windowTitle());
    }
    m_adapter = new CIpToolAdapterPage(host, this);
    m_tabs->addTab(m_adapter, m_adapter->windowTitle());
    m_tabs->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(createOkCancelButtons(this));
}

CIpToolSheet::~CIpToolSheet()
{
    m_host.endOperationOwnedBy(this);
}

void CIpToolSheet::accept()
{
    if (m_cards) {
        m_cards->ApplyAssociations();
        if (m_cards->resetBox()->isChecked())
            m_cards->OnSetting();
    }
    QDialog::accept();
}
