#pragma once

// The colour channel page: up to four states, a colour list each.

#include "params/smart/wizard_pages/smart_display_state_page.h"

#include <array>

class CSmartColorComboBox;

class CSmartColourPage : public SmartDisplayStatePage
{
public:
    explicit CSmartColourPage(SmartWizardAccess& wizard);

    SmartWizardStep step() const override { return SmartWizardStep::Colour; }
    void OnNext() override;
    void OnPrev() override;

    CSmartColorComboBox* colourList(int state) const { return m_lists[size_t(state)]; }

private:
    int nextState(int state) const override;
    void sendState() override;
    void relabel() override;

    std::array<CSmartColorComboBox*, 4> m_lists{};
};
