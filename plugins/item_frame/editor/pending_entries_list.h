#pragma once

// A text list of the clock editors that can take its fixed entries only when its editor first
// shows an item. The program makes every editor at start, hidden, and shows one only when an area
// of its kind is chosen; but a list that holds entries measures all of them shortly after it is
// made, seen or not. That is most of what an editor costs at start: every clock editor lists all
// installed faces, and the first text of a script the interface font lacks (the Chinese date
// formats and week names) makes Qt look for a fallback face.
//
// Entries given to addEntriesLater() are appended by addPendingEntries(), which the editor calls
// before it fills its fields from an item, or else when the list is first shown.

#include <QComboBox>
#include <QStringList>

namespace item_frame {

class PendingEntriesList : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // `texts` are appended by addPendingEntries(), not now.
    void addEntriesLater(const QStringList& texts);
    // Appends the entries given to addEntriesLater() that were not appended yet.
    void addPendingEntries();

protected:
    bool event(QEvent* event) override;

private:
    QStringList m_pending;
};

} // namespace item_frame
