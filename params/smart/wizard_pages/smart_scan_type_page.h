#pragma once

// The scan type page: how many rows are lit at once; its Next opens the tracing dialog.

#include "params/smart/wizard_pages/smart_row_count_page.h"

class QComboBox;

class CSmartScanTypePage : public SmartRowCountPage
{
public:
    explicit CSmartScanTypePage(SmartWizardAccess& wizard);

    SmartWizardStep step() const override { return SmartWizardStep::ScanType; }
    void OnNext() override;
    void OnPrev() override;

    QComboBox* litRowsList() const { return m_list; }

private:
    QComboBox* m_list = nullptr;
};
