#pragma once

// SmartSettingsControls: the controls of the Smart settings page (smart_settings_page.h), built as
// the page's children in its tab order, laid out in its grid, and labelled with the texts that
// follow the language table alone. The page fills them from the record and reacts to them.

#include <array>
#include <vector>

class CColourLabel;
class CMenuButton;
class CSmartFilePicker;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

struct SmartSettingsControls
{
    // Creates the controls as children of `page`, in the order the focus goes through them.
    void build(QWidget* page);
    // Lays them out on `page`, the wizard's row of buttons at the bottom.
    void layOut(QWidget* page, QHBoxLayout* wizardButtonRow);
    // The texts of the labels, buttons and lists in the current language.
    void relabel();

    std::vector<QLabel*> labels;
    QComboBox* clockList = nullptr;
    QComboBox* dataPolarityList = nullptr;
    QComboBox* oePolarityList = nullptr;
    QComboBox* deviceList = nullptr;
    QComboBox* colourTypeList = nullptr;
    QComboBox* lineCyclesList = nullptr;
    QCheckBox* use138Check = nullptr;
    QCheckBox* defaultEntryCheck = nullptr;
    QLineEdit* deviceNameEdit = nullptr;
    std::array<CColourLabel*, 4> swatches{};
    CSmartFilePicker* settingsTree = nullptr;
    CMenuButton* settingsButton = nullptr;
    QLabel* colourTypeText = nullptr;
    QLabel* scanLabel = nullptr;
    QLabel* refreshRateLabel = nullptr;
    QPushButton* wizardButton = nullptr;
    QPushButton* sendButton = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* renameButton = nullptr;
    CColourLabel* statusLine = nullptr;
    QLabel* tip = nullptr;
};
