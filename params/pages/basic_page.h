#pragma once

// CBasicPage: the wizard's basic step for models without Smart settings. It edits in
// the wizard's parameters the colour count, the unit board (a built-in board from the bus files,
// one of four presets, or a custom size), the screen size, the data and OE polarities, the scan
// mode and the background flag. Every change ends in the size fit (fit_size.h), which keeps the
// size within the model's limits and a whole number of unit boards. The page also sends the
// parameters to the controller and hosts the automatic scan search's controls.

#include "params/pages/fit_size.h"
#include "params/wizard/wizard_buttons.h"
#include "platform/threads/window_message.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class CColourLabel;
class CMenuButton;
class ParamWizardAccess;
class CScanModePicker;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ScanSearch;
class UnitStepEdit;
struct ScreenInfo;
struct UnitBoardInfo;

class CBasicPage : public QWidget, public MessageWindow
{
public:
    explicit CBasicPage(ParamWizardAccess& wizard);
    ~CBasicPage() override;

    // Shows the wizard's parameters and fits the size.
    void Load();
    // Fits the size to the model and the unit board and shows it.
    void FitSize();

    // The user's choices. The built-in boards offered are those of the screen's colour: a colour
    // that the screen's built-in board lacks takes the first board of that colour, or a custom
    // size when there is none.
    void OnColour(int colour);
    void OnBuiltInBoard();
    void OnBuiltInBoardChosen();
    void OnPreset(int unitId);
    void OnCustomBoard();
    void OnCustomSizeChosen();
    void OnUseBackground(bool use);
    void OnScanModeButton();
    void OnPictureClicked();
    void OnSendScreenParams();
    // A size typed into an edit (on leaving it, or Enter), or a spin step of `steps` unit boards.
    void OnSizeTyped(UnitStepEdit* edit);
    void OnSizeStep(UnitStepEdit* edit, int steps);
    // The automatic search's check box is cleared and its controls hidden.
    void ClearAutoSearch();
    void OnAutoSearchToggled();
    // The scan mode the picker chose: shown on the scan-mode button.
    void ShowScanMode();
    // The automatic scan search the page's controls drive.
    ScanSearch& scanSearch() const { return *m_search; }

    int unitWidth() const { return m_unitWidth; }
    int unitHeight() const { return m_unitHeight; }
    const QString& picturePath() const { return m_picturePath; }
    const FitSizeDisplay& shownSize() const { return m_shown; }

    QRadioButton* colourRadio(int colour) const { return m_colours[size_t(colour)]; }
    QRadioButton* builtInRadio() const { return m_builtIn; }
    QRadioButton* customRadio() const { return m_custom; }
    QComboBox* builtInBoards() const { return m_builtInBoards; }
    QComboBox* customSizes() const { return m_customSizes; }
    QRadioButton* presetRadio(int index) const { return m_presets[size_t(index)]; }
    UnitStepEdit* widthEdit() const { return m_width; }
    UnitStepEdit* heightEdit() const { return m_height; }
    UnitStepEdit* acrossEdit() const { return m_across; }
    UnitStepEdit* downEdit() const { return m_down; }
    QLabel* boardsLabel() const { return m_boards; }
    QLabel* pointsLabel() const { return m_points; }
    QComboBox* dataPolarity() const { return m_dataPolarity; }
    QComboBox* oePolarity() const { return m_oePolarity; }
    CMenuButton* scanModeButton() const { return m_scanButton; }
    CScanModePicker* scanPicker() const { return m_picker; }
    QCheckBox* useBackground() const { return m_useBackground; }
    QPushButton* sendButton() const { return m_send; }
    QCheckBox* autoSearch() const { return m_autoSearch; }
    QPushButton* beginButton() const { return m_begin; }
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* prevScanButton() const { return m_prevScan; }
    QPushButton* nextScanButton() const { return m_nextScan; }
    QComboBox* searchInterval() const { return m_interval; }
    CColourLabel* statusLine() const { return m_status; }
    const WizardButtons& buttons() const { return m_buttons; }

protected:
    // A click on the unit board's picture.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildColourGroup();
    QWidget* buildUnitBoardGroup();
    QWidget* buildSizeGroup();
    QWidget* buildSignalRow();
    QWidget* buildSearchRow();
    void connectControls();
    void relabel();
    // Offers the built-in boards of `colour` and the board `keptId`; nothing is selected.
    void fillBuiltInBoards(int colour, int keptId);
    // The screen's unit board is a built-in one, not a custom size.
    bool usesBuiltInBoard() const;
    void showUnitBoard(const UnitBoardInfo& board);
    void setPicture(const QString& path);
    bool parseCustomSize();
    void checkPreset(int unitId);
    void setBoardChoice(bool builtIn);
    const UnitBoardInfo* findBoard(int id) const;
    void setSearchOffered(bool offered);
    // The search's buttons, scan mode and status line as the search left them.
    void showSearchState();
    LRESULT OnOperationReply(const WindowMessage& reply);

    ParamWizardAccess& m_wizard;
    ScreenInfo& m_params;
    int m_unitWidth = 8;
    int m_unitHeight = 8;
    QString m_picturePath;
    QImage m_pictureImage;
    FitSizeDisplay m_shown;

    QGroupBox* m_colourGroup = nullptr;
    std::array<QRadioButton*, 3> m_colours{};
    QGroupBox* m_unitGroup = nullptr;
    QRadioButton* m_builtIn = nullptr;
    QRadioButton* m_custom = nullptr;
    QComboBox* m_builtInBoards = nullptr;
    QComboBox* m_customSizes = nullptr;
    std::array<QRadioButton*, 4> m_presets{};
    QLabel* m_picture = nullptr;
    QGroupBox* m_sizeGroup = nullptr;
    QLabel* m_widthLabel = nullptr;
    QLabel* m_heightLabel = nullptr;
    UnitStepEdit* m_width = nullptr;
    UnitStepEdit* m_height = nullptr;
    UnitStepEdit* m_across = nullptr;
    UnitStepEdit* m_down = nullptr;
    QLabel* m_boardsCaption = nullptr;
    QLabel* m_pointsCaption = nullptr;
    QLabel* m_boards = nullptr;
    QLabel* m_points = nullptr;
    QLabel* m_dataPolarityLabel = nullptr;
    QComboBox* m_dataPolarity = nullptr;
    QLabel* m_oePolarityLabel = nullptr;
    QComboBox* m_oePolarity = nullptr;
    QLabel* m_scanLabel = nullptr;
    CMenuButton* m_scanButton = nullptr;
    CScanModePicker* m_picker = nullptr;
    QCheckBox* m_useBackground = nullptr;
    QPushButton* m_send = nullptr;
    QCheckBox* m_autoSearch = nullptr;
    QPushButton* m_begin = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_prevScan = nullptr;
    QPushButton* m_nextScan = nullptr;
    QComboBox* m_interval = nullptr;
    QLabel* m_seconds = nullptr;
    CColourLabel* m_status = nullptr;
    WizardButtons m_buttons;
    std::unique_ptr<ScanSearch> m_search;
};
