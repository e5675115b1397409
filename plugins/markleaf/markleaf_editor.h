#pragma once

// CDialogHyperText: the hypertext area's page in the program's property pane. It shows the area's
// rectangle and border, the page list with its add, delete and move buttons, the effects, speeds
// and dwell of the selected page with the continuous-move options, and, for picture pages, the
// colour filter. The rules live in markleaf_form.h; pages are added, moved and rendered by
// markleaf_pages.h and markleaf_render.h. Every change goes into the bound HyperTextItemParams and
// is told to the notify window (the canvas).
//
// The records (params, display, context) belong to the program and are bound with LoadItem. The
// window keeps the layout the editor library renders the bound area's page files with.

#include "platform/window_message.h"
#include "plugin-api/border_plugin.h"
#include "plugin-api/editor_library.h"
#include "plugin-api/item_params_hypertext.h"
#include "plugin-api/region_records.h"
#include "plugins/common/effect_lists.h"
#include "plugins/common/item_border_binding.h"
#include "plugins/common/item_rectangle_fields.h"
#include "plugins/markleaf/markleaf_form.h"
#include "plugins/markleaf/markleaf_render.h"

#include <QPointer>
#include <QWidget>

#include <array>

class CLXMenuButtonFrame;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class RangedNumberEdit;
class UserPrompts;

class CDialogHyperText : public QWidget, public MessageWindow
{
public:
    // `library` is the editor library's table (null without it: rich-text pages then render
    // nothing).
    CDialogHyperText(QWidget* parent, QWidget* notify, const EditorFunctions* library);
    ~CDialogHyperText() override;

    // Binds the records (a null block unbinds) and shows the area. An area without pages gets a
    // first, new rich-text page.
    void LoadItem(HyperTextItemParams* params, RegionDisplayInfo* display, RegionContext* context,
                  int show);
    // Writes the shown page's controls and the border settings into the bound block; returns 0.
    int StoreItem();
    void SetBorderPlugin(BorderPluginFunctions* border, QWidget* borderEditor);
    BorderPluginFunctions* borderPlugin() const { return m_borderBinding.plugin(); }
    // Message boxes and file dialogs go through `prompts` (a test answers them); null restores the
    // desktop's.
    void setPrompts(UserPrompts* prompts);

    HyperTextItemParams* boundItem() const { return m_params; }

    // The add menu's operations, as its three items run them.
    void AddNewRichTextPage();
    void AddRichTextPage();
    void AddPicture();

protected:
    // The "more settings" caption toggles the colour filter when clicked.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    QGroupBox* createRectangleGroup();
    QGroupBox* createEffectGroup();
    QGroupBox* createPageGroup();
    QGroupBox* createFilterGroup();
    void connectEffectControls();
    void applyTexts();
    void FillControls();
    void fillEffectLists();
    void fillPageList();
    void showPage(const markleaf::PageControls& page);
    void showEffects(int display, int clear);
    void showContinuousControls(bool continuous);
    void updateCheckBoxesFromEffects();
    void offerColourFilter(bool offer);
    markleaf::PageControls shownControls() const;
    void storeShownPage();
    markleaf::AreaBounds bounds() const;

    void addPage(const QString& path, bool openInEditor, bool fromEditor);
    void openPage(int index, bool openInEditor, bool fromEditor);
    markleaf::HypertextRenderContext& renderContext();

    void UpdateBorderButton();
    void notify(std::uint32_t message);

    void OnPageSelected(int row);
    void OnPageActivated(int row);
    void OnDeletePage();
    void OnMovePage(int step);
    void OnAddButton();
    void OnPositionCommitted(QLineEdit* edit);
    void OnBorderChecked(bool on);
    void OnBorderButton();
    void OnDisplayListChosen(int index);
    void OnClearListChosen(int index);
    void OnStillChecked(bool on);
    void OnRandomChecked(bool on);
    void OnContinuousChecked(bool on);
    void OnContinuousDirection(markleaf::MoveDirection direction);
    void OnContinuousSpeed(int index);
    void OnDwellCommitted();
    void OnThresholdMoved(int channel, int value);
    void ToggleMoreSettings();
    LRESULT OnRectChanged(WPARAM, LPARAM);
    LRESULT OnLanguageChanged(const WindowMessage& message);
    LRESULT OnBorderChanged(WPARAM, LPARAM);
    LRESULT OnEditorNotify(WPARAM, LPARAM);
    LRESULT OnEffectChosen(WPARAM, LPARAM);

    // Bound records.
    HyperTextItemParams* m_params = nullptr;
    RegionDisplayInfo* m_display = nullptr;
    RegionContext* m_context = nullptr;
    QPointer<QWidget> m_notify;
    UserPrompts* m_prompts = nullptr;
    markleaf::PageSelection m_selection;
    bool m_loading = false;

    // Rendering the bound area's pages as they are added or opened.
    const EditorFunctions* m_library = nullptr;
    QString m_languageName;
    markleaf::HypertextRenderContext m_render;

    // The effects as chosen, and the lists' codes.
    int m_displayCode = kStillDisplay;
    int m_clearCode = kNoClear;
    EffectList m_displayEffects;
    EffectList m_clearEffects;

    ItemBorderBinding m_borderBinding;

    // Rectangle and border.
    ItemRectangleFields m_rect;
    QCheckBox* m_borderCheck = nullptr;
    CLXMenuButtonFrame* m_borderButton = nullptr;
    QCheckBox* m_moreCheck = nullptr;
    QLabel* m_moreLabel = nullptr;
    // Effects.
    QGroupBox* m_effectGroup = nullptr;
    QLabel* m_displayLabel = nullptr;
    QLabel* m_clearLabel = nullptr;
    QLabel* m_dwellLabel = nullptr;
    std::array<QLabel*, 3> m_unitLabels = {};  // ms, ms, sec
    std::array<QLabel*, 3> m_speedLabels = {}; // continuous, display, clear
    QComboBox* m_displayList = nullptr;
    QComboBox* m_clearList = nullptr;
    QComboBox* m_speedList = nullptr;
    QComboBox* m_clearSpeedList = nullptr;
    QComboBox* m_continuousSpeedList = nullptr;
    RangedNumberEdit* m_dwell = nullptr;
    QCheckBox* m_stillCheck = nullptr;
    QCheckBox* m_randomCheck = nullptr;
    QCheckBox* m_continuousCheck = nullptr;
    QRadioButton* m_leftRadio = nullptr;
    QRadioButton* m_rightRadio = nullptr;
    QRadioButton* m_upRadio = nullptr;
    QCheckBox* m_endToEnd = nullptr;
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
