#pragma once

// The first page: the setting's name and the module's width.

#include "params/smart/wizard_pages/smart_wizard_page.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class UnitStepEdit;

class CSmartBasicInformationPage : public SmartWizardPage
{
public:
    explicit CSmartBasicInformationPage(SmartWizardAccess& wizard);

    SmartWizardStep step() const override { return SmartWizardStep::BasicInformation; }
    void OnNext() override;
    // The width's arrows and the width left after typing.
    void OnWidthStep(bool up);
    void OnWidthTyped();

    QLineEdit* nameEdit() const { return m_name; }
    UnitStepEdit* widthEdit() const { return m_width; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void relabel() override;

    QGroupBox* m_nameGroup = nullptr;
    QGroupBox* m_sizeGroup = nullptr;
    QLabel* m_widthLabel = nullptr;
    QLabel* m_tips = nullptr;
    QLineEdit* m_name = nullptr;
    UnitStepEdit* m_width = nullptr;
    QPushButton* m_cancel = nullptr;
};
