// What an area's item plug-in gives the program through one of its entries, for any kind of
// area: `area-data`. The project is opened as `image` opens it, and each entry is called as the
// program calls it: the send bytes as the screen image takes them (entry 4), the frame block a
// preview plays (entry 10) once a movie's capture job has ended, or one page's preview rows
// (entry 12).

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/project_area.h"

#include "model/area/region.h"
#include "model/area/region_plugin_host.h"
#include "platform/atomic_file.h"
#include "platform/threads/worker_thread.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/item/item_plugin_host.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <climits>

namespace {

// A movie's capture job may take this long to fill the frame block.
constexpr int kCaptureWait_ms = 120000;
// How often the wait for the capture job lets this thread's events run.
constexpr int kCapturePoll_ms = 20;

enum class AreaEntry { Send, Frames, Preview };

struct AreaDataRequest
{
    lxtool::AreaLocation location;
    AreaEntry entry = AreaEntry::Send;
    int page = 0; // the page argument of the preview entry
    QString outputPath;
};

// The bytes an entry gave, copied at once since they stay the plug-in's, and the line that
// describes them.
struct AreaBytes
{
    QByteArray bytes;
    QString summary;
};

std::optional<AreaDataRequest> parseAreaDataRequest(QStringList arguments)
{
    const bool send = arguments.removeAll(QStringLiteral("--send")) > 0;
    const bool frames = arguments.removeAll(QStringLiteral("--frames")) > 0;
    const std::optional<QString> output = lxtool::takeOutputPath(arguments);
    const auto parsed =
        lxtool::parseArguments(arguments, {QStringLiteral("screen"), QStringLiteral("program"),
                                           QStringLiteral("area"), QStringLiteral("preview")});
    if (!output || !parsed || parsed->positional.size() != 1)
        return std::nullopt;
    const bool preview = parsed->options.contains(QStringLiteral("preview"));
    if (int(send) + int(frames) + int(preview) != 1) {
        lxtool::err() << "lxtool: give exactly one of --send, --frames and --preview" << Qt::endl;
        return std::nullopt;
    }
    const auto screen = lxtool::numberOption(*parsed, QStringLiteral("screen"), 0, INT_MAX, 0);
    const auto program = lxtool::numberOption(*parsed, QStringLiteral("program"), 0, INT_MAX);
    const auto area = lxtool::numberOption(*parsed, QStringLiteral("area"), 0, INT_MAX);
    const auto page = lxtool::numberOption(*parsed, QStringLiteral("preview"), 0, INT_MAX, 0);
    if (!screen || !program || !area || !page)
        return std::nullopt;
    AreaDataRequest request;
    request.location = {parsed->positional.first(), int(*screen), int(*program), int(*area), 0};
    request.entry = send ? AreaEntry::Send : frames ? AreaEntry::Frames : AreaEntry::Preview;
    request.page = int(*page);
    request.outputPath = *output;
    return request;
}

QByteArray copyOf(const std::uint8_t* data, qint64 length)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(length));
}

std::optional<AreaBytes> sendData(CRegion& area, const ItemPluginFunctions& table, void* block)
{
    // As the screen image asks: the multi-colour text encodes every page for the page word -1.
    const bool allPages = area.kind() == kColorTextArea;
    const int page = area.GetCurrentPage();
    if (allPages)
        area.SetCurrentPage(-1);
    const ItemSendData* sent = table.BuildSendData(block, &area.display(), &area.context(), 0);
    if (allPages)
        area.SetCurrentPage(page);
    if (!sent || !sent->data || sent->length <= 0)
        return std::nullopt;
    return AreaBytes{copyOf(sent->data, sent->length),
                     QStringLiteral("bytes %1").arg(sent->length)};
}

// Waits for a movie's capture job while this thread's events run; false when it goes on past the
// wait. The area stops a job that is still running when it goes.
bool waitForCapture(WorkerThread& capture)
{
    const QDeadlineTimer deadline(kCaptureWait_ms);
    while (!capture.join(kCapturePoll_ms)) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

std::optional<AreaBytes> frameData(CRegion& area)
{
    const FrameDataResult& frames = *area.BuildFrameData();
    if (frames.playerThread && !waitForCapture(*frames.playerThread)) {
        lxtool::err() << "lxtool: the area's capture job did not end within "
                      << kCaptureWait_ms / 1000 << " s" << Qt::endl;
        return std::nullopt;
    }
    if (!frames.data || frames.length <= 0)
        return std::nullopt;
    return AreaBytes{copyOf(frames.data, frames.length),
                     QStringLiteral("bytes %1 colour-type %2 zoom %3 screen %4 %5")
                         .arg(frames.length)
                         .arg(frames.colorType)
                         .arg(frames.zoom)
                         .arg(frames.screenWidth)
                         .arg(frames.screenHeight)};
}

std::optional<AreaBytes> previewRows(CRegion& area, const ItemPluginFunctions& table, void* block,
                                     int page)
{
    int length = 0;
    const std::uint8_t* rows =
        table.RenderPreview(page, &length, block, &area.display(), &area.context());
    if (!rows || length <= 0)
        return std::nullopt;
    return AreaBytes{copyOf(rows, length), QStringLiteral("bytes %1 pages %2 page %3")
                                               .arg(length)
                                               .arg(area.GetPageCount())
                                               .arg(area.GetCurrentPage())};
}

const char* entryName(AreaEntry entry)
{
    switch (entry) {
    case AreaEntry::Send:
        return "send data (entry 4)";
    case AreaEntry::Frames:
        return "frame data (entry 10)";
    case AreaEntry::Preview:
        return "preview rows (entry 12)";
    }
    return "";
}

int writeAreaData(CRegion& area, const AreaDataRequest& request)
{
    ItemPluginFunctions* table = area.GetPluginTable();
    void* block = table ? area.GetParamBlock() : nullptr;
    if (!block) {
        lxtool::err() << "lxtool: area " << request.location.area << " (kind " << area.kind()
                      << ") has no item plug-in in this build" << Qt::endl;
        return 1;
    }
    // Some plug-ins render only through their editor.
    RegionPluginHost()->EnsureEditorWindow(area.pluginType());
    std::optional<AreaBytes> data;
    switch (request.entry) {
    case AreaEntry::Send:
        data = sendData(area, *table, block);
        break;
    case AreaEntry::Frames:
        data = frameData(area);
        break;
    case AreaEntry::Preview:
        data = previewRows(area, *table, block, request.page);
        break;
    }
    if (!data) {
        lxtool::err() << "lxtool: the area's plug-in gives no " << entryName(request.entry)
                      << Qt::endl;
        return 1;
    }
    if (const FileWriteResult written = writeFileAtomically(request.outputPath, data->bytes);
        !written) {
        lxtool::err() << "lxtool: " << request.outputPath << " not written: " << written.error
                      << Qt::endl;
        return 1;
    }
    lxtool::out() << data->summary << '\n';
    return 0;
}

} // namespace

LXTOOL_COMMAND(areaData, "area-data",
               "FILE.lx3 [--screen N] --program P --area A [--send] [--frames] [--preview PAGE] "
               "-o OUT",
               "FILE.lx3 OUT",
               "write what an area's item plug-in gives: send bytes, preview frame block or one "
               "page's preview rows (program and area from 0)")
{
    const std::optional<AreaDataRequest> request = parseAreaDataRequest(arguments);
    if (!request)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("area-data")));
    return lxtool::withProjectArea(request->location,
                                   [&](CRegion& area) { return writeAreaData(area, *request); });
}
