// The digital clock plug-in's export: its table, built on the clock-type frame, and the
// fingerprint of the records it was built against. The editor is the library's one CTimerDlg;
// the send data and the preview are built from the records each call passes, at the current time.
// No exception leaves an entry: a call that fails gives what a call without a record gives.

#include "plugin-api/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/clockframe/clock_editor_entries.h"
#include "plugins/clockframe/clock_frame.h"
#include "plugins/clockframe/clock_planes.h"
#include "plugins/common/guarded_entry.h"
#include "plugins/timer/timer_editor.h"
#include "plugins/timer/timer_glyphs.h"
#include "plugins/timer/timer_render.h"

#include <QFontDatabase>
#include <QPainter>

namespace {

constexpr clockframe::ClockPluginTraits kTimerTraits{
    .itemType = 3,
    .previewLength = clockframe::PreviewLengthRule::QuarterBuffer,
    .previewsEmptyArea = true,
};
using Frame = clockframe::ClockFrame<kTimerTraits>;

CTimerDlg* makeDialog(QWidget* parent, QWidget* notify)
{
    return new CTimerDlg(parent, notify, QFontDatabase::families());
}

using Entries = clockframe::ClockEditorEntries<CTimerDlg, TimerItemParams, Frame, &makeDialog>;

// The hours-and-minutes style blinks its colon: every second preview leaves it out.
bool nextColonHidden()
{
    static bool hidden = true;
    hidden = !hidden;
    return hidden;
}

ItemSendData* BuildSendData(void* params, RegionDisplayInfo* display, RegionContext*, int tag)
{
    if (params == nullptr || display == nullptr)
        return nullptr;
    return guardedEntry<ItemSendData*>(nullptr, [=] {
        const QByteArray bytes = timer::BuildTimerSendData(
            *static_cast<TimerItemParams*>(params), *display, clockframe::CurrentWallClock());
        return Frame::storeSendData(std::vector<std::uint8_t>(bytes.cbegin(), bytes.cend()), tag);
    });
}

// The clock picture on whole bytes of the screen's columns, as the planes of the area lie.
QImage onScreenColumns(const QImage& picture, int left)
{
    const int offset = ((left % 8) + 8) % 8;
    QImage span(clockframe::roundUpTo8(offset + picture.width()), picture.height(),
                QImage::Format_RGB32);
    span.fill(Qt::black);
    QPainter(&span).drawImage(offset, 0, picture);
    return span;
}

const std::uint8_t* RenderPreview(int, int* outLength, void* params, RegionDisplayInfo* display,
                                  RegionContext* context)
{
    if (outLength != nullptr)
        *outLength = 0;
    if (params == nullptr || display == nullptr || context == nullptr || outLength == nullptr)
        return nullptr;
    return guardedEntry<const std::uint8_t*>(nullptr, [=]() -> const std::uint8_t* {
        const auto& item = *static_cast<TimerItemParams*>(params);
        const auto area =
            clockframe::previewArea(kTimerTraits, item.rect, timer::ClockBorderWidth(item));
        if (!area)
            return nullptr;
        const QImage picture =
            timer::DrawClockPicture(item, clockframe::CurrentWallClock(), nextColonHidden());
        const auto planes =
            clockframe::packPlanes(onScreenColumns(picture, area->left), display->nColorType,
                                   clockframe::planeThreshold(kTimerTraits, *display));
        return Frame::expandPreview(planes, *area, display->nColorType, display->nZoom, outLength);
    });
}

ItemPluginFunctions table = Frame::table(
    {&Entries::CreateEditor, &Entries::LoadItem, &Entries::DestroyEditor, &Entries::StoreItem,
     &BuildSendData, &RenderPreview, &Entries::PreTranslateMessage, &Entries::SetBorderPlugin});

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
