#include "params/smart/wizard_pages/smart_data_polarity_page.h"

#include "params/smart/smart_settings.h"
#include "params/smart/wizard_pages/smart_wizard_access.h"

#include <QCheckBox>
#include <QComboBox>

CSmartDataPolarityPage::CSmartDataPolarityPage(SmartWizardAccess& wizard)
    : SmartPolarityPage(wizard, DataPolarityEntries(), InitialDataPolarityEntry(wizard.record()),
                        u"DataPolaritySet", {u"A", u"B"})
{
    showState(0);
    m_autoSwitch->setChecked(m_record.dataPolarityAutoSwitch != 0);
    startAutoSwitch(m_autoSwitch->isChecked());
    send(DataPolarityOpeningCommands(m_state));
    startLabelling();
}

void CSmartDataPolarityPage::sendState()
{
    send(DataPolarityStateCommand(m_state));
}

void CSmartDataPolarityPage::OnNext()
{
    stopAutoSwitch();
    follow(CommitDataPolarity(m_record, m_autoSwitch->isChecked(), m_picks->currentIndex()));
}

void CSmartDataPolarityPage::OnPrev()
{
    stopAutoSwitch();
    m_wizard.open(SmartWizardStep::BasicInformation);
}
