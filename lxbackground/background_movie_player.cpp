#include "lxbackground/background_movie_player.h"

#include "swf/flash.h"

#include <algorithm>
#include <climits>

BackgroundMoviePlayer::BackgroundMoviePlayer() = default;

BackgroundMoviePlayer::~BackgroundMoviePlayer() = default;

bool BackgroundMoviePlayer::load(const QString& path, QSize size)
{
    unload();
    auto movie = std::make_unique<myflash::CFlash>();
    if (!movie->LoadMovie(path, size.width(), size.height()) || movie->GetTotalFrames() <= 0)
        return false;
    // Frames are stepped by the preview's timer, not by the movie's own clock.
    movie->Stop();
    m_frameCount = int(std::min<long>(movie->GetTotalFrames(), INT_MAX));
    m_movie = std::move(movie);
    return true;
}

void BackgroundMoviePlayer::unload()
{
    m_movie.reset();
    m_frameCount = 0;
    m_nextFrame = 0;
}

QImage BackgroundMoviePlayer::nextFrame()
{
    if (!m_movie)
        return {};
    m_movie->GotoFrame(m_nextFrame);
    m_nextFrame = (m_nextFrame + 1) % m_frameCount;
    const QImage* frame = m_movie->GetFrameCanvas(0);
    return frame ? frame->copy() : QImage();
}
