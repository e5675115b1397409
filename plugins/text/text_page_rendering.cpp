#include "plugins/text/text_page.h"

#include "plugins/item_frame/editor/clock_editor_fields.h"

#include "controls/lists/colour_combo_box.h"
#include "platform/app_folders.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/libraries/background_library.h"
#include "plugin-api/plugin_loader.h"
#include "plugins/common/effect_picker.h"
#include "plugins/common/menu_button_frame.h"
#include "plugins/common/ranged_number_edit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>

namespace {

using namespace text;

using item_frame::ShowNumber;

} // namespace

// ---- Rendering -------------------------------------------------------------------------------

bool TextPage::refreshBuildLayout(TextItemParams* params, RegionDisplayInfo* display,
                                  RegionContext* context)
{
    if (params == nullptr)
        return false;
    // A call without the screen's records renders on the screen of the call before; the block's
    // own words always come from the block given, whose text is alive.
    if (display != nullptr && context != nullptr)
        m_buildScreen = *display;
    const RegionContext anyContext;
    UpdateTextLayout(m_buildLayout, *params, &m_buildScreen, &anyContext);
    return true;
}

TextRenderContext TextPage::buildContext(TextItemParams* params)
{
    return {m_library, m_textEditor, &m_buildLayout, params, m_strokeColour, m_backgroundColour};
}

ItemSendData* TextPage::BuildSendData(TextItemParams* params, RegionDisplayInfo* display,
                                      RegionContext* context)
{
    if (!refreshBuildLayout(params, display, context))
        return nullptr;
    TextRenderContext render = buildContext(params);
    std::optional<std::vector<std::uint8_t>> bytes = BuildSendBytes(render, m_buildScreen);
    if (!bytes)
        return nullptr;
    m_sendBuffer = std::move(*bytes);
    m_sendData.data = m_sendBuffer.data();
    m_sendData.length = std::int32_t(m_sendBuffer.size());
    return &m_sendData;
}

void TextPage::BuildFrameData(FrameDataResult* out, TextItemParams* params,
                              RegionDisplayInfo* display, RegionContext* context)
{
    if (out == nullptr || !refreshBuildLayout(params, display, context))
        return;
    TextRenderContext render = buildContext(params);
    BuildFrameBlock(*out, render, m_buildScreen);
}

const std::uint8_t* TextPage::RenderPreview(int page, int* outLength, TextItemParams* params,
                                            RegionDisplayInfo* display, RegionContext* context)
{
    if (outLength != nullptr)
        *outLength = 0;
    if (params == nullptr || outLength == nullptr || !refreshBuildLayout(params, display, context))
        return nullptr;
    // The bound area's own preview also brings its page up to date: its size and colour lists.
    if (params == m_params && m_display != nullptr) {
        ShowNumber(m_rect.areaW(), params->rect.AreaW);
        ShowNumber(m_rect.areaH(), params->rect.AreaH);
        FillColourLists(false);
        enableOptionControls();
    }
    TextRenderContext render = buildContext(params);
    const int zoom = m_buildLayout.zoom;
    std::optional<PreviewPicture> picture = RenderPreviewPixels(render, page, zoom);
    if (!picture)
        return nullptr;
    m_previewPicture = std::move(picture->pixels);
    *outLength = int(m_previewPicture.size());
    notify(WM_ITEM_PAGECHANGED);
    return m_previewPicture.data();
}
