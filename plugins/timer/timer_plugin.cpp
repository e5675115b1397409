// The digital clock plug-in's export: its table, built on the clock-type frame, and the
// fingerprint of the records it was built against. The editor is the library's one CTimerDlg;
// the send data and the preview are built from the records each call passes, at the current time.
// No exception leaves an entry: a call that fails gives what a call without a record gives.

#include "lxedit/fonts/private_fonts.h"
#include "plugin-api/item_data_records.h"
#include "plugin-api/plugin_abi.h"
#include "plugins/clockframe/clock_frame.h"
#include "plugins/clockframe/clock_planes.h"
#include "plugins/common/guarded_entry.h"
#include "plugins/timer/timer_editor.h"
#include "plugins/timer/timer_glyphs.h"
#include "plugins/timer/timer_render.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPointer>

namespace {

constexpr clockframe::ClockPluginTraits kTimerTraits{
    .itemType = 3,
    .previewLength = clockframe::PreviewLengthRule::QuarterBuffer,
    .previewsEmptyArea = true,
};
using Frame = clockframe::ClockFrame<kTimerTraits>;

QPointer<CTimerDlg>& editor()
{
    static QPointer<CTimerDlg> dialog;
    return dialog;
}

// The hours-and-minutes style blinks its colon: every second preview leaves it out.
bool nextColonHidden()
{
    static bool hidden = true;
    hidden = !hidden;
    return hidden;
}

QWidget* CreateEditor(QWidget* parent, QWidget* notify)
{
    return guardedEntry<QWidget*>(nullptr, [=] {
        if (editor() == nullptr) {
            // The program's own LED fonts are offered beside the installed faces, so that a
            // clock stored in one of them keeps its face when the editor shows it.
            LoadPrivateFonts(QStringLiteral("LX_Font"));
            editor() = new CTimerDlg(parent, notify, QFontDatabase::families());
        }
        CTimerDlg* dialog = editor();
        dialog->SetBorderPlugin(Frame::state().border, Frame::state().borderEditor);
        dialog->show();
        return dialog;
    });
}

void LoadItem(void* params, RegionDisplayInfo* display, RegionContext* context, int)
{
    if (editor() != nullptr)
        editor()->LoadItem(static_cast<TimerItemParams*>(params), display, context);
}

int DestroyEditor()
{
    delete editor().data();
    return -1;
}

int StoreItem()
{
    return editor() != nullptr ? editor()->StoreItem() : 0;
}

void SetBorderPlugin(BorderPluginFunctions* border, QWidget* borderEditor)
{
    Frame::SetBorderPlugin(border, borderEditor);
    if (editor() != nullptr)
        editor()->SetBorderPlugin(border, borderEditor);
}

ItemSendData* BuildSendData(void* params, RegionDisplayInfo* display, RegionContext*, int tag)
{
    if (params == nullptr || display == nullptr)
        return nullptr;
    return guardedEntry<ItemSendData*>(nullptr, [=] {
        const QByteArray bytes = timer::BuildTimerSendData(*static_cast<TimerItemParams*>(params),
                                                           *display, timer::CurrentWallClock());
        return Frame::storeSendData(std::vector<std::uint8_t>(bytes.cbegin(), bytes.cend()), tag);
    });
}

// The clock picture on whole bytes of the screen's columns, as the planes of the area lie.
QImage onScreenColumns(const QImage& picture, int left)
{
    const int offset = ((left % 8) + 8) % 8;
    QImage span(timer::roundUpTo8(offset + picture.width()), picture.height(),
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
            timer::DrawClockPicture(item, timer::CurrentWallClock(), nextColonHidden());
        const auto planes =
            clockframe::packPlanes(onScreenColumns(picture, area->left), display->nColorType,
                                   clockframe::planeThreshold(kTimerTraits, *display));
        return Frame::expandPreview(planes, *area, display->nColorType, display->nZoom, outLength);
    });
}

int PreTranslateMessage(PluginMessage*)
{
    return 0;
}

ItemPluginFunctions table =
    Frame::table({&CreateEditor, &LoadItem, &DestroyEditor, &StoreItem, &BuildSendData,
                  &RenderPreview, &PreTranslateMessage, &SetBorderPlugin});

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
