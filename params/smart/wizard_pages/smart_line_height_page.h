#pragma once

// The line height page: how many pixel rows one group of data lines drives.

#include "params/smart/wizard_pages/smart_row_count_page.h"

class UnitStepEdit;

class CSmartLineHeightPage : public SmartRowCountPage
{
public:
    explicit CSmartLineHeightPage(SmartWizardAccess& wizard);

    SmartWizardStep step() const override { return SmartWizardStep::LineHeight; }
    void OnNext() override;
    void OnPrev() override;
    void OnRowsStep(bool up);

    UnitStepEdit* rowsEdit() const { return m_rows; }

private:
    UnitStepEdit* m_rows = nullptr;
};
