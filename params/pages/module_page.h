#pragma once

// CModulePage: the wizard's first step, the controller model. The models come in two
// generations, each in a list of its own; the page shows the chosen model's picture and what it
// can do (largest screen and number of areas, its media), writes the model into the wizard's
// parameters and sets the wizard's tab titles, which decide the steps that follow.

#include <QString>
#include <QWidget>

#include "params/wizard/wizard_buttons.h"

class ParamWizardAccess;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTextEdit;
struct CardTypeEntry;
struct ScreenInfo;

// Models below this type are of the third generation.
constexpr int kFourthGenerationType = 20;

// The description of a model: largest screen in the first two colour modes, largest number of
// areas, largest width and height, the media, and for a third-generation model a last line with
// the notice that such controllers are no longer developed.
QString ModuleDescription(const CardTypeEntry& row);

class CModulePage : public QWidget
{
public:
    // The picture's size on the page.
    static constexpr int kPictureWidth = 263;
    static constexpr int kPictureHeight = 175;

    explicit CModulePage(ParamWizardAccess& wizard);

    // Shows the model of `cardType` (the first model when the table lacks it): its generation,
    // list entry, description and picture, and sets the wizard's tab titles.
    void Load(int cardType);

    // The user's choices: a generation's button, or a model in its list.
    void OnThirdGeneration();
    void OnFourthGeneration();

    QRadioButton* thirdRadio() const { return m_third; }
    QRadioButton* fourthRadio() const { return m_fourth; }
    QComboBox* thirdModels() const { return m_thirdModels; }
    QComboBox* fourthModels() const { return m_fourthModels; }
    QTextEdit* description() const { return m_description; }
    QLabel* picture() const { return m_picture; }
    const WizardButtons& buttons() const { return m_buttons; }

private:
    void relabel();
    void showPicture(const CardTypeEntry& row);
    void setDescription(const CardTypeEntry& row, bool thirdGeneration);
    // The model chosen in `models`; -1 when none or the table lacks its name.
    static int chosenType(const QComboBox* models);
    // The size fit of the basic page, or of the Smart basic page.
    void refitSizePage(bool smartBasic);

    ParamWizardAccess& m_wizard;
    ScreenInfo& m_params;
    QGroupBox* m_group = nullptr;
    QRadioButton* m_third = nullptr;
    QRadioButton* m_fourth = nullptr;
    QComboBox* m_thirdModels = nullptr;
    QComboBox* m_fourthModels = nullptr;
    QLabel* m_picture = nullptr;
    QTextEdit* m_description = nullptr;
    WizardButtons m_buttons;
};
