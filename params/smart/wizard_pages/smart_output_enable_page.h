#pragma once

// The OE polarity page: two test states, read B then A, and the polarity the user picks.

#include "params/smart/wizard_pages/smart_polarity_page.h"

class CSmartOutputEnablePage : public SmartPolarityPage
{
public:
    explicit CSmartOutputEnablePage(SmartWizardAccess& wizard);

    SmartWizardStep step() const override { return SmartWizardStep::OutputEnable; }
    void OnNext() override;
    void OnPrev() override;

private:
    void sendState() override;
};
