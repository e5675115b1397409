#pragma once

// The display-state pages: the controller shows one test state at a time, chosen by the radio
// buttons or stepped every 1500 ms while "AutoSwitching" is ticked; the user picks what the
// states showed.

#include "params/smart/wizard_pages/smart_wizard_page.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

class SmartDisplayStatePage : public SmartWizardPage
{
public:
    int state() const { return m_state; }
    bool autoSwitching() const;
    // The check box was clicked: the timer follows it.
    void OnAutoSwitchClicked();
    // One tick of the timer: the next state is shown and sent.
    void OnAutoSwitch();
    // A radio button was clicked.
    void OnStateClicked(int state);

    QCheckBox* autoSwitchCheck() const { return m_autoSwitch; }
    QRadioButton* stateRadio(int state) const { return m_radios[size_t(state)]; }

protected:
    SmartDisplayStatePage(SmartWizardAccess& wizard, int states);

    // The state after `state` when the timer ticks.
    virtual int nextState(int state) const = 0;
    virtual void sendState() = 0;
    // Shows `state` in the radio buttons.
    void showState(int state);
    void startAutoSwitch(bool on);
    void stopAutoSwitch();
    void OnTimer(int id) override;

    QGroupBox* m_group = nullptr;
    QCheckBox* m_autoSwitch = nullptr;
    std::array<QRadioButton*, 4> m_radios{};
    QLabel* m_listLabel = nullptr;
    int m_state = 0;
};
