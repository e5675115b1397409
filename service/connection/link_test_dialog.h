#pragma once

// CLinkTestDialog: tests whether a controller answers on the network. The user enters its address
// and presses Begin; ping runs as the dialog's child process, asking four times, and its output
// shows as it arrives while the graph animates. Each reply line goes to the status list and
// raises the graph's bar; when ping ends, the status line and the list show how many requests
// were answered.
//
// One test runs at a time: Begin stays disabled until ping has ended. Closing the dialog ends a
// running ping and waits until it is gone. The dialog owns its runner.

#include "platform/processes/output_runner.h"

#include <QByteArray>
#include <QDialog>
#include <QTimer>

#include <memory>

class CColourLabel;
class CLogListBox;
class LinkTestGraph;
class IpAddressEdit;
class QPlainTextEdit;
class QPushButton;

class CLinkTestDialog : public QDialog
{
public:
    // The address the field shows when the dialog opens; nothing is sent to it before Begin.
    static constexpr const char* kDefaultDestination = "192.168.2.200";
    static constexpr int kAnimation_ms = 50;

    // The runner of the ping; the program's own child process when none is given.
    explicit CLinkTestDialog(QWidget* parent = nullptr, std::unique_ptr<OutputRunner> runner = {});
    ~CLinkTestDialog() override;

    // Ends a running test before the dialog goes, however it closes.
    void done(int result) override;

    IpAddressEdit* destination() const { return m_ipDest; }
    QPushButton* beginButton() const { return m_begin; }
    QPushButton* emptyButton() const { return m_empty; }
    QPlainTextEdit* output() const { return m_edtOutput; }
    CLogListBox* statusList() const { return m_lstStatus; }
    CColourLabel* statusLine() const { return m_stcStatus; }
    LinkTestGraph* graph() const { return m_graph; }
    bool animating() const { return m_animation.isActive(); }

private:
    void OnBegin();
    void OnEmpty();
    void OnTimer();
    void onOutput(const QByteArray& piece);
    void onFinished();
    // A line in the status list, the last one selected.
    void addStatusLine(const QString& text, int colour);

    std::unique_ptr<OutputRunner> m_runner;
    IpAddressEdit* m_ipDest = nullptr;
    CLogListBox* m_lstStatus = nullptr;
    LinkTestGraph* m_graph = nullptr;
    CColourLabel* m_stcStatus = nullptr;
    QPlainTextEdit* m_edtOutput = nullptr;
    QPushButton* m_begin = nullptr;
    QPushButton* m_empty = nullptr;
    QPushButton* m_close = nullptr;
    QTimer m_animation;
    // The address of the running or last test, as ping was given it.
    QString m_testedAddress;
    // The test's output so far, decoded as a whole so that a character split between pieces
    // stays whole; and how many of its complete lines were looked at.
    QByteArray m_collected;
    qsizetype m_linesSeen = 0;
};
