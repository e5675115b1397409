#include "plugins/item_frame/editor/pending_entries_list.h"

#include <QEvent>

#include <utility>

namespace item_frame {

void PendingEntriesList::addEntriesLater(const QStringList& texts)
{
    m_pending += texts;
}

void PendingEntriesList::addPendingEntries()
{
    if (m_pending.isEmpty())
        return;
    // Taken first, so that a handler of the selection the first entry makes cannot add them twice.
    const QStringList pending = std::exchange(m_pending, {});
    addItems(pending);
}

bool PendingEntriesList::event(QEvent* event)
{
    // A list shown before its editor showed an item still offers every entry.
    if (event->type() == QEvent::Show)
        addPendingEntries();
    return QComboBox::event(event);
}

} // namespace item_frame
