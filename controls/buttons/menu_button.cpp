#include "controls/buttons/menu_button.h"

#include "controls/buttons/click_outside_watch.h"

#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

#include <algorithm>

PopupPlacement placePopup(const QRect& button, const QRect& desktop, QSize popupSize)
{
    // Right and bottom edges as exclusive coordinates, as window rectangles are measured.
    const int buttonRight = button.x() + button.width();
    const int buttonBottom = button.y() + button.height();
    const int desktopRight = desktop.x() + desktop.width();
    const int desktopBottom = desktop.y() + desktop.height();

    PopupPlacement placement;
    int x = button.x();
    if (x < 0)
        x = 0;
    else if (buttonRight > desktopRight)
        x = desktopRight - popupSize.width();
    placement.above = buttonBottom + popupSize.height() > desktopBottom;
    const int y = placement.above ? button.y() - popupSize.height() : buttonBottom;
    placement.topLeft = QPoint(x, y);
    return placement;
}

QPropertyAnimation* slidePopupOpen(QWidget* popup, const PopupPlacement& placement, int duration_ms)
{
    const QRect rest(placement.topLeft, popup->size());
    // The popup unrolls from the button's edge: downward from its top, upward from its bottom.
    const QRect start = placement.above ? QRect(rest.left(), rest.bottom(), rest.width(), 1)
                                        : QRect(rest.topLeft(), QSize(rest.width(), 1));
    auto* slide = new QPropertyAnimation(popup, "geometry", popup);
    slide->setDuration(duration_ms);
    slide->setStartValue(start);
    slide->setEndValue(rest);
    popup->setGeometry(start);
    popup->show();
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    return slide;
}

QPropertyAnimation* rollPopupUp(QWidget* popup, int duration_ms)
{
    if (!popup->isVisible())
        return nullptr;
    const QRect shown = popup->geometry();
    auto* roll = new QPropertyAnimation(popup, "geometry", popup);
    roll->setDuration(duration_ms);
    roll->setStartValue(shown);
    roll->setEndValue(QRect(shown.topLeft(), QSize(shown.width(), 1)));
    QObject::connect(roll, &QPropertyAnimation::finished, popup, [popup, shown] {
        popup->hide();
        popup->setGeometry(shown);
        // The window system may still hand back a size of the roll after the popup is hidden,
        // which would open it cut short next time: its size is given once more after that.
        QTimer::singleShot(0, popup, [popup, shown] {
            if (!popup->isVisible())
                popup->setGeometry(shown);
        });
    });
    roll->start(QAbstractAnimation::DeleteWhenStopped);
    return roll;
}

CMenuButton::~CMenuButton()
{
    // Another button's popup may be hooked by now; its watch must go on.
    CClickOutsideWatch& hook = globalMouseHook();
    if (m_popup && hook.target() == m_popup.data())
        hook.RemoveMouseHook();
}

void CMenuButton::setEffect(bool on)
{
    m_effect = on;
    setState(ButtonState::Normal);
}

QRect CMenuButton::progressRect(int maximum, int value) const
{
    if (maximum == 0)
        return {};
    // Counted wide: a transfer counted in bytes would overflow an int here.
    const qint64 fill = (qint64(value) + 1) * width() / maximum;
    return QRect(1, 1, int(std::clamp<qint64>(fill, 0, width())), height() - 2);
}

QRect CMenuButton::screenRect() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

void CMenuButton::ShowPopup(QWidget* popup)
{
    const QRect desktop = screen()->geometry();
    const QSize popupSize = popup->frameGeometry().size();
    const PopupPlacement placement = placePopup(screenRect(), desktop, popupSize);
    const QRect rest(placement.topLeft, popup->size());
    if (m_slide)
        m_slide->stop();
    m_slide = slidePopupOpen(popup, placement, kSlideDuration_ms);

    CClickOutsideWatch& hook = globalMouseHook();
    hook.ClearRectList();
    hook.AddGlobalRect(screenRect());
    hook.AddGlobalRect(rest);
    hook.SetMouseHook(popup);
    m_popup = popup;
}
