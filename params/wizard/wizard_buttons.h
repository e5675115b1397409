#pragma once

// The row of Prev, Next and Finish buttons that the wizard's pages carry, each one the wizard's
// own handler. A page asks only for the buttons it has.

class ParamWizardAccess;
class QHBoxLayout;
class QPushButton;
class QWidget;

struct WizardButtons
{
    QHBoxLayout* row = nullptr;
    QPushButton* prev = nullptr; // null when the page has none
    QPushButton* next = nullptr;
    QPushButton* finish = nullptr;
};

enum WizardButton : unsigned { kPrevButton = 1, kNextButton = 2, kFinishButton = 4 };

// The buttons of `which` (WizardButton bits), right-aligned, as children of `page`.
WizardButtons makeWizardButtons(ParamWizardAccess& wizard, QWidget* page, unsigned which);
// Labels them again in the current language.
void relabelWizardButtons(const WizardButtons& buttons);
