#pragma once

// EditorEvents: the one object through which the program editor's panes learn what happens in
// the program tree, so that no pane calls another to keep in step. The tree emits; the property
// pane, the main frame and (once they exist) the canvas and the item toolbar listen. The main
// frame owns it.
//
// On a change of selection the order is fixed: storeEditor for the object that loses the
// selection, then selectionChanged for the new one; listeners of selectionChanged run in the
// order they connected (the frame's status texts first, then the view, then the toolbar).

#include "model/project/item_index.h"

#include <QObject>

#include <functional>

class EditorEvents : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the main frame's command `id` can run now; true while no gate is set.
    bool frameCommandEnabled(unsigned id) const { return !m_gate || m_gate(id); }
    void setFrameCommandGate(std::function<bool(unsigned)> gate) { m_gate = std::move(gate); }

Q_SIGNALS:
    // The editor that shows `item` (a program or an area) writes its state into that object.
    void storeEditor(ItemIndex item);
    // `item` is the new selection; {-1, -1, -1} when the tree became empty.
    void selectionChanged(ItemIndex item);
    // A program whose box is ticked was selected: it can be sent.
    void sendableProgramSelected();
    // The selection moved to a screen of another type (0 ordinary, 1 cross-shaped).
    void screenTypeChanged(int screenType);
    // The tree asks the main frame to run its command `id` (save all, send the project, find
    // controllers).
    void frameCommandRequested(unsigned id);

private:
    std::function<bool(unsigned)> m_gate;
};
