#pragma once

// CClockDialog: sets the clock of the selected screen's controller to the computer's time or to
// a date and time the user picks; the controller's answer shows in the status line. A screen
// whose medium has no controller found on it has nothing to set: the dialog closes.
// Closing the dialog ends an operation of its that still waits for its answer.

#include "platform/threads/window_message.h"
#include "service/controller/clock_form.h"

#include <QDialog>

class CColourLabel;
class QCheckBox;
class QDateEdit;
class QPushButton;
class QTimeEdit;
class ServiceHost;

class CClockDialog : public QDialog, public MessageWindow
{
public:
    explicit CClockDialog(ServiceHost& host, QWidget* parent = nullptr);
    ~CClockDialog() override;

    void OnSetting();

    ClockForm form() const;

    QCheckBox* systemTimeBox() const { return m_systemTime; }
    QDateEdit* dateEdit() const { return m_date; }
    QTimeEdit* timeEdit() const { return m_time; }
    QPushButton* settingButton() const { return m_setting; }
    CColourLabel* statusLine() const { return m_status; }

private:
    void buildLayout();
    void OnSystemTime();
    LRESULT OnOperationReply(WPARAM kind, LPARAM result);
    LRESULT OnOperationStatus(WPARAM kind, LPARAM result);

    ServiceHost& m_host;
    QCheckBox* m_systemTime = nullptr;
    QTimeEdit* m_time = nullptr;
    QDateEdit* m_date = nullptr;
    QPushButton* m_setting = nullptr;
    QPushButton* m_cancel = nullptr;
    CColourLabel* m_status = nullptr;
};
