#pragma once

// ColourTextPage: the multi-colour text area's page in the program's property pane. The user
// writes and formats the text in a rich edit (face, size, text and background colour, bold,
// italic, underline, alignment of the selection) and sets the area's rectangle, frame count,
// effect, speed, dwell, play count, hollow and stroked letters, the border, and the colour
// thresholds and filter. The rules live in colour_text_form.h; the window only shows them. Every
// change goes into the bound ColorTextItemParams or waits for StoreItem, and is told to the notify
// window (the canvas), which stores the item and redraws its preview through the frame engine.
//
// The records (params, display, context) belong to the program and are bound with LoadItem. The
// text is stored in the area as RTF (lxedit/rtf); a second, hidden rich edit holds the text as it
// was last loaded.
//
// The page hosts the effect movie: its styles follow the built-in effects in the effect list, and
// the user's effect combinations (read when an area is loaded, edited in the combination editor
// that button 3007 opens, written back when that closes) follow the styles.
//
// The controls are built and connected in colour_text_page_layout.cpp.

#include "plugin-api/item/item_params_colortext.h"
#include "plugins/colour_text/editor/colour_text_form.h"
#include "plugins/colour_text/movie/colour_text_movie_effects_host.h"
#include "plugins/common/item_page_prompts.h"
#include "plugins/item_frame/editor/item_editor_page.h"
#include "plugins/item_frame/editor/page_field_keys.h"

#include <QPointer>

#include <array>
#include <optional>

class CAutoRichEditCtrl;
class CColourComboBox;
class EffectCombinationEditor;
class ColourTextFormatBar;
class MenuButtonFrame;
class LanguageTexts;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QSlider;
class RangedNumberEdit;
struct PluginMessage;

class ColourTextPage : public item_frame::ItemEditorPage<ColorTextItemParams>,
                       public ItemPagePrompts
{
public:
    ColourTextPage(QWidget* parent, QWidget* notify);
    ~ColourTextPage() override;

    // Binds the records (any null unbinds) and shows the area's text and settings.
    void LoadItem(ColorTextItemParams* params, RegionDisplayInfo* display, RegionContext* context,
                  int show);
    // Writes the text (as RTF) and the controls into the bound block; returns 0.
    int StoreItem();

    // The effect combinations the previews of this page play.
    const std::vector<colour_text::EffectCombination>& effectCombinations() const
    {
        return m_movieEffects.combinations();
    }
    // The effect movie started: the movie effects and their combination editor are offered.
    bool isMovieAvailable() const { return m_movieEffects.isMovieAvailable(); }

    // The hosted movie's command; a "GetStyle" reply lists its styles in the effect list.
    void OnStyleReply(const QString& command, const QString& result);
    // The rich edit the user writes in, and the hidden one with the text last loaded.
    CAutoRichEditCtrl* textEdit() const { return m_text; }
    CAutoRichEditCtrl* hiddenTextEdit() const { return m_hiddenText; }

    // The program's pre-translation of a message of its loop: Enter in a number field commits it
    // and has the canvas redraw, Escape is swallowed; nonzero when the key was handled.
    int PreTranslateMessage(PluginMessage* message);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    QGroupBox* createRectangleGroup();
    QGroupBox* createEffectGroup();
    QGroupBox* createBackgroundGroup();
    void connectControls();
    void applyTexts();
    void FillControls();
    void FillColourLists(bool force);
    void FillEffectList();
    void showEffectList(const std::vector<colour_text::EffectListEntry>& entries, int effect);
    const LanguageTexts* languageTexts() const;
    void showBackgroundFields(const colour_text::EditorControls& shown);
    void refreshBackgroundControls();
    void OnBackgroundLibraryButton();
    void checkBackgroundLibrary();
    void reloadCombinations();
    void OnCombinationButton();
    void loadText();
    void resetTextFormat();
    void applyParagraphDirection(bool rightToLeft);
    colour_text::AreaBounds bounds() const;
    colour_text::EditorControls shownControls() const;

    // True when the typed value was taken.
    bool OnNumberCommitted(QLineEdit* edit);
    void OnBorderChecked(bool on) override;
    void OnBorderButton() override;
    void OnEffectChosen(int index);
    void OnTextChanged();
    void OnFilterChecked(bool on);
    LRESULT OnRectChanged(WPARAM, LPARAM) override;
    LRESULT OnLanguageChanged(const WindowMessage& message);
    LRESULT OnSaveCombinations(WPARAM, LPARAM);

    int m_show = 0;
    int m_filterIndex = 0;

    // Text and its format.
    CAutoRichEditCtrl* m_text = nullptr;
    CAutoRichEditCtrl* m_hiddenText = nullptr;
    ColourTextFormatBar* m_formatBar = nullptr;
    // Frames.
    QLabel* m_pagesLabel = nullptr;
    RangedNumberEdit* m_pages = nullptr;
    // Escape never closes the modeless page; Enter in a number field commits it and has the canvas
    // redraw.
    std::optional<item_frame::PageFieldKeys> m_keys;
    QCheckBox* m_hollow = nullptr;
    QCheckBox* m_stroke = nullptr;
    CColourComboBox* m_strokeList = nullptr;
    // Effect.
    QGroupBox* m_effectGroup = nullptr;
    QLabel* m_effectLabel = nullptr;
    QComboBox* m_effectList = nullptr;
    QLabel* m_speedLabel = nullptr;
    QComboBox* m_speedList = nullptr;
    QLabel* m_dwellLabel = nullptr;
    RangedNumberEdit* m_delay = nullptr;
    QLabel* m_secLabel = nullptr;
    QCheckBox* m_playTimesCheck = nullptr;
    RangedNumberEdit* m_playTimes = nullptr;
    MenuButtonFrame* m_combinationButton = nullptr;
    colour_text::MovieEffectsHost m_movieEffects;
    QPointer<EffectCombinationEditor> m_combinationDialog;
    // The last write of the combinations failed: the list held here is newer than the file.
    bool m_combinationsUnsaved = false;
    // Background.
    QGroupBox* m_backgroundGroup = nullptr;
    QCheckBox* m_backgroundCheck = nullptr;
    MenuButtonFrame* m_libraryButton = nullptr;
    QLabel* m_thresholdLabel = nullptr;
    std::array<QLabel*, 3> m_channelLabels = {};
    std::array<QSlider*, 3> m_thresholds = {};
    QCheckBox* m_filterCheck = nullptr;
    CColourComboBox* m_filterList = nullptr;
};
