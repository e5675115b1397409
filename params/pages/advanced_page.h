#pragma once

// CAdvancedPage: the wizard's step for the advanced hardware options: memory size, the
// 138 decoder, data mirror, refresh frequency, the functions of the controller's two buttons,
// signal delay, ghost elimination, the speed/brightness balance and the switch that keeps the
// brightness fixed. "Use the default settings" resets the options and locks them. Every change is
// written into the wizard's parameters at once. The page also sends the parameters to the
// controller and shows its answer.

#include "params/wizard/wizard_buttons.h"
#include "platform/threads/window_message.h"

#include <QWidget>

class CColourLabel;
class ParamWizardAccess;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
struct ScreenInfo;

// The advanced options' defaults; `frequencyPosition` is the frequency list's "200HZ" entry (-1
// when the list has none).
void ApplyDefaultAdvancedSettings(ScreenInfo& params, int frequencyPosition);

class CAdvancedPage : public QWidget, public MessageWindow
{
public:
    static constexpr int kDefaultGhosting = 50;
    static constexpr int kDefaultOptimize = 4;

    explicit CAdvancedPage(ParamWizardAccess& wizard);

    // Shows the wizard's parameters; with the defaults in use, the defaults are shown and stored.
    void LoadParams();
    // The use-default box changed (also on loading): the options are reset to the defaults, and
    // locked while the box is checked.
    void OnUseDefaultSetting();
    void OnSendScreenParams();

    QCheckBox* useDefault() const { return m_useDefault; }
    QComboBox* memory() const { return m_memory; }
    QCheckBox* use138() const { return m_use138; }
    QComboBox* dataMirror() const { return m_dataMirror; }
    QCheckBox* disableBrightness() const { return m_disableBrightness; }
    QComboBox* button1() const { return m_button1; }
    QComboBox* frequency() const { return m_frequency; }
    QComboBox* button2() const { return m_button2; }
    QComboBox* signalDelay() const { return m_signalDelay; }
    QSlider* ghosting() const { return m_ghosting; }
    QSlider* optimize() const { return m_optimize; }
    QPushButton* sendButton() const { return m_send; }
    CColourLabel* statusLine() const { return m_status; }
    const WizardButtons& buttons() const { return m_buttons; }

private:
    void buildLayout();
    void connectControls();
    void relabel();
    void fillLists();
    // The eight options the use-default box locks.
    QList<QWidget*> lockedOptions() const;
    LRESULT OnOperationReply(const WindowMessage& reply);

    ParamWizardAccess& m_wizard;
    ScreenInfo& m_params;
    // Set while the page shows the parameters: the controls' changes are not the user's.
    bool m_loading = false;
    QCheckBox* m_useDefault = nullptr;
    QLabel* m_memoryLabel = nullptr;
    QComboBox* m_memory = nullptr;
    QCheckBox* m_use138 = nullptr;
    QLabel* m_dataMirrorLabel = nullptr;
    QComboBox* m_dataMirror = nullptr;
    QCheckBox* m_disableBrightness = nullptr;
    QLabel* m_button1Label = nullptr;
    QComboBox* m_button1 = nullptr;
    QLabel* m_frequencyLabel = nullptr;
    QComboBox* m_frequency = nullptr;
    QLabel* m_button2Label = nullptr;
    QComboBox* m_button2 = nullptr;
    QLabel* m_signalDelayLabel = nullptr;
    QComboBox* m_signalDelay = nullptr;
    QLabel* m_ghostingLabel = nullptr;
    QSlider* m_ghosting = nullptr;
    QLabel* m_optimizeLabel = nullptr;
    QSlider* m_optimize = nullptr;
    QLabel* m_speedFirst = nullptr;
    QLabel* m_balanced = nullptr;
    QLabel* m_brightnessFirst = nullptr;
    QPushButton* m_send = nullptr;
    CColourLabel* m_status = nullptr;
    WizardButtons m_buttons;
};
