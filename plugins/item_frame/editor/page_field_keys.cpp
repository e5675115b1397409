#include "plugins/item_frame/editor/page_field_keys.h"

#include "plugin-api/item/item_plugin.h"
#include "plugins/item_frame/editor/clock_editor_page.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace item_frame {

PageFieldKeys::PageFieldKeys(QWidget* page, QList<const QLineEdit*> fields, Commit commit)
    : m_page(page)
    , m_fields(std::move(fields))
    , m_commit(std::move(commit))
{}

int PageFieldKeys::PreTranslateMessage(const PluginMessage* message) const
{
    if (message == nullptr || message->event == nullptr ||
        message->event->type() != QEvent::KeyPress)
        return 0;
    auto* target = qobject_cast<QWidget*>(message->receiver);
    if (target == nullptr || (target != m_page && !m_page->isAncestorOf(target)))
        return 0;
    return HandleKey(target, static_cast<QKeyEvent*>(message->event)) ? 1 : 0;
}

bool PageFieldKeys::HandleKey(QWidget* target, QKeyEvent* event) const
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* field = qobject_cast<QLineEdit*>(target);
        if (field == nullptr || !m_fields.contains(field))
            return false;
        m_commit(field);
    }
    return HandlePageKey(m_page, event, EnterKey::CaretToEnd);
}

} // namespace item_frame
