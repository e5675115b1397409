#pragma once

// CLogPane: the log pane on the right of the main frame. It lists what the communication
// library finds and what the device operations answer, in coloured lines, with a progress bar
// under the list for transfers (its body, CLogPaneBody, below the pane's toolbar). The library
// posts its device events (WM_DEVICE_EVENT) here.

#include "platform/threads/window_message.h"

#include <QDockWidget>

class CLumexaApp;
class CLogPaneList;
class CLogPaneBody;
class QAction;
class QProgressBar;
class QToolButton;
struct CBaseDevice;

class CLogPane : public QDockWidget, public MessageWindow
{
public:
    static constexpr int kPaneId = 134;
    // Commands of the pane's toolbar.
    static constexpr int kClearLogCommand = 143;
    static constexpr int kFirstSortCommand = 145;
    static constexpr int kLastSortCommand = 148;
    // The sort menu lists its commands in this order.
    static constexpr int kSortMenuOrder[] = {146, 147, 148, 145};

    CLogPane(CLumexaApp& app, QWidget* parent);

    // Shows the pane, appends `text` in that log colour on white and scrolls it to the top.
    void AddLogLine(const QString& text, int colourIndex);
    // The progress bar runs from 1 to `max`.
    void SetProgressRange(int max);
    // Shows the pane and moves the progress bar.
    void SetProgressPos(int pos);

    // Empties the log.
    void OnClearLog();
    // Puts the sort command `id` on the menu button; the log lines keep their order.
    void OnSort(int id);
    int currentSort() const { return m_nCurrSort; }

    // Shows the pane when it is hidden.
    void ShowPane();
    void UpdateLanguageTexts();

    CLogPaneBody* body() const { return m_body; }
    CLogPaneList* logList() const { return m_list; }
    QProgressBar* progressBar() const { return m_progress; }

private:
    LRESULT OnDeviceEvent(const WindowMessage& message);
    void writeLine(const QString& text, int colourIndex);
    void writeIdAndNameLines(const CBaseDevice& device);
    void scrollToLastLine();
    QAction* sortAction(int id) const;

    CLumexaApp& m_app;
    CLogPaneBody* m_body = nullptr;
    CLogPaneList* m_list = nullptr;
    QProgressBar* m_progress = nullptr;
    QAction* m_clearAction = nullptr;
    QToolButton* m_sortButton = nullptr;
    QList<QAction*> m_sortActions;
    int m_nCurrSort = kFirstSortCommand;
};
