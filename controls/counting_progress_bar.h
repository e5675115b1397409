#pragma once

// A progress bar that counts: a red fill on white under a bluish veil, with "position/upper"
// at the top centre. The position stays within the range, so the count never passes its total.
// Once its work is over the bar shows how it ended: a success fills it in green; a failure keeps
// the red fill where it stopped and hatches the rest of the bar in red, with the count in red. A
// left click on it (press, release or double click) posts kControlNotify to its owner (the parent
// unless set otherwise) with wParam = its key; a list uses the key for the row the bar belongs to.

#include "controls/control_message.h"
#include "platform/threads/window_message.h"

#include <QPointer>
#include <QWidget>

class CCountingProgressBar : public QWidget
{
public:
    enum class Outcome { Running, Succeeded, Failed };

    explicit CCountingProgressBar(QWidget* parent = nullptr);

    void setRange(int lower, int upper);
    // Clamped to the range.
    void setPos(int position);
    int pos() const { return m_pos; }
    int upper() const { return m_upper; }
    // Running again whenever the work begins anew.
    void setOutcome(Outcome outcome);
    Outcome outcome() const { return m_outcome; }

    void setKey(int key) { m_key = key; }
    int key() const { return m_key; }
    void setColumn(int column) { m_column = column; }
    int column() const { return m_column; }
    void setOwner(WindowHandle owner) { m_owner = owner; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void notifyClick(const QMouseEvent* event);

    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    Outcome m_outcome = Outcome::Running;
    int m_key = 0;
    int m_column = 0;
    QPointer<QObject> m_owner;
};
