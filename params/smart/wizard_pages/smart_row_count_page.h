#pragma once

// The pages that ask for a count of lit rows: one field with its label and a hint, each page in
// words of its own.

#include "params/smart/wizard_pages/smart_wizard_page.h"

class QGroupBox;
class QLabel;

// The language keys of a page's title, of the field's label and of the hint.
struct SmartRowCountTexts
{
    const char16_t* titleKey = u"";
    const char16_t* labelKey = u"";
    const char16_t* tipsKey = u"";
};

class SmartRowCountPage : public SmartWizardPage
{
protected:
    SmartRowCountPage(SmartWizardAccess& wizard, QWidget* field, SmartRowCountTexts texts);

private:
    void relabel() override;

    SmartRowCountTexts m_texts;
    QGroupBox* m_group = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_tips = nullptr;
};
