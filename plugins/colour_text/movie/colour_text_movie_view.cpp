#include "plugins/colour_text/movie/colour_text_movie_view.h"

#include <QImage>
#include <QPainter>

EffectMovieView::EffectMovieView(QWidget* parent)
    : QWidget(parent)
{
    m_frameTimer.setInterval(1000 / kFramesPerSecond);
    connect(&m_frameTimer, &QTimer::timeout, this, [this] { nextFrame(); });
}

void EffectMovieView::paintEvent(QPaintEvent*)
{
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    m_movie.draw(picture, picture.rect());
    QPainter(this).drawImage(0, 0, picture);
}

void EffectMovieView::resizeEvent(QResizeEvent*)
{
    m_movie.setWindowSize(size());
}

void EffectMovieView::showEvent(QShowEvent*)
{
    m_frameTimer.start();
}

void EffectMovieView::hideEvent(QHideEvent*)
{
    m_frameTimer.stop();
}

void EffectMovieView::nextFrame()
{
    m_movie.advance();
    update();
}
