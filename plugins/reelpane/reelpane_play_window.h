#pragma once

// The window the Flash page's play button opens: the area's movie playing on its own, at the
// area's size but never smaller than 120 x 120, centred on the desktop. It owns its movie.

#include <QLabel>
#include <QTimer>

#include <memory>

namespace myflash {
class CFlash;
}

class ReelpanePlayWindow : public QLabel
{
public:
    // `movie` is loaded and sized already.
    explicit ReelpanePlayWindow(std::unique_ptr<myflash::CFlash> movie);
    ~ReelpanePlayWindow() override;

private:
    void showCurrentFrame();

    std::unique_ptr<myflash::CFlash> m_movie;
    QTimer m_timer;
};
