#include "plugins/common/menu_button_frame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>

MenuButtonFrame::MenuButtonFrame(QWidget* parent)
    : MenuButtonFrame(QString(), parent)
{}

MenuButtonFrame::MenuButtonFrame(const QString& text, QWidget* parent)
    : CMenuButton(text, parent)
{
    // The hover fill starts with the first move over the button, not only with its enter.
    setMouseTracking(true);
}

void MenuButtonFrame::setInteractive(bool interactive)
{
    m_interactive = interactive;
    if (!interactive)
        m_hover = false;
    update();
}

void MenuButtonFrame::paintEvent(QPaintEvent* event)
{
    CMenuButton::paintEvent(event);
    if (!m_interactive || !m_hover)
        return;
    QPainter painter(this);
    QColor colour = palette().color(QPalette::Highlight);
    colour.setAlpha(255);
    QColor fill = colour;
    fill.setAlpha(kHoverAlpha);
    painter.fillRect(rect(), fill);
    painter.setPen(QPen(colour, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void MenuButtonFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (m_interactive && !m_hover) {
        m_hover = true;
        update();
    }
    CMenuButton::mouseMoveEvent(event);
}

void MenuButtonFrame::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    CMenuButton::leaveEvent(event);
}

void MenuButtonFrame::mousePressEvent(QMouseEvent* event)
{
    if (m_interactive) {
        CMenuButton::mousePressEvent(event);
        return;
    }
    // The base would drop the menu on the press; an inert button only keeps the click.
    m_inertPress = event->button() == Qt::LeftButton;
    event->accept();
}

void MenuButtonFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_interactive) {
        CMenuButton::mouseReleaseEvent(event);
        return;
    }
    const bool click = m_inertPress && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_inertPress = false;
    event->accept();
    if (click && isEnabled())
        Q_EMIT clicked(false);
}

void MenuButtonFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_interactive) {
        CMenuButton::mouseDoubleClickEvent(event);
        return;
    }
    // The second press of a double click is a click of its own, as on a plain button.
    mousePressEvent(event);
}

QPropertyAnimation* MenuButtonFrame::PlacePopup(QWidget* popup, QWidget* button)
{
    const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    // The usable area leaves out the task bar and docks, as the popup must not slide under them.
    const QRect desktop = button->screen()->availableGeometry();
    const PopupPlacement placement = placePopup(buttonRect, desktop, popup->frameGeometry().size());
    return slidePopupOpen(popup, placement, kSlideDuration_ms);
}
