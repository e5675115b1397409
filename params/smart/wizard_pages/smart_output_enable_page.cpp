#include "params/smart/wizard_pages/smart_output_enable_page.h"

#include "params/smart/smart_settings.h"
#include "params/smart/wizard_pages/smart_wizard_access.h"

#include <QCheckBox>
#include <QComboBox>

CSmartOutputEnablePage::CSmartOutputEnablePage(SmartWizardAccess& wizard)
    // The module's states in the reverse order of the data polarity page.
    : SmartPolarityPage(wizard, OEPolarityEntries(), InitialOEPolarityEntry(wizard.record()),
                        u"OEPolaritySet", {u"B", u"A"})
{
    showState(kOEOpeningState);
    m_autoSwitch->setChecked(m_record.oeAutoSwitch != 0);
    sendState();
    startAutoSwitch(m_autoSwitch->isChecked());
    startLabelling();
}

void CSmartOutputEnablePage::sendState()
{
    send(OEStateCommand(m_state));
}

void CSmartOutputEnablePage::OnNext()
{
    stopAutoSwitch();
    follow(CommitOEPolarity(m_record, m_autoSwitch->isChecked(), m_picks->currentIndex()));
}

void CSmartOutputEnablePage::OnPrev()
{
    stopAutoSwitch();
    m_wizard.open(SmartWizardStep::DataPolarity);
}
