#pragma once

// CControllerSearchDialog: the controller search. It looks for controllers on the serial ports,
// over Wi-Fi and on the local network, asks each for its stored screen parameters, lists what
// answered (connection, colour, size) and turns the chosen controllers into new screens.
//
// The search: the serial search of the library reports to this dialog; when it ends (or the
// dialog closes first) the search thread sends the read-back requests, and the answers that
// arrive within the host's searchEnd_ms are listed. The main frame's polling and automatic
// clock setting stay off while the dialog is open.
//
// The dialog owns its entries and its search thread, and waits for that thread before it goes;
// the host outlives the dialog.

#include "platform/threads/window_message.h"
#include "service/search/found_screen_entry.h"

#include <QDialog>

#include <memory>
#include <vector>

class QProgressBar;
class QPushButton;
class QTableWidget;
class ControllerSearchThread;
class ServiceHost;

class CControllerSearchDialog : public QDialog, public MessageWindow
{
public:
    explicit CControllerSearchDialog(ServiceHost& host, QWidget* parent = nullptr);
    ~CControllerSearchDialog() override;

    static constexpr int kSearchEndTimer = 1;
    // The search thread has sent the read-back requests.
    static constexpr MessageId kReadBacksSent = WM_USER + 113;

    // Load: asks whether the project's screens are replaced (Yes), kept (No) or nothing is loaded
    // (Cancel), then adds a screen for each chosen row whose answer parses, and closes.
    void OnLoadScreens();
    void done(int result) override;

    QTableWidget* list() const { return m_list; }
    QPushButton* loadButton() const { return m_load; }
    const std::vector<FoundScreenEntry>& entries() const { return m_entries; }
    bool searchThreadRunning() const;

protected:
    void OnTimer(int id) override;

private:
    LRESULT AddPortEntry(const WindowMessage& message);
    LRESULT AddNetworkEntry(const WindowMessage& message);
    LRESULT OnDeviceMessage(const WindowMessage& message);
    LRESULT OnReadBacksSent(WPARAM, LPARAM);
    void InitColumns();
    void StartSearch();
    // The stop event: the thread sends its read-backs to the serial controllers found so far,
    // and the dialog waits for it.
    void ReleaseSearchThread();
    void FillList();
    // What closing undoes: the main frame polls again and the search thread has ended.
    void EndSearch();

    ServiceHost& m_host;
    QTableWidget* m_list = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_close = nullptr;
    QProgressBar* m_busy = nullptr;
    std::vector<FoundScreenEntry> m_entries;
    std::unique_ptr<ControllerSearchThread> m_search;
    bool m_ended = false;
    bool m_portSearchEnded = false;
};
