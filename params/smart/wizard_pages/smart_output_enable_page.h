#pragma once

#include "params/smart/wizard_pages/smart_polarity_page.h"

// The OE polarity page: two test states, read B then A, and the polarity the user picks.
class CSmartOutputEnablePage : public SmartPolarityPage
{
public:
    explicit CSmartOutputEnablePage(SmartWizardAccess& wizard);

    SmartWizardStep step() const override { return SmartWizardStep::OESeting; }
    void OnNext() override;
    void OnPrev() override;

private:
    void sendState() override;
};
