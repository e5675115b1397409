#pragma once

// TextPage: the text area's page in the program's property pane. It shows the area's
// rectangle, its effects, border and text options, and beside them the editor library's editor
// window, which holds the text. Effects and options go into the bound TextItemParams as they are
// chosen; the rectangle is checked first (text_form.h); the text and the remaining words go
// in at StoreItem. It tells its notify window (the canvas) of every change.
//
// The records (params, display, context) belong to the program and are bound with LoadItem. The
// rectangle's values are applied when their field is left; the page leaves Escape and Enter to the
// pane around it. The window keeps the two text layouts the editor library works on: the live one,
// bound to the library's editor, and the build one, refreshed for each send, frame or preview
// request.
//
// The controls are built in text_page_layout.cpp; the send data, frame data and preview the
// plug-in's table asks of the page are rendered in text_page_rendering.cpp.

#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_text.h"
#include "plugin-api/libraries/editor_library.h"
#include "plugins/common/effect_controls.h"
#include "plugins/item_frame/editor/item_editor_page.h"
#include "plugins/text/text_form.h"
#include "plugins/text/text_render.h"

#include <QPointer>

#include <array>
#include <functional>
#include <vector>

class CColourComboBox;
class CDialogEffect;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class RangedNumberEdit;

namespace text {
class StretchSpinBox;
}

class TextPage : public item_frame::ItemEditorPage<TextItemParams>
{
public:
    // `library` is the editor library's table (null without the library): the editor window is
    // then missing and nothing renders.
    TextPage(QWidget* parent, QWidget* notify, const EditorFunctions* library);
    ~TextPage() override;

    // Binds the records (all null unbinds) and shows the area.
    void LoadItem(TextItemParams* params, RegionDisplayInfo* display, RegionContext* context,
                  int show);
    // Writes the editor library's text and the border settings into the bound block; returns 0.
    int StoreItem();
    // Refusals go to `tell` (a language key) instead of a message box.
    void setTellUser(std::function<void(const QString& key)> tell);

    // The back ends of entries 4, 10 and 12. Each renders the block it is given on the screen it
    // is given, or on the screen of the last call that gave one; nothing without a block.
    ItemSendData* BuildSendData(TextItemParams* params, RegionDisplayInfo* display,
                                RegionContext* context);
    void BuildFrameData(FrameDataResult* out, TextItemParams* params, RegionDisplayInfo* display,
                        RegionContext* context);
    const std::uint8_t* RenderPreview(int page, int* outLength, TextItemParams* params,
                                      RegionDisplayInfo* display, RegionContext* context);

    QWidget* textEditor() const { return m_textEditor; }

protected:
    // The page leaves Escape and Enter to the pane around it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    std::array<RangedNumberEdit*, 5> numberEdits() const;
    QGroupBox* createRectangleGroup();
    QGroupBox* createEffectGroup();
    QGroupBox* createMoreGroup();
    void applyTexts();
    void FillControls();
    void FillEffectLists();
    void FillColourLists(bool force);
    void fillSpeedLists();
    void selectSpeed(QComboBox* list, int speed);
    void enableOptionControls();

    void countPages();
    bool refreshBuildLayout(TextItemParams* params, RegionDisplayInfo* display,
                            RegionContext* context);
    text::TextRenderContext buildContext(TextItemParams* params);

    void storeEffects();
    void tellUser(const QString& key);

    void OnPositionEdited(QLineEdit* edit, bool horizontal) override;
    void OnSizeCommitted(QLineEdit* edit, bool horizontal) override;
    void OnPositionCommitted(QLineEdit* edit);
    void OnBorderChecked(bool on) override;
    void OnContinuousChecked(bool on);
    void OnContinuousDirection(int effect);
    void OnContinuousSpeed(int index);
    void OnDwellCommitted();
    void OnVerticalChanged();
    void OnImageBackgroundChecked(bool on);
    void OnImageBackgroundButton();
    void ToggleMoreSettings();
    LRESULT OnLanguageChanged(const WindowMessage& message);
    LRESULT OnEditorNotify(WPARAM, LPARAM);
    LRESULT OnEffectChosen(WPARAM, LPARAM);

    int m_show = 0;

    // The editor library and its window.
    const EditorFunctions* m_library = nullptr;
    QPointer<QWidget> m_textEditor;
    QString m_languageName;
    TextLayout m_liveLayout;
    // The live layout was filled from the bound block: only then do its words go back into it.
    bool m_liveLayoutBound = false;
    TextLayout m_buildLayout;
    // The screen of the last call that gave one.
    RegionDisplayInfo m_buildScreen;
    std::uint32_t m_strokeColour = 0;
    std::uint32_t m_backgroundColour = 0;
    std::vector<std::uint8_t> m_sendBuffer;
    ItemSendData m_sendData;
    std::vector<std::uint8_t> m_previewPicture;

    // The effect settings and the effects as chosen.
    EffectControls m_effects;
    QString m_displayName;
    QString m_clearName;

    // How the user is told of a refusal: a message box unless a test listens.
    std::function<void(const QString& key)> m_tellUser;

    // Under the rectangle.
    QLabel* m_moreLabel = nullptr;
    QCheckBox* m_moreCheck = nullptr;
    // Effects.
    CDialogEffect* m_displayPicker = nullptr;
    CDialogEffect* m_clearPicker = nullptr;
    // More settings.
    QGroupBox* m_moreGroup = nullptr;
    QCheckBox* m_hollow = nullptr;
    QCheckBox* m_stroke = nullptr;
    CColourComboBox* m_strokeList = nullptr;
    QCheckBox* m_areaBackground = nullptr;
    CColourComboBox* m_backgroundList = nullptr;
    QLabel* m_positionLabel = nullptr;
    QSpinBox* m_verticalPosition = nullptr;
    QLabel* m_stretchLabel = nullptr;
    text::StretchSpinBox* m_verticalStretch = nullptr;
    QCheckBox* m_imageBackground = nullptr;
    QPushButton* m_imageBackgroundButton = nullptr;
};
