#include "controls/windows/picture_window.h"

#include "controls/buttons/click_outside_watch.h"
#include "plugin-api/picture_file.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace {

QPointer<CPictureWindow>& sharedImageDlg()
{
    static QPointer<CPictureWindow> window;
    return window;
}

QRect desktopRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

QSize imagePopupSize(QSize picture, QSize desktop)
{
    const int maxWidth = desktop.width() * 2 / 3;
    const int maxHeight = desktop.height() * 2 / 3;
    return {std::min(picture.width(), maxWidth), std::min(picture.height(), maxHeight)};
}

CPictureWindow::CPictureWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , MessageWindow(this)
    , m_picture(new QLabel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Presses go to the window, so that it can be dragged by the picture.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    onMessage(kControlNotify, &CPictureWindow::OnClickOutside);
}

void CPictureWindow::showPicture(const QImage& picture, QSize size)
{
    resize(size);
    m_picture->setGeometry(0, 0, size.width(), size.height());
    const QImage shown = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB888);
    m_picture->setPixmap(QPixmap::fromImage(shown));
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(desktopRect().center());
    move(placed.topLeft());
    show();

    // The watch follows the window itself, so no rectangle of where it was shown is kept.
    CClickOutsideWatch& hook = globalMouseHook();
    hook.ClearRectList();
    hook.SetMouseHook(this);
}

void CPictureWindow::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape)
        close();
}

void CPictureWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_clicked = true;
    m_pressGlobal = event->globalPosition().toPoint();
    m_pressWindow = pos();
}

void CPictureWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint shift = event->globalPosition().toPoint() - m_pressGlobal;
    if (shift.isNull())
        return;
    move(m_pressWindow + shift);
    m_clicked = false;
}

void CPictureWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_clicked)
        close();
}

void CPictureWindow::closeEvent(QCloseEvent* event)
{
    if (sharedImageDlg() == this)
        sharedImageDlg() = nullptr;
    if (globalMouseHook().target() == this)
        globalMouseHook().RemoveMouseHook();
    QWidget::closeEvent(event);
}

LRESULT CPictureWindow::OnClickOutside(WPARAM, LPARAM)
{
    close();
    return 0;
}

bool ShowImagePopup(const QString& path)
{
    const QImage picture = PictureFile(path, kLargestPictureFile).reader().read();
    if (picture.isNull())
        return false;
    QPointer<CPictureWindow>& window = sharedImageDlg();
    if (!window)
        window = new CPictureWindow;
    window->showPicture(picture, imagePopupSize(picture.size(), desktopRect().size()));
    return true;
}

CPictureWindow* openImagePopup()
{
    return sharedImageDlg();
}
