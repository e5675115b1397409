#pragma once

// TransferProgress: what the status bar's progress pane says of the running transfer. A transfer
// begins at 0 of its frames; each frame the controller accepted is one step, and the pane never
// counts past the last frame. Only the controller's confirmation of the whole transfer fills it;
// a transfer that stopped, timed out or could not be continued keeps the steps it reached and
// shows them in red as a failure. An operation of a single frame clears the pane. When one send
// serves several controllers in turn, each transfer's text begins with which one it is.
//
// The send routine owns it; the bar belongs to the main frame and is asked for at each call (the
// frame makes its status bar after the routine).

#include <QString>

#include <functional>

class QProgressBar;

class TransferProgress
{
public:
    enum class State { Idle, Running, Succeeded, Failed };

    // The most steps the bar is redrawn for in one transfer: thousands of frames need not redraw
    // it each.
    static constexpr int kDrawnSteps = 500;

    explicit TransferProgress(std::function<QProgressBar*()> bar);

    // A transfer of `steps` frames begins: 0 of them, in the transfer's colour; a screen's
    // transfer shows its percentage, a firmware download does not. `label` leads every text of
    // this transfer's pane.
    void Begin(int steps, bool showPercentage, const QString& label = {});
    // Nothing to show: an empty pane without text.
    void Clear();
    // One more frame accepted, never past the last; true when the bar was redrawn for it.
    bool Advance();
    // The controller confirmed the whole transfer: full, in green.
    void Succeed();
    // The transfer ended without confirmation: the steps reached, in red, said to have failed.
    void Fail();

    State state() const { return m_state; }
    int steps() const { return m_steps; }
    int total() const { return m_total; }

private:
    // The bar in the colour and text of `state`.
    void show(State state, const QString& format, bool textVisible);
    QString labelled(const QString& format) const;

    std::function<QProgressBar*()> m_bar;
    State m_state = State::Idle;
    int m_steps = 0;
    int m_total = 0;
    QString m_label;
};
