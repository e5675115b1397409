#pragma once

// The log pane's list of log lines.

#include "controls/log/log_list_box.h"

class CLogPaneList : public CLogListBox
{
public:
    using CLogListBox::CLogListBox;

    // Inserts `text` at `index` (-1 or the line count: at the end) in `textColour` on white.
    // Returns the line's index, -1 when refused.
    int AddLine(unsigned textColour, int index, const QString& text);

protected:
    // A right click only gives the list the focus; the log pane has no context menu.
    void contextMenuEvent(QContextMenuEvent* event) override;
};
