#include "swf/flash.h"

#include "swf/playing/movie_renderer.h"
#include "swf/playing/timeline_player.h"
#include "swf/reading/movie_reader.h"
#include "swf/reading/tag_kinds.h"

#include <QElapsedTimer>

namespace myflash {

namespace {

constexpr qint64 MaxFramePixels = 16 * 1024 * 1024;

CFlash::Clock steadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

} // namespace

bool InitFlash()
{
    return true;
}

CFlash::CFlash()
    : CFlash(steadyClock())
{}

CFlash::CFlash(Clock clock)
    : m_clock(std::move(clock))
{}

CFlash::~CFlash() = default;

void CFlash::SafeRelease()
{
    m_player.reset();
    m_frameImage = QImage();
    m_canvas = QImage();
    m_playing = false;
}

bool CFlash::LoadMovie(const QString& path, int width, int height)
{
    SafeRelease();
    const swf::MovieResult result = swf::readMovieFile(path);
    m_error = result.movie ? swf::stageError(*result.movie) : result.error;
    m_readFault = result.readFault;
    if (!result.movie || m_error != swf::SwfError::None)
        return false;
    m_player = std::make_unique<swf::TimelinePlayer>(result.movie);
    // A new movie always gets a frame image, also at the size of the one before.
    m_width = m_height = 0;
    if (!SetWidthAndHeight(width, height)) {
        SafeRelease();
        m_error = swf::SwfError::BadFrameSize;
        return false;
    }
    m_path = path;
    m_loaded = true;
    Play();
    return true;
}

bool CFlash::SetWidthAndHeight(int width, int height)
{
    if (width == m_width && height == m_height && m_frameImage.isNull())
        return false;
    if (!m_player)
        return true;
    if (width <= 0 || height <= 0 || qint64(width) * height > MaxFramePixels)
        return false;
    m_width = width;
    m_height = height;
    m_frameImage = QImage(width, height, QImage::Format_RGB888);
    m_canvas = QImage(width, height, QImage::Format_RGB32);
    return !m_frameImage.isNull() && !m_canvas.isNull();
}

const QImage* CFlash::GetFrameImage(int frame)
{
    if (!GetFrameCanvas(frame))
        return nullptr;
    m_frameImage = m_canvas.convertToFormat(QImage::Format_RGB888);
    return &m_frameImage;
}

const QImage* CFlash::GetFrameCanvas(int frame)
{
    if (!m_player)
        return nullptr;
    if (frame > 0)
        GotoFrame(frame);
    if (m_frameImage.isNull())
        return nullptr;
    CatchUp();
    if (m_player->error() != swf::SwfError::None) {
        m_error = m_player->error();
        return nullptr;
    }
    if (!swf::renderFrame(*m_player, m_canvas, m_antialias)) {
        m_error = swf::SwfError::TooComplex;
        return nullptr;
    }
    return &m_canvas;
}

long CFlash::GetTotalFrames() const
{
    return m_player ? m_player->totalFrames() : 0;
}

void CFlash::Play()
{
    if (!m_player || m_playing)
        return;
    m_playing = true;
    Rebase();
}

void CFlash::Stop()
{
    CatchUp();
    m_playing = false;
}

void CFlash::Rewind()
{
    GotoFrame(0);
}

void CFlash::GotoFrame(int frame)
{
    if (!m_player)
        return;
    m_player->gotoFrame(std::max(frame, 0) + 1); // the player counts from 1
    Rebase();
}

int CFlash::CurrentFrame()
{
    CatchUp();
    return m_player ? std::max(m_player->currentFrame() - 1, 0) : 0;
}

void CFlash::Rebase()
{
    m_playStartMs = m_clock();
    m_framesPlayed = 0;
}

void CFlash::CatchUp()
{
    if (!m_player)
        return;
    if (m_player->currentFrame() < 1)
        m_player->gotoFrame(1);
    const double rate = m_player->movie().frameRate;
    if (!m_playing || !(rate > 0))
        return;
    const qint64 due = qint64((m_clock() - m_playStartMs) * rate / 1000);
    const qint64 frames = due - m_framesPlayed;
    m_framesPlayed = due;
    if (frames > 0)
        PlayOn(frames);
}

// Past the end of a looping movie: to its last frame, round to frame 1 playing on, then on from
// there. Whole loops that a capture fell behind by are skipped, so that each part is one bounded
// seek.
void CFlash::PlayOn(qint64 frames)
{
    const qint64 total = m_player->totalFrames();
    const qint64 target = m_player->currentFrame() + frames;
    if (!m_loop || target <= total) {
        m_player->gotoFrame(int(std::min(target, total)));
        return;
    }
    m_player->gotoFrame(int(total));
    m_player->nextFrame(true);
    m_player->gotoFrame(int((target - 1) % total + 1));
}

QStringList CFlash::SkippedKinds() const
{
    QStringList kinds;
    if (!m_player)
        return kinds;
    const swf::Movie& movie = m_player->movie();
    for (const auto& [code, kind] : movie.tagKinds) {
        if (kind.skipped)
            kinds.append(swf::tagKindName(code));
    }
    kinds.append(movie.skippedFeatures.keys());
    return kinds;
}

const swf::Movie* CFlash::GetMovie() const
{
    return m_player ? &m_player->movie() : nullptr;
}

} // namespace myflash
