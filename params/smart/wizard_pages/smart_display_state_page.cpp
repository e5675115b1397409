#include "params/smart/wizard_pages/smart_display_state_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

SmartDisplayStatePage::SmartDisplayStatePage(SmartWizardAccess& wizard, int states)
    : SmartWizardPage(wizard)
{
    m_group = new QGroupBox(this);
    m_autoSwitch = new QCheckBox(m_group);
    m_listLabel = new QLabel(m_group);
    for (int state = 0; state < states; ++state) {
        QRadioButton*& radio = m_radios[size_t(state)];
        radio = new QRadioButton(m_group);
        connect(radio, &QRadioButton::clicked, this, [this, state] { OnStateClicked(state); });
    }
    connect(m_autoSwitch, &QCheckBox::clicked, this, [this] { OnAutoSwitchClicked(); });
}

bool SmartDisplayStatePage::autoSwitching() const
{
    return hasTimer(kSmartAutoSwitchTimer);
}

void SmartDisplayStatePage::startAutoSwitch(bool on)
{
    if (on)
        SetTimer(kSmartAutoSwitchTimer, kSmartAutoSwitch_ms);
    else
        stopAutoSwitch();
}

void SmartDisplayStatePage::stopAutoSwitch()
{
    KillTimer(kSmartAutoSwitchTimer);
}

void SmartDisplayStatePage::OnAutoSwitchClicked()
{
    startAutoSwitch(m_autoSwitch->isChecked());
}

void SmartDisplayStatePage::OnTimer(int id)
{
    if (id == kSmartAutoSwitchTimer)
        OnAutoSwitch();
}

void SmartDisplayStatePage::OnAutoSwitch()
{
    showState(nextState(m_state));
    sendState();
}

void SmartDisplayStatePage::OnStateClicked(int state)
{
    m_state = state;
    sendState();
}

void SmartDisplayStatePage::showState(int state)
{
    m_state = state;
    if (QRadioButton* radio = m_radios[size_t(state)])
        radio->setChecked(true);
}
