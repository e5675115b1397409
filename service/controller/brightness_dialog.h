#pragma once

// CBrightnessDialog: the brightness of the selected screen's controller: a fixed level, the light
// sensor, or three levels that each begin at a time of day. Setting, Cancel and closing all
// store what the dialog shows into the screen; Setting then offers to send it, and the
// controller's answer shows in the status line. A "no" to the offer only confirms the change
// there for three seconds.
//
// The dialog edits the screen the host had selected when it opened; the opener makes sure one
// is. Closing the dialog ends an operation of its that still waits for its answer.

#include "platform/threads/window_message.h"
#include "service/controller/brightness_form.h"

#include <QDialog>

#include <array>

class CColourLabel;
class CJumpSlider;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class ServiceHost;
struct ScreenInfo;

class CBrightnessDialog : public QDialog, public MessageWindow
{
public:
    // How long "no" shows its confirmation.
    static constexpr int kConfirmTimer = 1777;
    static constexpr int kConfirm_ms = 3000;

    CBrightnessDialog(ServiceHost& host, ScreenInfo& screen, QWidget* parent = nullptr);
    ~CBrightnessDialog() override;

    // Stores, then asks whether to send.
    void OnSetting();
    // Stores, then closes.
    void reject() override;

    BrightnessForm form() const;
    void setForm(const BrightnessForm& form);

    QRadioButton* modeButton(int mode) const { return m_modes[std::size_t(mode)]; }
    CJumpSlider* fixedSlider() const { return m_fixed; }
    QLabel* fixedPercent() const { return m_fixedPercent; }
    QCheckBox* useBox(int row) const { return m_use[std::size_t(row)]; }
    QTimeEdit* startEdit(int row) const { return m_start[std::size_t(row)]; }
    CJumpSlider* levelSlider(int row) const { return m_level[std::size_t(row)]; }
    QLabel* levelPercent(int row) const { return m_levelPercent[std::size_t(row)]; }
    QPushButton* settingButton() const { return m_setting; }
    CColourLabel* statusLine() const { return m_status; }

protected:
    void OnTimer(int id) override;

private:
    void buildLayout();
    void OnModeChanged();
    void EnableByMode();
    void clearStatus();
    LRESULT OnOperationReply(WPARAM kind, LPARAM result);
    LRESULT OnOperationStatus(WPARAM kind, LPARAM result);

    ServiceHost& m_host;
    ScreenInfo& m_screen;
    std::array<QRadioButton*, 3> m_modes{};
    CJumpSlider* m_fixed = nullptr;
    QLabel* m_fixedPercent = nullptr;
    std::array<QCheckBox*, 3> m_use{};
    std::array<QTimeEdit*, 3> m_start{};
    std::array<CJumpSlider*, 3> m_level{};
    std::array<QLabel*, 3> m_levelPercent{};
    QPushButton* m_setting = nullptr;
    QPushButton* m_cancel = nullptr;
    CColourLabel* m_status = nullptr;
};
