#pragma once

// CWifiPage: the Wi-Fi page of the communication settings. Its one button asks the library for a
// controller that talks over Wi-Fi; the page says "DetectSuccess" when the log pane reports one
// (WM_PAGE_SEARCH_EVENT, through the host's waiting-window slot) and "DetectFail" when none came
// within ServiceTimings::wifiDetection_ms. An answer after the failure still shows success. A
// destroyed page leaves the waiting-window slot.

#include "platform/threads/window_message.h"

#include <QWidget>

class CColourLabel;
class QPushButton;
class ServiceHost;

class CWifiPage : public QWidget, public MessageWindow
{
public:
    static constexpr int kDetectionTimer = 1;

    explicit CWifiPage(ServiceHost& host, QWidget* parent = nullptr);
    ~CWifiPage() override;

    // Starts (or starts again) a detection.
    void OnDetect();

    QPushButton* detectButton() const { return m_detect; }
    CColourLabel* statusLine() const { return m_status; }

protected:
    void OnTimer(int id) override;

private:
    LRESULT OnDetectSuccess(WPARAM, LPARAM);

    ServiceHost& m_host;
    QPushButton* m_detect = nullptr;
    CColourLabel* m_status = nullptr;
};
