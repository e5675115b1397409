#pragma once

// The data polarity page: two test states, A and B, and the polarity the user picks.

#include "params/smart/wizard_pages/smart_polarity_page.h"

class CSmartDataPolarityPage : public SmartPolarityPage
{
public:
    explicit CSmartDataPolarityPage(SmartWizardAccess& wizard);

    SmartWizardStep step() const override { return SmartWizardStep::DataPolarity; }
    void OnNext() override;
    void OnPrev() override;

private:
    void sendState() override;
};
