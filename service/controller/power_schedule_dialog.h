#pragma once

// CPowerScheduleDialog: the daily switch-on and switch-off times of the selected screen's
// controller. Setting stores them into the screen and sends them; the controller's answer shows in
// the status line. A screen whose medium has no controller found on it is only stored, and the
// dialog closes. Cancel stores nothing.
//
// The dialog edits the screen the host had selected when it opened; the opener makes sure one
// is. Closing the dialog ends an operation of its that still waits for its answer.

#include "platform/threads/window_message.h"
#include "service/controller/power_schedule_form.h"

#include <QDialog>

class CColourLabel;
class QCheckBox;
class QPushButton;
class QTimeEdit;
class ServiceHost;
struct ScreenInfo;

class CPowerScheduleDialog : public QDialog, public MessageWindow
{
public:
    CPowerScheduleDialog(ServiceHost& host, ScreenInfo& screen, QWidget* parent = nullptr);
    ~CPowerScheduleDialog() override;

    void OnSetting();

    PowerScheduleForm form() const;

    QCheckBox* useBox() const { return m_use; }
    QTimeEdit* onEdit() const { return m_on; }
    QTimeEdit* offEdit() const { return m_off; }
    QPushButton* settingButton() const { return m_setting; }
    CColourLabel* statusLine() const { return m_status; }

private:
    void buildLayout();
    void OnUseChanged();
    LRESULT OnOperationReply(WPARAM kind, LPARAM result);
    LRESULT OnOperationStatus(WPARAM kind, LPARAM result);

    ServiceHost& m_host;
    ScreenInfo& m_screen;
    QCheckBox* m_use = nullptr;
    QTimeEdit* m_on = nullptr;
    QTimeEdit* m_off = nullptr;
    QPushButton* m_setting = nullptr;
    QPushButton* m_cancel = nullptr;
    CColourLabel* m_status = nullptr;
};
