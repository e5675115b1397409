#pragma once

// CSerialPortPage: the serial-port page of the communication settings. It lists the controllers
// found on serial ports, starts a new serial search, shows the baud rate recorded for the
// selected port and can tell the selected screen's controller to use another rate. The port list
// is the host's; the page keeps only its controls.
//
// A search makes the page the host's waiting window: the log pane lists what the search finds and
// tells the page (WM_PAGE_SEARCH_EVENT) when it has ended. A destroyed page leaves the slot.

#include "platform/threads/window_message.h"

#include <QWidget>

class CColourLabel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class ServiceHost;
struct ScreenInfo;

class CSerialPortPage : public QWidget, public MessageWindow
{
public:
    explicit CSerialPortPage(ServiceHost& host, QWidget* parent = nullptr);
    ~CSerialPortPage() override;

    // Refills both lists from the host's port list; nothing while that list is empty.
    void FillLists();
    void OnSearch();
    // Sends the selected rate's index; nothing without a rate.
    void OnSetting();
    // The selected screen takes the selected port (-1 without one) and the serial medium; the
    // screen, or null when none is selected.
    ScreenInfo* GetSelectedPort();

    QComboBox* portList() const { return m_ports; }
    QComboBox* rateList() const { return m_rates; }
    QLineEdit* rateEdit() const { return m_rateEdit; }
    QCheckBox* alterBox() const { return m_alter; }
    QPushButton* searchButton() const { return m_search; }
    QPushButton* settingButton() const { return m_setting; }
    CColourLabel* statusLine() const { return m_status; }
    int recordedBaudRate() const { return m_baudRate; }

private:
    void buildLayout();
    void OnPortChanged();
    void OnAlterBaudrate();
    void showBaudRate();
    LRESULT OnSearchFinished(WPARAM, LPARAM);
    LRESULT OnOperationReply(WPARAM kind, LPARAM result);

    ServiceHost& m_host;
    QComboBox* m_ports = nullptr;
    QLineEdit* m_rateEdit = nullptr;
    QCheckBox* m_alter = nullptr;
    QComboBox* m_rates = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_setting = nullptr;
    CColourLabel* m_status = nullptr;
    int m_baudRate = 0;
};
