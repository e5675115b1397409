#pragma once

// The window the Flash page's play button opens: a movie playing on its own in a top-level window
// centred on the desktop, one picture per frame of the movie at the movie's frame rate. It owns its
// movie; nothing else in the program shows a movie in a window.

#include "swf/flash.h"
#include "swf/swf_error.h"

#include <QLabel>
#include <QTimer>

#include <memory>

class FlashPlayWindow : public QLabel
{
public:
    // `clock` moves the movie on (a steady clock when empty).
    explicit FlashPlayWindow(myflash::CFlash::Clock clock = {});
    ~FlashPlayWindow() override;

    // Loads the movie at `path` at `width` x `height` and shows it playing. False, with nothing
    // shown, when the file does not exist or the movie cannot be read (LoadError() says why).
    bool Show(const QString& path, int width, int height);
    swf::SwfError LoadError() const { return m_movie->LoadError(); }
    FileReadFault LoadReadFault() const { return m_movie->LoadReadFault(); }
    // The time between two pictures: one frame of the movie; 0 for a movie without a frame rate,
    // which stays on its first picture.
    int frameInterval_ms() const;

private:
    void showCurrentFrame();

    std::unique_ptr<myflash::CFlash> m_movie;
    QTimer m_timer;
};
