#pragma once

// CSmartSettingsPage: the parameter wizard's step for Smart controllers. It shows the Smart
// settings record (clock, colour type and channel order, polarities, 138 decoder, scan, line cycles
// and the refresh rate they give), lets the user pick the controller to talk to and rename it, pick
// a stored settings file, import, export and delete settings files, start the Smart module wizard
// (smart_wizard_dlg.h), and send the chosen settings file, patched with the page's values, to
// the controller.
//
// While the page exists the main frame's polling stops: the page owns the network. Its window is
// the record's pageWindow, where the controller's parameter block (the query's code in lParam), an
// imported file and the tracing dialog's result (kind 17 or 25 in wParam) arrive as
// WM_DEVICE_DATA with the block as payload; the controller acknowledges a piece of a send and a
// rename with the reply of its family (WM_DEVICE_REPLY or WM_DEVICE_REPLY2, the code in wParam).
//
// Smart-setting, rename and send stay disabled from opening, and after every change of
// controller, until a block was applied while a controller is chosen; Send also needs a setting
// in use with more than a header to send. The setting in use (a stored file, or the block of the
// Smart wizard that the user did not save) stays chosen when the page opens again, and a block
// whose key names nothing the page can send leaves it chosen.
//
// The controls and their layout are smart_settings_controls.h; what the page shows of the record
// and what Send sends, without the window, is smart_settings_page_rules.h.

#include "params/smart/smart_settings_controls.h"
#include "params/wizard/wizard_buttons.h"
#include "platform/threads/window_message.h"

#include <QWidget>

class CColourLabel;
class CSmartFilePicker;
class CSmartFileList;
class CMenuButton;
class ParamWizardAccess;
class CSmartSettings;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
struct ScreenInfo;

class CSmartSettingsPage : public QWidget, public MessageWindow
{
public:
    // The timers of the rename and the send, and how long each waits for the controller.
    static constexpr int kRenameTimer = 5000;
    static constexpr int kSendTimer = 1234;
    static constexpr int kRenameWait_ms = 5000;
    static constexpr int kSendWait_ms = 20000;

    CSmartSettingsPage(ParamWizardAccess& wizard, CSmartSettings& record, CSmartFileList& files);
    ~CSmartSettingsPage() override;

    // The wizard has its parameters: the page opens (stops polling, fills its lists, asks the
    // chosen controller for its settings).
    void Open();

    // Shows the channels of `packed` (two bits each) in the swatches the colour type needs.
    void ShowColorChannels(int packed);
    // Reads a parameter block into the record and the controls; nothing under 48 bytes.
    void ApplyParameterBlock(const QByteArray& block, bool refillTree = false);

    // The user's actions.
    void OnStartWizard();
    void OnDeviceChanged(int entry);
    void OnRenameDevice();
    void OnImportParam();
    void OnExportParam();
    void OnDeleteSettings();
    void OnSendScreenParams();
    void OnShowSettingsTree();
    void OnSettingsChosen(int key);
    void OnClockChanged(int entry);
    void OnLineCyclesChanged(int entry);
    void OnUse138Changed();
    void OnDataPolarityChanged(int entry);
    void OnOEPolarityChanged(int entry);
    void OnColorTypeChanged(int entry);
    void OnDefaultEntryChanged();
    // The controller's answers: kind 17/25 a block, 16/24 a piece of a send taken, 7/22 renamed.
    void OnParamReply(int kind, const QByteArray& data);
    void OnRefusal(const WindowMessage& reply);
    // How long the rename and the send wait; tests shorten them.
    void setWaits(int rename_ms, int send_ms);

    int selectedKey() const { return m_selectedKey; }
    int pendingBlocks() const { return m_pendingBlocks; }
    QComboBox* deviceList() const { return m_ui.deviceList; }
    QComboBox* clockList() const { return m_ui.clockList; }
    QComboBox* dataPolarityList() const { return m_ui.dataPolarityList; }
    QComboBox* oePolarityList() const { return m_ui.oePolarityList; }
    QComboBox* colourTypeList() const { return m_ui.colourTypeList; }
    QComboBox* lineCyclesList() const { return m_ui.lineCyclesList; }
    QCheckBox* use138Check() const { return m_ui.use138Check; }
    QCheckBox* defaultEntryCheck() const { return m_ui.defaultEntryCheck; }
    QLineEdit* deviceNameEdit() const { return m_ui.deviceNameEdit; }
    CColourLabel* swatch(int index) const { return m_ui.swatches[size_t(index)]; }
    CMenuButton* settingsButton() const { return m_ui.settingsButton; }
    CSmartFilePicker* settingsTree() const { return m_ui.settingsTree; }
    QLabel* scanLabel() const { return m_ui.scanLabel; }
    QLabel* refreshRateLabel() const { return m_ui.refreshRateLabel; }
    CColourLabel* statusLine() const { return m_ui.statusLine; }
    QPushButton* wizardButton() const { return m_ui.wizardButton; }
    QPushButton* sendButton() const { return m_ui.sendButton; }
    QPushButton* renameButton() const { return m_ui.renameButton; }
    QPushButton* deleteButton() const { return m_ui.deleteButton; }
    QPushButton* exportButton() const { return m_ui.exportButton; }
    const WizardButtons& buttons() const { return m_buttons; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void OnTimer(int id) override;

private:
    void connectControls();
    void relabel();
    void fillDeviceList();
    void FillSettingsTree();
    // Shows the name of the setting `key` names; "Unselected" and false when it names none.
    bool ShowSettingsName(int key);
    // Makes `key` (0 none) the setting in use: its name, the record's key and file, and the
    // buttons that need one (delete, export). Send is left to the caller.
    void selectSettings(int key);
    // The settings the page can offer under `key`: a stored file, or the wizard's block that no
    // file holds (the record's unsavedBlock).
    bool offersSettings(int key) const;
    bool holdsUnsavedBlock(int key) const;
    // The payload of the setting in use; empty when none.
    QByteArray selectedPayload() const;
    // A controller is chosen and the setting in use has more than a header to send.
    bool canSend() const;
    void ShowDeviceName(const QString& identifier);
    void ShowRefreshRate();
    void showRecord();
    void askController();
    // Smart-setting, rename and send wait for the controller's answer.
    void disableControllerButtons();
    bool controllerChosen() const;
    void showStatus(const QString& key, bool success);
    LRESULT OnDeviceData(const WindowMessage& message);

    ParamWizardAccess& m_wizard;
    ScreenInfo& m_params;
    CSmartSettings& m_record;
    CSmartFileList& m_files;
    bool m_opened = false;
    int m_selectedKey = 0;
    int m_renameAnswered = 0;
    int m_pendingBlocks = 0;
    int m_renameWait_ms = kRenameWait_ms;
    int m_sendWait_ms = kSendWait_ms;

    SmartSettingsControls m_ui;
    WizardButtons m_buttons;
};
