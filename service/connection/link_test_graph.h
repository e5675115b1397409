#pragma once

// The small graph at the top of the communication test: a green grid on black that scrolls
// while a test runs, under a translucent bar whose width and colour grow with the replies seen.
// The picture is drawn into an image of the widget's size and copied to the screen when painted.

#include <QImage>
#include <QWidget>

// The grid with its vertical lines shifted right by `gridOffset` (0..10) pixels.
void drawCommGrid(QImage& image, int gridOffset);
// The bar of `level` replies (capped at 10, the full width) over what is drawn.
void drawCommLevelBar(QImage& image, int level);

class LinkTestGraph : public QWidget
{
public:
    explicit LinkTestGraph(QWidget* parent = nullptr);

    // A new test: no replies yet.
    void resetLevel() { m_level = 0; }
    void raiseLevel() { ++m_level; }
    int level() const { return m_level; }
    // One step of the animation: the grid and the bar drawn, the grid moved one pixel left.
    void step();
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_picture;
    int m_gridOffset = 10;
    int m_level = 0;
};
