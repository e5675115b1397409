#pragma once

// The window of an effect movie: it draws the movie at its own size and plays it at the movie's
// frame rate while shown.

#include "plugins/colour_text/movie/colour_text_movie.h"

#include <QTimer>
#include <QWidget>

class EffectMovieView : public QWidget
{
public:
    static constexpr int kFramesPerSecond = 24;

    explicit EffectMovieView(QWidget* parent = nullptr);

    colour_text::EffectMovie& movie() { return m_movie; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void nextFrame();

    colour_text::EffectMovie m_movie;
    QTimer m_frameTimer;
};
