#pragma once

// The effect combination editor: the user's combinations in one list, the steps of the selected
// one in a second list edited in place, and a live preview of the effect movie that plays the
// steps one after the other. The style list and the combination list belong to the multi-colour
// text editor and are changed in place; on close the dialog sends kSaveCombinationsMessage to
// its owner, which then writes the combinations file.
//
// The rows of the combination list stand for the combinations in order, so every change reaches
// the combination of its row even where two share a name. A new step plays the movie's first
// style until the user chooses another; an area without text previews the effects on the caption
// of a text step. User-interface thread only: the
// preview runs on a timer of the dialog.

#include "platform/threads/window_message.h"
#include "plugins/colour_text/effects/colour_text_effect_list.h"

#include <QDialog>
#include <QString>

#include <vector>

class EffectMovieView;
class LanguageTexts;
class QLabel;
class QPushButton;

namespace colour_text {
class InPlaceEditList;
}

// Sent to the owner when the dialog closes: write the effect combinations file.
constexpr MessageId kSaveCombinationsMessage = 12620;

class EffectCombinationEditor : public QDialog, public MessageWindow
{
public:
    // Control numbers; each control is named after its number.
    enum Control {
        kMovie = 3020,
        kCombinationList = 3052,
        kStepList = 3053,
        kNameLabel = 3057,
        kClearSteps = 3008,
        kNewCombination = 3009,
        kDeleteCombinations = 3010,
        kStepUp = 3011,
        kAddStep = 3012,
        kStepDown = 3014,
        kDeleteSteps = 3015,
        kPreview = 3016,
        kClose = 1,
    };
    static constexpr int kPreviewTimer = 1;
    static constexpr int kPreviewInterval_ms = 20;
    // The preview moves to the next step once the clip has passed this frame.
    static constexpr int kLastPreviewFrame = 28;

    // `previewText` is the plain text the preview shows (none: the styles play without text).
    // `texts` relabels the captions; without it the dialog keeps its default captions.
    EffectCombinationEditor(std::vector<colour_text::MovieStyle>& styles,
                            std::vector<colour_text::EffectCombination>& combinations,
                            QObject* owner, QString previewText, QWidget* parent = nullptr,
                            const LanguageTexts* texts = nullptr);
    ~EffectCombinationEditor() override;

    // The commands of the buttons.
    void ClearSteps();
    void NewCombination();
    void DeleteCombinations();
    void MoveStep(int direction);
    void AddStep();
    void DeleteSteps();
    void TogglePreview();
    // Stops a running preview and closes as the user's close does: the owner is told, so that
    // nothing edited here is lost when the owner must read its list again.
    void FinishEditing();

    bool isPreviewRunning() const { return m_previewRunning; }
    bool isModified() const { return m_modified; }
    int previewRow() const { return m_previewRow; }
    // One tick of the preview timer.
    void PreviewTick();

    colour_text::InPlaceEditList* combinationList() const { return m_combinationList; }
    colour_text::InPlaceEditList* stepList() const { return m_stepList; }
    EffectMovieView* movieView() const { return m_movie; }
    // The index of the combination whose steps are shown; -1 for none.
    int shownCombination() const { return m_shown; }

    // Closing is refused while the preview runs; otherwise the shown combination takes the step
    // rows and the owner is told.
    void done(int result) override;

protected:
    void OnTimer(int id) override;

private:
    struct Captions
    {
        QString styleText, image, index, styleName, type, untitled, unselected, preview, stop;
        QString clear, add, remove, moveUp, moveDown, close, title;
    };

    // The table's text for `key`; `fallback` when there is no table or no such text.
    QString languageText(QStringView key, const QString& fallback) const;
    void loadCaptions();
    void buildControls();
    QPushButton* addButton(Control id, const QString& text);
    void setUpLists();
    void startMovie();
    void onMovieCommand(const QString& command);
    QString movieText() const;
    // What a new step plays: the first style, or nothing chosen while the movie has none.
    QString offeredStepName() const;
    void fillCombinationList();

    void onCombinationSelection();
    void showCombination(int index);
    void addStepRow(const QString& stepName);
    void commitShown();
    QStringList stepNames() const;
    void renumberSteps();
    void selectStepRow(int row);
    void onStepChanged();
    void moveMovieTo(const QString& stepName);
    const colour_text::MovieStyle* styleNamed(const QString& displayName) const;
    int nextPlayableRow(int from) const;
    void setEditingEnabled(bool enabled);

    LRESULT OnCellItems(WPARAM column, LPARAM items);
    LRESULT OnCellEdited(WPARAM controlId, LPARAM notice);

    std::vector<colour_text::MovieStyle>& m_styles;
    std::vector<colour_text::EffectCombination>& m_combinations;
    QObject* m_owner = nullptr;
    QString m_previewText;
    const LanguageTexts* m_texts = nullptr;
    Captions m_captions;
    bool m_modified = false;
    bool m_previewRunning = false;
    bool m_refilling = false;
    int m_shown = -1;
    int m_previewRow = 0;

    EffectMovieView* m_movie = nullptr;
    colour_text::InPlaceEditList* m_combinationList = nullptr;
    colour_text::InPlaceEditList* m_stepList = nullptr;
    QLabel* m_name = nullptr;
    QPushButton* m_previewButton = nullptr;
    std::vector<QWidget*> m_editingControls;
};
