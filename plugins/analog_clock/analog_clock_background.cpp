#include "plugins/analog_clock/analog_clock_background.h"

#include "platform/app_folders.h"
#include "plugins/analog_clock/analog_clock_form.h"
#include "plugins/analog_clock/analog_clock_layout.h"
#include "plugins/item_frame/editor_library_binding.h"

#include <QDateTime>
#include <QDir>

#include <cstring>
#include <optional>
#include <string>

DialBackgroundPage::DialBackgroundPage(item_frame::EditorLibraryBinding& library)
    : m_library(library)
{}

DialBackgroundPage::~DialBackgroundPage()
{
    // A render without a page lets the library release the last frames.
    if (m_frames.data != nullptr) {
        EditorItemRecord none;
        m_library.renderFile(&m_frames, &none, nullptr, 0, nullptr);
    }
}

void DialBackgroundPage::edit(DialItemParams& params, const RegionDisplayInfo& display)
{
    const QString folder = GetHypertextDirectory();
    QString path = analog_clock::PageFilePath(params.HF_PATH_Dial, folder);
    if (path.isEmpty() && !folder.isEmpty())
        path = QDir(folder).filePath(
            analog_clock::FreshPageName(folder, QDateTime::currentDateTime()));
    params.HF_PATH_Dial = path;
    render(params, display, 1);
}

void DialBackgroundPage::refresh(DialItemParams& params, const RegionDisplayInfo& display)
{
    render(params, display, 0);
}

void DialBackgroundPage::render(DialItemParams& params, const RegionDisplayInfo& display, int mode)
{
    std::optional<EditorItemRecord> record = item_frame::editorItemRecord(&params, &display);
    if (!record || !m_library.isBound())
        return;
    const QString path = analog_clock::PageFilePath(params.HF_PATH_Dial, GetHypertextDirectory());
    if (path.isEmpty() && mode == 0)
        return;
    m_library.loadEditor(nullptr, &*record, 0);
    const std::u16string file = path.toStdU16String();
    const std::u16string language = m_languageName.toStdU16String();
    if (m_library.renderFile(&m_frames, &*record, path.isEmpty() ? nullptr : file.c_str(), mode,
                             language.c_str()) == 0 ||
        m_frames.valid == 0)
        return;
    params.VAlign_Dial = record->verticalAlign;
    replacePixels(params, analog_clock::BackgroundPixels(
                              m_frames.data, m_frames.length, m_frames.frameCount, params.rect,
                              analog_clock::DialBorderWidth(params), display.nColorType));
}

void DialBackgroundPage::replacePixels(DialItemParams& params, const QByteArray& pixels)
{
    if (pixels.isEmpty())
        return;
    auto* buffer = static_cast<std::uint8_t*>(m_library.allocBuffer(int(pixels.size())));
    if (buffer == nullptr)
        return;
    std::memcpy(buffer, pixels.constData(), std::size_t(pixels.size()));
    m_library.freeBuffer(params.Back_Text_Dial);
    params.Back_Text_Dial = buffer;
    params.fixedTextLength = std::int32_t(pixels.size());
}
