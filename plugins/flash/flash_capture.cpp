#include "plugins/flash/flash_capture.h"

#include "player/plugin_thread.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/region_records.h"
#include "plugins/flash/flash_render.h"
#include "plugins/flash/frame_block_ledger.h"
#include "swf/flash.h"
#include "swf/reading/swf_container.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <functional>

// The program checks the movie an area names against the limit of the reader that reads it.
static_assert(kLargestMovieFile == swf::MaxMovieFileBytes);

namespace flash {

namespace {

// One capture run: the job's own movie, what it captures and where the frames go. Owned by the
// job's thread, deleted by its end function.
struct CaptureJob
{
    std::unique_ptr<myflash::CFlash> movie; // null: every frame stays dark
    MovieArea area;
    Thresholds levels;
    FlashItemParams params;
    int frames = 0;
    int next = 0;
    std::uint8_t* data = nullptr; // frames x slotBytes, zero on entry
    std::int64_t slotBytes = 0;
    bool recording = false;
    // The movie's own clock while it records: slot i is taken at i x kRecordInterval_ms.
    qint64 movieTime_ms = 0;
    // The preview's job takes its pictures no faster than a recording plays; the send capture
    // takes them at once.
    bool paced = false;
    std::function<void()> ended;
};

void beginCapture(CaptureJob& job)
{
    job.movie->SetAntialias(false);
    if (job.recording) {
        job.movie->Rewind();
        job.movie->SetLoop(true);
        job.movie->Play();
    } else {
        // Stepping shows the movie's frames as the file has them, whatever a playing movie
        // would have reached, so an area always gives the same data.
        job.movie->Stop();
    }
}

const QImage* capturePicture(CaptureJob& job)
{
    if (job.recording)
        job.movieTime_ms = qint64(job.next) * kRecordInterval_ms;
    else
        job.movie->GotoFrame(steppedMovieFrame(job.params, job.next));
    return job.movie->GetFrameCanvas(0);
}

bool captureStep(void* context, ThreadQueue& queue)
{
    auto& job = *static_cast<CaptureJob*>(context);
    if (!job.movie || job.next >= job.frames)
        return false;
    if (job.next == 0)
        beginCapture(job);
    if (const QImage* picture = capturePicture(job))
        thresholdFrame(*picture, job.area, job.levels, job.data + job.next * job.slotBytes);
    ++job.next;
    if (job.paced && job.recording && job.next < job.frames && !queue.sleepFor(kRecordInterval_ms))
        return false;
    return job.next < job.frames;
}

void captureEnd(void* context)
{
    std::unique_ptr<CaptureJob> job(static_cast<CaptureJob*>(context));
    if (job->ended)
        job->ended();
}

QString moviePath(const FlashItemParams& params)
{
    const char16_t* path = params.Path;
    const auto length = std::char_traits<char16_t>::length(path);
    return QString::fromUtf16(path, qsizetype(std::min<std::size_t>(length, kItemPathLength - 1)));
}

// The job of an area before its frames are known.
std::unique_ptr<CaptureJob> newJob(const FlashItemParams& params, const RegionDisplayInfo& display,
                                   PlaneOrder order)
{
    auto job = std::make_unique<CaptureJob>();
    job->params = params;
    job->area = movieArea(params);
    job->levels = thresholds(params, display, order);
    job->recording = params.bRecord != 0 && params.nRecordTime > 0;
    // A recording plays the movie by the job's clock, never the machine's: the same area gives
    // the same frames on every run.
    if (!job->area.empty())
        job->movie = loadAreaMovie(params, [time = &job->movieTime_ms] { return *time; });
    std::optional<long> total;
    if (job->movie)
        total = job->movie->GetTotalFrames();
    job->frames = captureFrameCount(params, total);
    return job;
}

std::optional<std::int64_t> jobDataSize(const CaptureJob& job, const RegionDisplayInfo& display)
{
    return frameDataSize(job.area, planeCount(display), job.frames);
}

// Runs the job on its thread while this thread's event loop runs, user input held back so that
// nothing starts a second capture meanwhile; returns once the job has ended.
void runWhileEventLoopRuns(std::unique_ptr<CaptureJob> job)
{
    QEventLoop loop;
    const QCoreApplication* application = QCoreApplication::instance();
    const bool withLoop = application && application->thread() == QThread::currentThread();
    if (withLoop)
        job->ended = [&loop] { QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection); };
    std::unique_ptr<WorkerThread> thread =
        startPluginThread(captureStep, job.release(), captureEnd);
    if (withLoop)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The end function has run once the thread has; only then may the loop go.
    while (!thread->join(WorkerThread::kDestructorJoin_ms)) {
    }
}

} // namespace

std::unique_ptr<myflash::CFlash> loadAreaMovie(const FlashItemParams& params,
                                               myflash::CFlash::Clock clock)
{
    const QString path = moviePath(params);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    const MovieArea area = movieArea(params);
    auto movie = clock ? std::make_unique<myflash::CFlash>(std::move(clock))
                       : std::make_unique<myflash::CFlash>();
    if (!movie->LoadMovie(path, area.width, area.height))
        return nullptr;
    return movie;
}

std::optional<std::vector<std::uint8_t>> captureSendData(const FlashItemParams& params,
                                                         const RegionDisplayInfo& display)
{
    std::unique_ptr<CaptureJob> job = newJob(params, display, sendPlaneOrder(display));
    const std::optional<std::int64_t> size = jobDataSize(*job, display);
    if (!size)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(std::size_t(kSendHeadBytes + *size), 0);
    writeSendHead(bytes.data(), params, job->frames);
    job->data = bytes.data() + kSendHeadBytes;
    job->slotBytes = *size / job->frames;
    // Frames the controller cannot hold are sent dark rather than captured.
    if (*size > params.memoryLimit)
        job->movie.reset();
    runWhileEventLoopRuns(std::move(job));
    return bytes;
}

void startFrameCapture(FrameDataResult& out, const FlashItemParams& params,
                       const RegionDisplayInfo& display, FrameBlockLedger& ledger)
{
    out.colorType = std::uint8_t(std::clamp(display.nColorType, 0, 2));
    out.zoom = display.nZoom;
    out.screenWidth = display.nScreenWidth;
    out.screenHeight = display.nScreenHeight;
    out.data = nullptr;
    out.length = 0;
    out.frameCount = 0;
    out.playerThread = nullptr;
    out.playerStop = 0;
    std::unique_ptr<CaptureJob> job = newJob(params, display, PlaneOrder::RedGreenBlue);
    const std::optional<std::int64_t> size = jobDataSize(*job, display);
    if (!size)
        return;
    std::uint8_t* block = ledger.allocate(int(kFrameBlockHeadBytes + *size));
    if (!block)
        return;
    writeFrameBlockHead(block, params, job->area, job->frames, *size);
    job->data = block + kFrameBlockHeadBytes;
    job->slotBytes = *size / job->frames;
    job->paced = true;
    out.data = block;
    out.length = std::int32_t(kFrameBlockHeadBytes + *size);
    out.frameCount = job->frames;
    std::unique_ptr<WorkerThread> thread =
        startPluginThread(captureStep, job.release(), captureEnd);
    out.playerThread = thread.get();
    ledger.attachJob(block, std::move(thread));
}

} // namespace flash
