#pragma once

// HypertextPage: the hypertext area's page in the program's property pane. It shows the area's
// rectangle and border, the page list with its add, delete and move buttons, the effects, speeds
// and dwell of the selected page with the continuous-move options, and, for picture pages, the
// colour filter. The rules live in hypertext_form.h; pages are added, moved and rendered by
// hypertext_pages.h and hypertext_render.h. Every change goes into the bound HyperTextItemParams
// and is told to the notify window (the canvas).
//
// The records (params, display, context) belong to the program and are bound with LoadItem. The
// window keeps the layout the editor library renders the bound area's page files with.
//
// The controls are built and connected in hypertext_page_layout.cpp.

#include "plugin-api/item/item_params_hypertext.h"
#include "plugin-api/libraries/editor_library.h"
#include "plugins/common/effect_controls.h"
#include "plugins/common/item_page_prompts.h"
#include "plugins/hypertext/hypertext_form.h"
#include "plugins/hypertext/hypertext_render.h"
#include "plugins/item_frame/editor/item_editor_page.h"
#include "plugins/item_frame/editor/page_field_keys.h"

#include <array>
#include <optional>

class MenuButtonFrame;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class RangedNumberEdit;
struct PluginMessage;

class HypertextPage : public item_frame::ItemEditorPage<HyperTextItemParams>, public ItemPagePrompts
{
public:
    // `library` is the editor library's table (null without it: rich-text pages then render
    // nothing).
    HypertextPage(QWidget* parent, QWidget* notify, const EditorFunctions* library);

    // Binds the records (a null block unbinds) and shows the area. An area without pages gets a
    // first, new rich-text page.
    void LoadItem(HyperTextItemParams* params, RegionDisplayInfo* display, RegionContext* context,
                  int show);
    // Writes the shown page's controls and the border settings into the bound block; returns 0.
    int StoreItem();

    // The program's pre-translation of a message of its loop: a key pressed in this page is
    // handled as the page's own keys are (below); nonzero when it was, and must go no further.
    int PreTranslateMessage(PluginMessage* message);

    // The add menu's operations, as its three items run them.
    void AddNewRichTextPage();
    void AddRichTextPage();
    void AddPicture();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    QGroupBox* createRectangleGroup();
    QGroupBox* createEffectGroup();
    QGroupBox* createPageGroup();
    QGroupBox* createFilterGroup();
    void connectEffectControls();
    void applyTexts();
    void FillControls();
    void fillPageList();
    void appendPageRow(const QString& name);
    void showPage(const hypertext::PageControls& page);
    void showEffects(int display, int clear);
    void offerColourFilter(bool offer);
    hypertext::PageControls shownControls() const;
    void storeShownPage();
    hypertext::AreaBounds bounds() const;

    void addPage(const QString& path, bool openInEditor, bool fromEditor);
    void openPage(int index, bool openInEditor, bool fromEditor);
    hypertext::HypertextRenderContext& renderContext();

    void OnPageSelected(int row);
    void OnPageActivated(int row);
    void OnDeletePage();
    void OnMovePage(int step);
    void OnAddButton();
    // True when the typed value was taken.
    bool OnPositionCommitted(QLineEdit* edit);
    void OnBorderChecked(bool on) override;
    void OnBorderButton() override;
    void OnContinuousChecked(bool on);
    void OnContinuousDirection(hypertext::MoveDirection direction);
    void OnContinuousSpeed(int index);
    void OnDwellCommitted();
    void OnThresholdMoved(int channel, int value);
    void ToggleMoreSettings();
    LRESULT OnRectChanged(WPARAM, LPARAM) override;
    LRESULT OnLanguageChanged(const WindowMessage& message);
    LRESULT OnEditorNotify(WPARAM, LPARAM);
    LRESULT OnEffectChosen(WPARAM, LPARAM);

    hypertext::PageSelection m_selection;

    // Rendering the bound area's pages as they are added or opened.
    const EditorFunctions* m_library = nullptr;
    QString m_languageName;
    hypertext::HypertextRenderContext m_render;

    // The effect settings and the effects as chosen.
    EffectControls m_effects;

    // The page is modeless: Escape never closes it. Enter in a position field applies the field,
    // has the canvas redraw the areas and sends the field's caret to its end.
    std::optional<item_frame::PageFieldKeys> m_keys;
    QCheckBox* m_moreCheck = nullptr;
    QLabel* m_moreLabel = nullptr;
    // Pages.
    QGroupBox* m_pageGroup = nullptr;
    QListWidget* m_pageList = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_upButton = nullptr;
    QPushButton* m_downButton = nullptr;
    QMenu* m_addMenu = nullptr;
    // Colour filter.
    QGroupBox* m_filterGroup = nullptr;
    std::array<QSlider*, 3> m_thresholds = {};
};
