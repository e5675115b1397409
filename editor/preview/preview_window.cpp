#include "editor/preview/preview_window.h"

#include "editor/canvas/screen_canvas.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// The margin around the dots, as the window's frame draws it on the controller's side.
constexpr int kFrameExtra = 3;
// The room around the Stop button.
constexpr int kStopBarMargin = 6;

} // namespace

QSize PreviewWindowSize(int width, int height, int zoom, QSize stopBar)
{
    return {std::max(width * zoom + kFrameExtra, stopBar.width()),
            height * zoom + kFrameExtra + stopBar.height()};
}

PreviewWindow::PreviewWindow(CProjectDocument& document, CanvasHost& host, const ItemIndex& item,
                             QWidget* parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("previewWindow"));
    // Around the dots the window is dark, as an unlit screen's edge.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, Qt::black);
    setPalette(dark);
    setAutoFillBackground(true);

    m_canvas = new CScreenCanvas(document, host, CScreenCanvas::Form::Preview, this);
    m_canvas->SetItem(item);
    const CScreen* screen = document.GetScreen(item.screen);
    const int width = screen ? screen->width : 0;
    const int height = screen ? screen->height : 0;
    const int zoom = screen ? screen->zoom : 1;
    m_canvas->resize(width * zoom, height * zoom);

    m_stop = new QPushButton(languageText(u"Stop"), this);
    m_stop->setObjectName(QStringLiteral("previewStop"));
    m_stop->setAutoDefault(false);
    m_stop->resize(m_stop->sizeHint());
    connect(m_stop, &QPushButton::clicked, this, &QWidget::close);

    resize(PreviewWindowSize(width, height, zoom, stopBarSize()));
    setWindowTitle(m_canvas->Caption());
}

QSize PreviewWindow::stopBarSize() const
{
    return m_stop->size() + QSize(2 * kStopBarMargin, 2 * kStopBarMargin);
}

void PreviewWindow::open()
{
    setWindowModality(Qt::ApplicationModal);
    if (const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr)
        move(over->geometry().center() - rect().center());
    show();
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // A copy: the one called may forget the callback while it runs.
    if (const std::function<void()> onClosed = m_onClosed)
        onClosed();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void PreviewWindow::resizeEvent(QResizeEvent*)
{
    // The dots in the middle of the window above the Stop bar, the button in the bar's middle.
    const int bar = stopBarSize().height();
    const int above = height() - bar;
    m_canvas->move((width() - m_canvas->width()) / 2, (above - m_canvas->height()) / 2);
    m_stop->move((width() - m_stop->width()) / 2, above + kStopBarMargin);
}
