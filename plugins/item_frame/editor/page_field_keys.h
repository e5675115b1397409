#pragma once

// The keys of an item editor's page whose number fields take their value on Enter: Escape never
// closes the modeless page; Enter in one of the number fields commits that field and sends its
// caret to the end; Enter anywhere else (a text, a list) is the control's own. The page owns this
// object; the fields are the page's and live as long as it does.

#include <QList>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;
struct PluginMessage;

namespace item_frame {

class PageFieldKeys
{
public:
    // `commit` applies the field the user pressed Enter in.
    using Commit = std::function<void(QLineEdit* field)>;

    PageFieldKeys(QWidget* page, QList<const QLineEdit*> fields, Commit commit);

    // The program's pre-translation of a message of its loop: a key pressed in the page or in one
    // of its controls is handled as below; 1 when it was, and must go no further, else 0.
    int PreTranslateMessage(const PluginMessage* message) const;
    // A key pressed in `target`, a control of the page; true when it was handled.
    bool HandleKey(QWidget* target, QKeyEvent* event) const;

private:
    QWidget* m_page = nullptr;
    QList<const QLineEdit*> m_fields;
    Commit m_commit;
};

} // namespace item_frame
