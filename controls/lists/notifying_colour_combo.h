#pragma once

// A colour combo box that tells its owner when the user picks an entry: message
// kControlNotify to the owner (the parent unless set otherwise) with wParam = the combo's id and
// lParam = the item data (an int) of the picked entry, -1 for an entry without item data. A list
// uses these as cell editors; the editor keeps no row of its own, since the list moves it between
// rows when it sorts.

#include "controls/control_message.h"
#include "controls/lists/colour_combo_box.h"
#include "platform/threads/window_message.h"

#include <QPointer>

class CNotifyingColourCombo : public CColourComboBox
{
public:
    explicit CNotifyingColourCombo(QWidget* parent = nullptr);

    // Selects the first entry whose item data equals `value`; -1 and no change when none does.
    int SelectByItemData(int value);
    // The item data of the selected entry; -1 when none is selected.
    int selectedData() const;

    void setId(int id) { m_id = id; }
    int id() const { return m_id; }
    void setOwner(WindowHandle owner) { m_owner = owner; }

private:
    // The item data of entry `index`; -1 for an entry without any, or no entry.
    int dataAt(int index) const;
    void OnSelChange(int index);

    int m_id = 0;
    QPointer<QObject> m_owner;
};
