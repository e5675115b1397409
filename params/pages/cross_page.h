#pragma once

// CCrossPage: the wizard's step for a cross-shaped screen. The user sizes the
// top, centre and bottom blocks in unit boards or in pixels; every change goes through the layout
// rules of cross_layout.h, which keep the blocks valid and within the controller model and write
// the screen's size and the three rectangles into the wizard's parameters. The page shows the
// corrected counts, each block's totals and a 230 x 230 picture of the layout.
//
// The counts live only in the page; the unit board's size is read from the wizard each time.

#include "params/pages/cross_layout.h"
#include "params/wizard/wizard_buttons.h"

#include <QWidget>

#include <array>

class ParamWizardAccess;
class QLabel;
class UnitStepEdit;
struct ScreenInfo;

class CCrossPage : public QWidget
{
public:
    explicit CCrossPage(ParamWizardAccess& wizard);

    // Takes the counts from the rectangles in the wizard's parameters and lays them out again.
    void LoadParams();
    // Lays the blocks out after a change of `section` (kCrossTopWidth ...) and shows them.
    void UpdateLayout(int section);

    // A number typed into the board or pixel edit of `section`, on leaving the edit.
    void OnBoardsTyped(int section);
    void OnPixelsTyped(int section);
    // An up-down arrow of `section`: `steps` +1 adds a board, -1 takes one away.
    void OnStep(int section, int steps);

    const CrossLayout& layout() const { return m_layout; }
    CrossUnit unit() const;

    // The edits of `section`, 1..6.
    UnitStepEdit* boardEdit(int section) const { return m_boards[size_t(section - 1)]; }
    UnitStepEdit* pixelEdit(int section) const { return m_pixels[size_t(section - 1)]; }
    // The totals of the top (0), centre (1) and bottom (2) blocks.
    QLabel* boardTotal(int block) const { return m_boardTotals[size_t(block)]; }
    QLabel* pointTotal(int block) const { return m_pointTotals[size_t(block)]; }
    QLabel* picture() const { return m_picture; }
    const WizardButtons& buttons() const { return m_buttons; }

private:
    QWidget* buildBlockGrid();
    void connectControls();
    void relabel();
    void showLayout();

    ParamWizardAccess& m_wizard;
    ScreenInfo& m_params;
    CrossLayout m_layout;

    std::array<UnitStepEdit*, 6> m_boards{};
    std::array<UnitStepEdit*, 6> m_pixels{};
    std::array<QLabel*, 3> m_blockNames{};
    std::array<QLabel*, 3> m_boardCaptions{};
    std::array<QLabel*, 3> m_pointCaptions{};
    std::array<QLabel*, 3> m_boardTotals{};
    std::array<QLabel*, 3> m_pointTotals{};
    QLabel* m_widthHeading = nullptr;
    QLabel* m_heightHeading = nullptr;
    // Boards and pixels of the width, then of the height.
    std::array<QLabel*, 4> m_columnHeadings{};
    QLabel* m_picture = nullptr;
    WizardButtons m_buttons;
};
