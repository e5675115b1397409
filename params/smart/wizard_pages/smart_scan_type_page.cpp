#include "params/smart/wizard_pages/smart_scan_type_page.h"

#include "params/smart/smart_settings.h"

#include <QComboBox>

CSmartScanTypePage::CSmartScanTypePage(SmartWizardAccess& wizard)
    : SmartRowCountPage(wizard, new QComboBox,
                        {u"ConfirmScanMode", u"RowsLitAtOnce", u"ScanTypeTips"})
{
    m_list = findChild<QComboBox*>();
    for (int litRows : ScanTypeEntries())
        m_list->addItem(QString::number(litRows), litRows);
    m_list->setCurrentIndex(InitialScanTypeEntry(m_record));
}

void CSmartScanTypePage::OnNext()
{
    follow(
        CommitScanType(m_record, m_list->currentIndex() < 0 ? -1 : m_list->currentData().toInt()));
}

void CSmartScanTypePage::OnPrev()
{
    follow(ScanTypePrev());
}
