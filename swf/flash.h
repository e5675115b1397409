#pragma once

// The movie object the Flash area plug-in drives: it loads a movie, keeps a capture size, and
// draws any frame of the movie into a 24-bit image of that size (the stage stretched to it), and
// it can play, stop, rewind, loop and seek as the capture worker asks. It owns its movie player
// and its frame image; a pointer from GetFrameImage stays good until the next size change, load
// or destruction. Showing a movie in a window of its own is the plug-in's part, not this one's.
// Frame numbers are 0-based, as the player control this object stands in for counts them (the
// capture asks for frame 20 × i / (count + 1), frame 0 meaning the one on show): frame 0 is the
// movie's first frame, GetTotalFrames() - 1 its last. The object does not lock itself: a caller
// that captures from a worker thread holds Lock()..UnLock() around the whole capture.

#include "swf/swf_error.h"

#include "platform/small_file.h"

#include <QImage>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace swf {
class TimelinePlayer;
struct Movie;
} // namespace swf

namespace myflash {

// The renderer is part of the program, so a movie player is always there: true.
bool InitFlash();

class CFlash
{
public:
    // Milliseconds of a steady clock; the time by which a playing movie moves on.
    using Clock = std::function<qint64()>;

    CFlash();
    explicit CFlash(Clock clock);
    ~CFlash();
    CFlash(const CFlash&) = delete;
    CFlash& operator=(const CFlash&) = delete;

    // Loads the movie, sets the capture size and starts playing. False when the movie cannot be
    // read, its stage is empty or inverted, or the size cannot be taken (LoadError() says why);
    // the previous movie is gone either way.
    bool LoadMovie(const QString& path, int width, int height);
    // False when the size is the current one and there is no frame image, or not positive or
    // over 16 megapixels; true without a change when no movie was loaded yet; otherwise a new
    // frame image of that size.
    bool SetWidthAndHeight(int width, int height);
    // Draws 0-based frame `frame` (after seeking there; frame 1 is the movie's second) or, for 0,
    // the frame on show now; null without a movie or frame image, or when the movie cannot be
    // played or drawn (LoadError() says why).
    const QImage* GetFrameImage(int frame);
    // Draws as GetFrameImage does but returns the 32-bit picture the frame was drawn into
    // (QImage::Format_RGB32, the capture size), without the 24-bit copy: for a capture that reads
    // each pixel once. It stays good until the next draw, size change, load or destruction.
    const QImage* GetFrameCanvas(int frame);
    // The number of frames; 0 without a movie.
    long GetTotalFrames() const;
    bool IsLoaded() const { return m_loaded; }
    QString GetFlashPath() const { return m_path; }
    void Lock() { m_lock.lock(); }
    void UnLock() { m_lock.unlock(); }

    // The controls the capture worker uses.
    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    // Back to frame 0.
    void Rewind();
    void SetLoop(bool loop) { m_loop = loop; }
    bool GetLoop() const { return m_loop; }
    // 0-based, held to the movie's frames.
    void GotoFrame(int frame);
    // 0-based.
    int CurrentFrame();

    // LED targets take their pictures without antialiasing; on by default.
    void SetAntialias(bool antialias) { m_antialias = antialias; }
    swf::SwfError LoadError() const { return m_error; }
    // Why LoadMovie read no file (a pipe, a device, a file too large); None when it read one.
    FileReadFault LoadReadFault() const { return m_readFault; }
    // The tag kinds and placement features of the movie that are not drawn: when not empty the
    // movie is only partly supported.
    QStringList SkippedKinds() const;
    const swf::Movie* GetMovie() const;

private:
    void SafeRelease();
    // Brings a playing movie to the frame its clock has reached.
    void CatchUp();
    // Plays `frames` frames on from the one on show, looping or holding the last.
    void PlayOn(qint64 frames);
    void Rebase();

    Clock m_clock;
    std::unique_ptr<swf::TimelinePlayer> m_player;
    QString m_path;
    bool m_loaded = false;
    int m_width = 0;
    int m_height = 0;
    QImage m_frameImage; // 24-bit; null until a size is set on a loaded movie
    QImage m_canvas;     // where frames are drawn before they become 24-bit
    QRecursiveMutex m_lock;
    bool m_playing = false;
    bool m_loop = true;
    bool m_antialias = true;
    qint64 m_playStartMs = 0;
    qint64 m_framesPlayed = 0; // since m_playStartMs
    swf::SwfError m_error = swf::SwfError::None;
    FileReadFault m_readFault = FileReadFault::None;
};

} // namespace myflash
