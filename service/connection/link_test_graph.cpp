#include "service/connection/link_test_graph.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kGridStep = 10;
constexpr int kFullLevel = 10;
constexpr int kBarAlpha = 150;
const QColor kGridGreen(0, 128, 0);

QColor levelColour(int level)
{
    if (level < 3)
        return QColor(220, 152, 175, kBarAlpha);
    if (level <= 5)
        return QColor(194, 75, 117, kBarAlpha);
    return QColor(145, 49, 83, kBarAlpha);
}

} // namespace

void drawCommGrid(QImage& image, int gridOffset)
{
    const int width = image.width();
    const int height = image.height();
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(QPen(kGridGreen, 1));
    const int columns = width / kGridStep;
    for (int k = 0; k < columns; ++k) {
        const int x = kGridStep * k + gridOffset;
        if (x <= kGridStep * columns + 1)
            painter.drawLine(x, 0, x, height);
    }
    for (int j = 0; j <= height / kGridStep; ++j) {
        const int y = kGridStep * j;
        painter.drawLine(0, y, kGridStep * columns + 9, y);
    }
}

void drawCommLevelBar(QImage& image, int level)
{
    level = std::min(level, kFullLevel);
    // The bar keeps 10 pixels of the grid free on the right even at full width.
    const int barWidth = image.width() * level / kFullLevel - kGridStep;
    if (barWidth <= 0)
        return;
    QPainter painter(&image);
    painter.fillRect(0, 0, barWidth, image.height(), levelColour(level));
}

LinkTestGraph::LinkTestGraph(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(60);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LinkTestGraph::step()
{
    // A graph that was never laid out has no picture to draw into yet.
    if (m_picture.isNull())
        return;
    drawCommGrid(m_picture, m_gridOffset);
    drawCommLevelBar(m_picture, m_level);
    if (--m_gridOffset < 0)
        m_gridOffset = kGridStep;
    update();
}

void LinkTestGraph::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, m_picture);
}

void LinkTestGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_picture = QImage(size(), QImage::Format_RGB32);
    if (!m_picture.isNull())
        drawCommGrid(m_picture, m_gridOffset);
}
