#pragma once

// CSmartBasicPage: the wizard's basic step for controller models that take Smart
// settings. It edits in the wizard's parameters the colour count (which also sets the colour type
// of the Smart settings), the unit board (one of the fixed custom sizes, `nUnitID` 800 + its
// position) and the screen size, in unit boards or in pixels. Every change ends in the size fit
// (fit_size.h); the size fields take digits only. Its Next goes to step 2. The cross page takes
// this page's unit size on a Smart model. When the controller's Smart settings give the screen
// another colour, the page says so.

#include "params/pages/fit_size.h"
#include "params/pages/size_fields.h"
#include "params/wizard/wizard_buttons.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class ParamWizardAccess;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class UnitStepEdit;
struct ScreenInfo;

// The Smart settings' colour type of a screen colour: 0 (one colour) -> 2, 1 -> 1, 2 -> 0;
// none for another colour.
std::optional<std::uint8_t> SmartColourType(int color);

class CSmartBasicPage : public QWidget
{
public:
    explicit CSmartBasicPage(ParamWizardAccess& wizard);
    ~CSmartBasicPage() override;

    // Shows the wizard's parameters: colour, unit size (a built-in board's number shows the first
    // size and becomes its number), the fitted size, and the size fields enabled on a normal
    // screen only (a cross-shaped screen takes its size from the cross page).
    void LoadParams();
    // Takes the selected unit size; false, changing nothing, when no entry is selected or it does
    // not read as a size.
    bool ParseUnitSize();
    // Fits the size to the model and the unit size and shows it.
    void UpdateSize();

    // The user's choices.
    void OnColour(int colour);
    void OnUnitSizeChosen();
    void OnUseBackground(bool use);
    // A size typed into a field (on leaving it, or Enter), or an arrow step of `steps` boards.
    void OnSizeTyped(UnitStepEdit* edit);
    void OnSizeStep(UnitStepEdit* edit, int steps);
    void OnNext();
    // The controller's Smart settings gave the screen their colour in place of `replaced`, the
    // colour chosen before: the page shows it, says so until a colour is chosen here again, and
    // fits the size to it.
    void OnControllerColour(int replaced);

    int unitWidth() const { return m_unitWidth; }
    int unitHeight() const { return m_unitHeight; }
    const FitSizeDisplay& shownSize() const { return m_shown; }

    QRadioButton* colourRadio(int colour) const { return m_colours[size_t(colour)]; }
    QComboBox* unitSizes() const { return m_unitSizes; }
    UnitStepEdit* acrossEdit() const { return m_across; }
    UnitStepEdit* downEdit() const { return m_down; }
    UnitStepEdit* widthEdit() const { return m_width; }
    UnitStepEdit* heightEdit() const { return m_height; }
    QLabel* boardsLabel() const { return m_boards; }
    QLabel* pointsLabel() const { return m_points; }
    QComboBox* memory() const { return m_memory; }
    QCheckBox* useBackground() const { return m_useBackground; }
    QLabel* colourNote() const { return m_colourNote; }
    const WizardButtons& buttons() const { return m_buttons; }

private:
    QWidget* buildColourGroup();
    QWidget* buildSizeGroup();
    void connectControls();
    void relabel();
    void checkColour(int colour);
    void showColourNote();
    SizeFields sizeFields() const;

    ParamWizardAccess& m_wizard;
    ScreenInfo& m_params;
    int m_unitWidth = 8;
    int m_unitHeight = 8;
    FitSizeDisplay m_shown;

    QGroupBox* m_colourGroup = nullptr;
    std::array<QRadioButton*, 3> m_colours{};
    QLabel* m_colourNote = nullptr;
    // The colour chosen before the controller's settings gave the screen theirs, and theirs.
    struct ReplacedColour
    {
        int chosen = 0;
        int controllers = 0;
    };
    std::optional<ReplacedColour> m_replacedColour;
    QGroupBox* m_basicGroup = nullptr;
    QGroupBox* m_sizeGroup = nullptr;
    QLabel* m_unitLabel = nullptr;
    QComboBox* m_unitSizes = nullptr;
    QLabel* m_memoryLabel = nullptr;
    QComboBox* m_memory = nullptr;
    QLabel* m_boardsCaption = nullptr;
    QLabel* m_pointsCaption = nullptr;
    QLabel* m_totalsLabel = nullptr; // heads the row of the boards and points in all
    QLabel* m_widthLabel = nullptr;
    QLabel* m_heightLabel = nullptr;
    UnitStepEdit* m_across = nullptr;
    UnitStepEdit* m_down = nullptr;
    UnitStepEdit* m_width = nullptr;
    UnitStepEdit* m_height = nullptr;
    QLabel* m_boards = nullptr;
    QLabel* m_points = nullptr;
    QCheckBox* m_useBackground = nullptr;
    WizardButtons m_buttons;
};
