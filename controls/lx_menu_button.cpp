#include "controls/lx_menu_button.h"

#include "controls/mouse_hook.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>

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

CLXMenuButton::~CLXMenuButton()
{
    globalMouseHook().RemoveMouseHook();
}

void CLXMenuButton::setEffect(bool on)
{
    m_effect = on;
    setState(ButtonState::Normal);
}

void CLXMenuButton::SetProgress(int maximum, int value)
{
    m_progressMax = maximum;
    m_progressValue = value;
    update();
}

void CLXMenuButton::setState(ButtonState state)
{
    if (state != m_state)
        update();
    m_state = state;
}

QRect CLXMenuButton::screenRect() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

void CLXMenuButton::ShowPopup(QWidget* popup)
{
    const QRect desktop = screen()->geometry();
    const QSize popupSize = popup->frameGeometry().size();
    const PopupPlacement placement = placePopup(screenRect(), desktop, popupSize);
    const QRect rest(placement.topLeft, popup->size());
    // The popup unrolls from the button's edge: downward from its top, upward from its bottom.
    const QRect start = placement.above ? QRect(rest.left(), rest.bottom(), rest.width(), 1)
                                        : QRect(rest.topLeft(), QSize(rest.width(), 1));
    if (m_slide)
        m_slide->stop();
    m_slide = new QPropertyAnimation(popup, "geometry", popup);
    m_slide->setDuration(kSlideDuration_ms);
    m_slide->setStartValue(start);
    m_slide->setEndValue(rest);
    popup->setGeometry(start);
    popup->show();
    m_slide->start(QAbstractAnimation::DeleteWhenStopped);

    CHook& hook = globalMouseHook();
    hook.ClearRectList();
    hook.AddGlobalRect(screenRect());
    hook.AddGlobalRect(rest);
    hook.SetMouseHook(popup);
}

void CLXMenuButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    if (m_effect)
        paintButtonOverlay(painter, size(), m_state, palette().color(QPalette::Highlight));
    if (m_progressMax != 0) {
        const int fillWidth = (m_progressValue + 1) * width() / m_progressMax;
        paintProgressFill(painter, QRect(1, 1, fillWidth, height() - 2));
    }
}

void CLXMenuButton::enterEvent(QEnterEvent* event)
{
    if (m_effect)
        setState(ButtonState::Hovered);
    QPushButton::enterEvent(event);
}

void CLXMenuButton::leaveEvent(QEvent* event)
{
    if (m_effect)
        setState(ButtonState::Normal);
    QPushButton::leaveEvent(event);
}

void CLXMenuButton::mousePressEvent(QMouseEvent* event)
{
    if (m_effect)
        setState(ButtonState::Pressed);
    QPushButton::mousePressEvent(event);
}

void CLXMenuButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_effect) {
        const bool inside = rect().contains(event->position().toPoint());
        setState(inside ? ButtonState::Hovered : ButtonState::Normal);
    }
    QPushButton::mouseReleaseEvent(event);
}
