#pragma once

// CLogPaneBody: the body of the log pane: the log list, in which every device event, reply text and
// send log line is shown, and beneath it a progress bar that a transfer advances. The bar keeps a
// 35-pixel strip at the bottom whatever size the pane has; the list takes the rest.
//
// The log pane owns it (a child widget); it owns its list and bar.

#include <QWidget>

class CLogPaneList;
class QProgressBar;

class CLogPaneBody : public QWidget
{
public:
    static constexpr int kProgressHeight = 35;

    explicit CLogPaneBody(QWidget* parent = nullptr);

    CLogPaneList* logList() const { return m_list; }
    QProgressBar* progressBar() const { return m_progress; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CLogPaneList* m_list = nullptr;
    QProgressBar* m_progress = nullptr;
};
