#include "plugins/common/more_settings_switch.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Calls its function when the mouse is released over the object it watches; a label has no
// click signal of its own.
class ReleaseWatcher : public QObject
{
public:
    ReleaseWatcher(QObject* watched, std::function<void()> released)
        : QObject(watched)
        , m_released(std::move(released))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        m_released();
        return true;
    }

private:
    std::function<void()> m_released;
};

} // namespace

MoreSettingsSwitch AddMoreSettingsSwitch(QWidget* parent, const std::function<void()>& toggle)
{
    MoreSettingsSwitch controls;
    controls.check = new QCheckBox(parent);
    controls.caption = new QLabel(parent);
    controls.caption->setCursor(Qt::PointingHandCursor);
    new ReleaseWatcher(controls.caption, toggle);
    controls.row = new QHBoxLayout;
    controls.row->addWidget(controls.check);
    controls.row->addWidget(controls.caption, 1);
    QObject::connect(controls.check, &QCheckBox::clicked, parent, [toggle] { toggle(); });
    return controls;
}
