#pragma once

// A movie background shown in a preview (a tile of the library dialog, the type editor): the
// preview's timer asks for one frame a tick, and the movie steps through its frames in turn,
// round to the first after the last, stretched to the preview (exact fit). It does not play by
// the clock, so a slow tick never skips frames and the preview runs on the user-interface
// thread alone.

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace myflash {
class CFlash;
}

class BackgroundMoviePlayer
{
public:
    BackgroundMoviePlayer();
    ~BackgroundMoviePlayer();
    BackgroundMoviePlayer(const BackgroundMoviePlayer&) = delete;
    BackgroundMoviePlayer& operator=(const BackgroundMoviePlayer&) = delete;

    // Loads the movie drawn at `size`, from its first frame; false, with no movie, when it cannot
    // be read or has no frame.
    bool load(const QString& path, QSize size);
    void unload();
    bool isLoaded() const { return m_movie != nullptr; }

    // The movie's next frame (the first after a load); a null image without a movie or when the
    // frame cannot be drawn.
    QImage nextFrame();

private:
    std::unique_ptr<myflash::CFlash> m_movie;
    int m_frameCount = 0;
    int m_nextFrame = 0;
};
