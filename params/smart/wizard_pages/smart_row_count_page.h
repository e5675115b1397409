#pragma once

// The pages that ask for a count of lit rows: one field with its label and a hint, titled
// `titleKey`.

#include "params/smart/wizard_pages/smart_wizard_page.h"

class QGroupBox;
class QLabel;

class SmartRowCountPage : public SmartWizardPage
{
protected:
    SmartRowCountPage(SmartWizardAccess& wizard, QWidget* field, const char16_t* titleKey);

private:
    void relabel() override;

    const char16_t* m_titleKey;
    QGroupBox* m_group = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_tips = nullptr;
};
