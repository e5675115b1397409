#pragma once

// CRestartTimeDialog: sets the time of day at which the controller of the selected screen restarts
// itself, or switches the timed restart off, and sends the setting at once through the main
// frame's send routine (deviceop::kTimedRestart). The picker shows and edits only the time; the
// date sent is the day the dialog opened. The value goes out even when the restart is off, with
// the flag saying so.
//
// The controller's answer shows in the status line as in every controller dialog
// (operation_status.h), whichever family answers: serial and Wi-Fi controllers answer in the
// first, network ones in the second. A success says "SuccessfullyModified". Closing the dialog
// ends an operation of its that still waits for its answer.

#include "platform/threads/window_message.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>

class CColourLabel;
class QCheckBox;
class QPushButton;
class QTimeEdit;
class ServiceHost;

// What the picker offers at opening: `today` at 03:00:00.
QDateTime DefaultRestartTime(const QDate& today);

class CRestartTimeDialog : public QDialog, public MessageWindow
{
public:
    explicit CRestartTimeDialog(ServiceHost& host, QWidget* parent = nullptr);
    ~CRestartTimeDialog() override;

    // Stores the picked time and the flag as the next timed restart and sends it; the dialog
    // stays open.
    void OnOK();

    QCheckBox* enableBox() const { return m_enable; }
    QTimeEdit* timePicker() const { return m_dtpTime; }
    QPushButton* settingButton() const { return m_setting; }
    CColourLabel* statusLine() const { return m_stcStatus; }

private:
    void OnEnableChanged();

    ServiceHost& m_host;
    CColourLabel* m_stcStatus = nullptr;
    QTimeEdit* m_dtpTime = nullptr;
    QCheckBox* m_enable = nullptr;
    QPushButton* m_setting = nullptr;
    QDate m_date;
};
