#pragma once

// CMultiSendDialog: the modeless window that sends screens to several relay-addressed controllers
// at once, one row, progress bar and status per screen. In the direct mode each listed screen's own
// image goes to its controller; in the broadcast mode the one image of the chosen source screen
// goes to every listed controller, under one transfer identifier.
//
// A worker thread walks the ticked rows: it asks this window (synchronously, on the
// user-interface thread) to compile each image and to start each row, which hands the library
// the row's whole series as a chained transfer. The library then sends each next frame itself as
// the controller accepts the one before; this window is told of every reply and moves the row's
// bar and status. The first refusal or time-out of a row ends the main frame's device operation;
// rows still in flight go on, and the periodic search stays off until they are done. A row that
// stops, and every row when the window goes, cancels its chain.
// While a send runs, closing only hides the window; it comes back when the last row is done.
// A row whose controller a search found to be of another model, size or colour than the screen
// whose image it would take is not sent, and its status says why; screens whose ticked programs
// show nothing are sent only when the user says so.
//
// Each row's bar counts the frames its controller answered and ends green on success, hatched red
// on a failure; its status shows whole in its tip.
//
// The window's parent is the main frame; the host outlives it.

#include "controls/counting_progress_bar.h"
#include "platform/threads/window_message.h"
#include "service/sending/multi_send.h"

#include <QDialog>

#include <memory>
#include <vector>

class CCheckedList;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ServiceHost;
class WorkerThread;

class CMultiSendDialog : public QDialog, public MessageWindow
{
public:
    // The worker's requests to this window.
    static constexpr MessageId WM_BUILD_JOB_DATA = WM_USER + 100;
    static constexpr MessageId WM_ROW_BEGINNING = WM_USER + 101;
    static constexpr MessageId WM_ROW_START = WM_USER + 102;
    static constexpr MessageId WM_SEND_THREAD_DONE = WM_USER + 103;

    static constexpr int kRepeatTimer = 1000;
    // A row's time-out timer is this plus the row, clear of the repeat timer.
    static constexpr int kRowTimerBase = 0x10000;

    // Columns of the list.
    static constexpr int kScreenColumn = 0;
    static constexpr int kAddressColumn = 1;
    static constexpr int kStatusColumn = 3;

    explicit CMultiSendDialog(ServiceHost& host, QWidget* parent = nullptr);
    ~CMultiSendDialog() override;

    void OnSend();
    void OnStartRepeat();
    void OnStopRepeat();
    // Hides the window while a send runs, else destroys it.
    void OnClose();
    // Whether a send runs: rows in flight or the worker still starting them.
    bool sending() const { return m_sending; }

    CCheckedList* list() const { return m_list; }
    QComboBox* modeList() const { return m_mode; }
    QComboBox* sourceList() const { return m_source; }
    QPushButton* sendButton() const { return m_send; }
    QPushButton* startRepeatButton() const { return m_startRepeat; }
    QPushButton* stopRepeatButton() const { return m_stopRepeat; }
    QLineEdit* repeatEdit() const { return m_repeatEdit; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void OnTimer(int id) override;

private:
    MultiSendMode mode() const;
    // Whether the controller at `address` may take the image of screen `imageScreen` for row
    // `row`; a found controller that does not fit that screen gets none, and the row says why.
    bool controllerMayTake(int row, int imageScreen, const QByteArray& address);
    // Whether the user lets those of `imageScreens` go whose ticked programs show nothing
    // (ShowsNothing); true when there are none.
    bool mayClearTheSigns(const std::vector<int>& imageScreens);
    std::optional<MultiSendSource> selectedSource() const;
    void FillScreenList();
    void OnModeChange();
    void OnSourceChange();

    LRESULT BuildJobData(const WindowMessage& message);
    LRESULT OnRowBeginning(WPARAM row, LPARAM);
    LRESULT OnRowStart(const WindowMessage& message);
    LRESULT OnSendThreadDone(WPARAM anyStarted, LPARAM);
    LRESULT OnSendReply(WPARAM command, LPARAM lParam);

    void setStatus(int row, const QString& text, bool success = true);
    // How the row's bar shows its transfer: running, done, or failed.
    void setOutcome(int row, CCountingProgressBar::Outcome outcome);
    void stepProgress(int row);
    // The row's time-out, from now: a frame of it has just gone out.
    void armRowTimer(int row);
    void rowStopped();
    void finishIfOver();

    ServiceHost& m_host;
    CCheckedList* m_list = nullptr;
    QComboBox* m_mode = nullptr;
    QComboBox* m_source = nullptr;
    QLabel* m_modeLabel = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_startRepeat = nullptr;
    QLineEdit* m_repeatEdit = nullptr;
    QPushButton* m_stopRepeat = nullptr;

    MultiSendRows m_rows;
    std::unique_ptr<WorkerThread> m_worker;
    bool m_sending = false;
    bool m_workerDone = true;
    // This send still holds the main frame's operation; after a row stopped it holds only the
    // periodic search, until the rows in flight are done.
    bool m_ownsOperation = false;
    bool m_holdsPolling = false;
};
