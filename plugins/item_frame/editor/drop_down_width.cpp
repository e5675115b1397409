#include "plugins/item_frame/editor/drop_down_width.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>

namespace item_frame {

namespace {

// Runs its action on a list once, when the list is next shown.
class ActionWhenShown : public QObject
{
public:
    ActionWhenShown(QComboBox* list, const char* name, void (*action)(QComboBox*))
        : QObject(list)
        , m_action(action)
    {
        setObjectName(QLatin1String(name));
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // Nameless, a later request while this object waits to go finds it no more.
            watched->removeEventFilter(this);
            setObjectName(QString());
            deleteLater();
            m_action(static_cast<QComboBox*>(watched));
        }
        return false;
    }

private:
    void (*m_action)(QComboBox*);
};

// Runs `action` on `list` now when the list shows, else when it is next shown; a second request
// of the same `name` before then adds nothing.
void whenShown(QComboBox* list, const char* name, void (*action)(QComboBox*))
{
    if (list->isVisible())
        action(list);
    else if (!list->findChild<ActionWhenShown*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        new ActionWhenShown(list, name, action);
}

void widenNow(QComboBox* list)
{
    list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0));
}

void adjustToContents(QComboBox* list)
{
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

} // namespace

void WidenDropDown(QComboBox* list)
{
    whenShown(list, "widenDropDown", widenNow);
}

void AdjustToContentsWhenShown(QComboBox* list)
{
    whenShown(list, "adjustToContents", adjustToContents);
}

} // namespace item_frame
