#pragma once

// CProgramSettingsPanel: the program parameter panel, which the property pane shows while a program
// is selected. It edits the bound program's play length, its weekdays, time and date windows and
// its magic border (mode, pattern, colour, speed, effect, and the custom pattern through the
// custom border editor). Schedule edits go into the program at once; border edits also redraw
// the canvas and fit the program's areas inside the border (NotifyBorderChanged). The speed and
// effect lists are written when the panel is stored (SaveToProgram), which binding the same
// program again does first.
//
// The panel holds the values its controls show in a ProgramForm (program_panel_form.h), where the
// rules live; the widgets only show it. It points to the bound program, which belongs to the
// document; the pane unbinds it before another kind of object is shown, as the program may be
// deleted next. The document and the host (the program view) outlive the panel.

#include "controls/borders/border_choosers.h"
#include "controls/borders/custom_border_dialog.h"
#include "controls/property_panels.h"
#include "editor/program/program_panel_form.h"

#include <array>

class CColourComboBox;
class CProjectDocument;
class ProgramPanelHost;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QToolButton;

class CProgramSettingsPanel : public ProgramPanel
{
public:
    // Without `host` the border edits reach no canvas and NotifyBorderChanged does nothing.
    CProgramSettingsPanel(CProjectDocument& document, ProgramPanelHost* host,
                          QWidget* parent = nullptr);

    void SetProgram(CProgram* program, int colorType) override;
    void SaveToProgram() override;
    void UpdateLanguageTexts() override;

    // Keeps the areas of the selected program inside the border, tells the canvas when one of
    // them changed, and stores the panel.
    void NotifyBorderChanged();

    // The custom border editor the custom pattern button opens (RunCustomBorderEditor until
    // another is given).
    void setCustomBorderEditor(CustomBorderEditor editor) { m_customEditor = std::move(editor); }

    CProgram* program() const { return m_program; }
    const ProgramForm& form() const { return m_form; }

private:
    QGroupBox* createPlayMode();
    QGroupBox* createPlayTime();
    QGroupBox* createBorderSetting();
    void connectScheduleEdits();
    void connectBorderEdits();
    void FillColourList(int colours);
    void fillEffectList();
    void showForm();
    void showDates();
    void enableScheduleControls();
    void enableBorderControls();
    void redraw();

    void OnBorderClicked(bool on);
    void OnModeClicked(int mode);
    void OnPatternPicked(int mode, int index);
    void OnColourPicked(int index);
    void OnCustomBorder();

    CProjectDocument& m_document;
    ProgramPanelHost* m_host;
    CProgram* m_program = nullptr;
    ProgramForm m_form;
    CustomBorderEditor m_customEditor = &RunCustomBorderEditor;

    QGroupBox* m_playMode = nullptr;
    QCheckBox* m_fixedTime = nullptr;
    QLineEdit* m_playLength = nullptr;
    QLabel* m_seconds = nullptr;
    QGroupBox* m_playTime = nullptr;
    std::array<QCheckBox*, 7> m_weekdays{}; // Sunday first
    QCheckBox* m_specifiedTime = nullptr;
    QTimeEdit* m_timeStart = nullptr;
    QLabel* m_timeTo = nullptr;
    QTimeEdit* m_timeEnd = nullptr;
    QCheckBox* m_specifiedDate = nullptr;
    QDateEdit* m_dateStart = nullptr;
    QLabel* m_dateTo = nullptr;
    QDateEdit* m_dateEnd = nullptr;
    QGroupBox* m_borderSetting = nullptr;
    QCheckBox* m_border = nullptr;
    QButtonGroup* m_modes = nullptr;
    QComboBox* m_purityPicker = nullptr;
    CColourComboBox* m_colourList = nullptr;
    QComboBox* m_motleyPicker = nullptr;
    QToolButton* m_customButton = nullptr;
    QComboBox* m_tricolorPicker = nullptr;
    QLabel* m_speedLabel = nullptr;
    QComboBox* m_speedList = nullptr;
    QLabel* m_effectLabel = nullptr;
    QComboBox* m_effectList = nullptr;
};
