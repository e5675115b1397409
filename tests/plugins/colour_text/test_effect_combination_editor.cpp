// The effect combination editor, offscreen in a real window over the effect movie: combinations
// made, renamed and removed, steps chosen from the drop-down, the preview that plays the steps
// on its timer, and the close that commits the shown combination and tells the owner.

#include "plugins/colour_text/combinations/effect_combination_editor.h"

#include "platform/threads/window_message.h"
#include "plugin-api/language_texts.h"
#include "plugins/colour_text/combinations/in_place_edit_list.h"
#include "plugins/colour_text/effects/colour_text_effect_list.h"
#include "plugins/colour_text/movie/colour_text_movie.h"
#include "plugins/colour_text/movie/colour_text_movie_view.h"
#include "tests/plugins/colour_text/active_window_support.h"
#include "tests/support/qstring_printing.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace colour_text;

namespace {

class EnglishTexts : public LanguageTexts
{
public:
    EnglishTexts()
    {
        for (const auto& [key, text] : {std::pair{"Untitled", "Untitled"},
                                        {"Unselected", "Not chosen"},
                                        {"Preview", "Preview"},
                                        {"Stop", "Stop"},
                                        {"StyleName", "Effect name"},
                                        {"OK", "OK"},
                                        {"EffectCombinationTitle", "Effect combinations"}})
            m_entries.append({QString::fromLatin1(key), {}, QString::fromLatin1(text)});
    }
};

// The multi-colour text editor's stand-in: keeps the combinations as they were when it was told
// to save them.
class EditorWindow : public QWidget, public MessageWindow
{
public:
    explicit EditorWindow(const std::vector<EffectCombination>& combinations)
        : MessageWindow(this)
    {
        onMessage(kSaveCombinationsMessage, [this, &combinations](const WindowMessage&) {
            saved.push_back(combinations);
            return LRESULT(0);
        });
    }
    std::vector<std::vector<EffectCombination>> saved;
};

class CombinationEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        styles = ParseStyleReply(EffectMovie::StyleList());
        DisplayStyleNames(styles, nullptr);
        ASSERT_GE(styles.size(), 6u);
        combinations = {{u"Intro"_qs, {step(0), step(2)}}, {u"Outro"_qs, {step(1)}}};
        open();
    }

    void open(const QString& previewText = u"Hi"_qs)
    {
        dialog = std::make_unique<EffectCombinationEditor>(styles, combinations, &editor,
                                                           previewText, nullptr, &texts);
        testsupport::showActive(dialog.get());
    }

    CombinationStep step(int style) const { return {styles[std::size_t(style)].name, style}; }
    QString display(int style) const { return styles[std::size_t(style)].displayText; }

    InPlaceEditList* combinationList() const { return dialog->combinationList(); }
    InPlaceEditList* stepList() const { return dialog->stepList(); }
    QString shownName() const
    {
        return dialog->findChild<QLabel*>(QString::number(EffectCombinationEditor::kNameLabel))
            ->text();
    }
    QPushButton* button(int id) const
    {
        return dialog->findChild<QPushButton*>(QString::number(id));
    }

    QStringList column(const InPlaceEditList* list, int column) const
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts.append(list->ItemText(row, column));
        return texts;
    }

    void selectCombination(int row)
    {
        combinationList()->setCurrentItem(combinationList()->topLevelItem(row));
    }

    static void mouse(InPlaceEditList* list, QEvent::Type type, int row, int column)
    {
        const QPoint at = list->visualRect(list->model()->index(row, column)).center();
        QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }
    // A real click first gives the list the focus; a sent one does not.
    static void click(InPlaceEditList* list, int row, int column)
    {
        list->setFocus(Qt::MouseFocusReason);
        mouse(list, QEvent::MouseButtonPress, row, column);
        mouse(list, QEvent::MouseButtonRelease, row, column);
    }
    static void doubleClick(InPlaceEditList* list, int row, int column)
    {
        click(list, row, column);
        mouse(list, QEvent::MouseButtonDblClick, row, column);
        mouse(list, QEvent::MouseButtonRelease, row, column);
    }
    static void key(QWidget* target, int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // Renames combination `row` through its in-place edit box.
    void rename(int row, const QString& name)
    {
        selectCombination(row);
        doubleClick(combinationList(), row, 1);
        CInEdit* edit = InPlaceEditList::inPlaceEdit();
        ASSERT_TRUE(edit && edit->isEditing());
        edit->setText(name);
        key(edit, Qt::Key_Return);
    }

    // Chooses style `style` for step `row` from the cell's drop-down.
    void chooseStyle(int row, int style)
    {
        click(stepList(), row, 1);
        CInCombo* combo = InPlaceEditList::inPlaceCombo();
        ASSERT_TRUE(combo && combo->isEditing());
        ASSERT_EQ(combo->count(), int(styles.size()));
        combo->setCurrentIndex(style);
        key(combo, Qt::Key_Return);
    }

    int movieFrame() { return dialog->movieView()->movie().CurrentFrame(); }

    EnglishTexts texts;
    std::vector<MovieStyle> styles;
    std::vector<EffectCombination> combinations;
    EditorWindow editor{combinations};
    std::unique_ptr<EffectCombinationEditor> dialog;
};

TEST_F(CombinationEditor, ShowsTheCombinationsAndTheStepsOfTheChosenOne)
{
    EXPECT_EQ(column(combinationList(), 0), (QStringList{u" 1"_qs, u" 2"_qs}));
    EXPECT_EQ(column(combinationList(), 1), (QStringList{u"Intro"_qs, u"Outro"_qs}));
    EXPECT_EQ(combinationList()->headerItem()->text(1), u"Effect name"_qs);
    EXPECT_EQ(button(EffectCombinationEditor::kPreview)->text(), u"Preview"_qs);
    // The movie got the preview text once it announced its styles.
    const RichDocument& shown = dialog->movieView()->movie().text();
    ASSERT_FALSE(shown.paragraphs.empty());
    ASSERT_FALSE(shown.paragraphs[0].runs.empty());
    EXPECT_EQ(shown.paragraphs[0].runs[0].text, u"Hi"_qs);

    selectCombination(0);
    EXPECT_EQ(shownName(), u"Intro"_qs);
    EXPECT_EQ(column(stepList(), 0), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(column(stepList(), 1), (QStringList{display(0), display(2)}));
    EXPECT_EQ(stepList()->currentIndex().row(), 0);
    EXPECT_EQ(movieFrame(), styles[0].frame - 1);

    stepList()->setCurrentItem(stepList()->topLevelItem(1));
    EXPECT_EQ(movieFrame(), styles[2].frame - 1);

    // The type column offers the two step types, by their default captions here.
    click(stepList(), 1, 2);
    CInCombo* types = InPlaceEditList::inPlaceCombo();
    ASSERT_TRUE(types && types->isEditing());
    EXPECT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), QStringLiteral(u"文本"));
    EXPECT_EQ(types->itemText(1), QStringLiteral(u"图像"));
}

TEST_F(CombinationEditor, NewCombinationsGetNamesThatDifferFromEveryRow)
{
    for (const char* expected : {"Untitled", "Untitled_1", "Untitled_1_1"}) {
        testsupport::clickWidget(button(EffectCombinationEditor::kNewCombination));
        EXPECT_EQ(shownName(), QString::fromLatin1(expected));
        // Its one step offers the movie's first style, playing at once.
        EXPECT_EQ(column(stepList(), 1), QStringList{display(0)});
        EXPECT_EQ(movieFrame(), styles[0].frame - 1);
    }
    EXPECT_EQ(column(combinationList(), 0),
              (QStringList{u" 1"_qs, u" 2"_qs, u" 3"_qs, u" 4"_qs, u" 5"_qs}));
    ASSERT_EQ(combinations.size(), 5u);
    EXPECT_EQ(combinations[4].name, u"Untitled_1_1"_qs);
    EXPECT_EQ(combinations[4].steps, std::vector<CombinationStep>{step(0)});

    // Whatever the order of the rows: "Untitled" after "Untitled_1_1" still counts.
    rename(0, u"Untitled_1_1_1"_qs);
    rename(2, u"Intro"_qs);
    testsupport::clickWidget(button(EffectCombinationEditor::kNewCombination));
    EXPECT_EQ(shownName(), u"Untitled"_qs);
}

TEST_F(CombinationEditor, StepIsAddedOnlyWhenEveryRowNamesAStyle)
{
    // A new step offers the first style at once; a row that names none is chosen first.
    combinations[1].steps.push_back({u"Not chosen"_qs, -1});
    selectCombination(1);
    dialog->AddStep();
    EXPECT_EQ(column(stepList(), 1), (QStringList{display(1), u"Not chosen"_qs}));

    chooseStyle(1, 3);
    EXPECT_EQ(column(stepList(), 1), (QStringList{display(1), display(3)}));
    EXPECT_TRUE(dialog->isModified());
    EXPECT_EQ(movieFrame(), styles[3].frame - 1) << "the preview follows the choice";
    dialog->AddStep();
    EXPECT_EQ(column(stepList(), 0), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
    EXPECT_EQ(column(stepList(), 1), (QStringList{display(1), display(3), display(0)}));
    EXPECT_EQ(stepList()->currentIndex().row(), 2);
    EXPECT_EQ(movieFrame(), styles[0].frame - 1);

    // Leaving the combination commits its rows.
    selectCombination(0);
    EXPECT_EQ(combinations[1].steps, (std::vector<CombinationStep>{step(1), step(3), step(0)}));
    EXPECT_FALSE(dialog->isModified());
}

// Every step row, shown or new, has a type, and its effect is chosen from a list, never typed.
TEST_F(CombinationEditor, EveryStepHasATypeAndItsEffectFromAList)
{
    const QString text = QStringLiteral(u"文本");
    selectCombination(0);
    EXPECT_EQ(column(stepList(), 2), (QStringList{text, text}));
    testsupport::clickWidget(button(EffectCombinationEditor::kAddStep));
    EXPECT_EQ(column(stepList(), 1), (QStringList{display(0), display(2), display(0)}));
    EXPECT_EQ(column(stepList(), 2), (QStringList{text, text, text}));
    testsupport::clickWidget(button(EffectCombinationEditor::kNewCombination));
    EXPECT_EQ(column(stepList(), 2), QStringList{text});

    doubleClick(stepList(), 0, 1);
    EXPECT_TRUE(InPlaceEditList::inPlaceEdit() == nullptr ||
                !InPlaceEditList::inPlaceEdit()->isEditing());
    CInCombo* effects = InPlaceEditList::inPlaceCombo();
    ASSERT_TRUE(effects && effects->isEditing());
    EXPECT_EQ(effects->count(), int(styles.size()));
    EXPECT_EQ(effects->currentText(), display(0));
}

TEST_F(CombinationEditor, RenamingChangesTheCombinationOnlyWhenTheNameDiffers)
{
    rename(1, u"Outro"_qs);
    EXPECT_FALSE(dialog->isModified());
    EXPECT_TRUE(editor.saved.empty());

    rename(1, u"Finale"_qs);
    EXPECT_TRUE(dialog->isModified());
    EXPECT_EQ(combinations[1].name, u"Finale"_qs);
    EXPECT_EQ(combinationList()->ItemText(1, 1), u"Finale"_qs);
    EXPECT_EQ(shownName(), u"Finale"_qs);

    // The owner may destroy the dialog while a name is being typed.
    doubleClick(combinationList(), 1, 1);
    ASSERT_TRUE(InPlaceEditList::inPlaceEdit() && InPlaceEditList::inPlaceEdit()->isEditing());
    dialog.reset();
    EXPECT_EQ(InPlaceEditList::inPlaceEdit(), nullptr);
    EXPECT_TRUE(editor.saved.empty());
}

TEST_F(CombinationEditor, PreviewPlaysTheStepsInTurnAndHoldsTheDialogOpen)
{
    selectCombination(0);
    dialog->AddStep();
    chooseStyle(2, 1);
    dialog->MoveStep(-1); // rows: style 0, style 1, style 2
    EXPECT_EQ(column(stepList(), 1), (QStringList{display(0), display(1), display(2)}));
    EXPECT_EQ(stepList()->currentIndex().row(), 1);

    testsupport::clickWidget(button(EffectCombinationEditor::kPreview));
    ASSERT_TRUE(dialog->isPreviewRunning());
    EXPECT_TRUE(dialog->hasTimer(EffectCombinationEditor::kPreviewTimer));
    EXPECT_EQ(button(EffectCombinationEditor::kPreview)->text(), u"Stop"_qs);
    for (int id : {3008, 3009, 3010, 3011, 3012, 3014, 3015})
        EXPECT_FALSE(button(id)->isEnabled()) << id;
    EXPECT_FALSE(stepList()->isEnabled());
    EXPECT_EQ(movieFrame(), styles[0].frame - 1);

    // A step moves on once its clip has passed frame 28; after the last comes the first.
    EffectMovie& movie = dialog->movieView()->movie();
    for (int expected : {1, 2, 0}) {
        const int playing = dialog->previewRow();
        const QString target = styles[std::size_t(playing)].name;
        movie.TGotoFrame(target, EffectCombinationEditor::kLastPreviewFrame);
        dialog->PreviewTick();
        EXPECT_EQ(dialog->previewRow(), playing);
        movie.TGotoFrame(target, EffectCombinationEditor::kLastPreviewFrame + 1);
        dialog->PreviewTick();
        EXPECT_EQ(dialog->previewRow(), expected);
        EXPECT_EQ(movieFrame(), styles[std::size_t(expected)].frame - 1);
    }

    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(editor.saved.empty());

    testsupport::clickWidget(button(EffectCombinationEditor::kPreview));
    EXPECT_FALSE(dialog->isPreviewRunning());
    EXPECT_FALSE(dialog->hasTimer(EffectCombinationEditor::kPreviewTimer));
    EXPECT_TRUE(button(3015)->isEnabled());
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(editor.saved.size(), 1u);
    EXPECT_EQ(editor.saved[0][0].steps, (std::vector<CombinationStep>{step(0), step(1), step(2)}));
}

TEST_F(CombinationEditor, PreviewPassesOverStepsWithoutAStyle)
{
    combinations.push_back({u"Gap"_qs, {{u"Not chosen"_qs, -1}, step(2)}});
    open();
    selectCombination(2);
    ASSERT_EQ(column(stepList(), 1), (QStringList{u"Not chosen"_qs, display(2)}));

    dialog->TogglePreview();
    EXPECT_EQ(dialog->previewRow(), 1);
    EXPECT_EQ(movieFrame(), styles[2].frame - 1);
    dialog->movieView()->movie().TGotoFrame(styles[2].name,
                                            EffectCombinationEditor::kLastPreviewFrame + 1);
    dialog->PreviewTick();
    EXPECT_EQ(dialog->previewRow(), 1);
}

TEST_F(CombinationEditor, RemovedCombinationsAndStepsLeaveTheRestNumbered)
{
    testsupport::clickWidget(button(EffectCombinationEditor::kNewCombination)); // shown: row 2
    combinationList()->topLevelItem(0)->setSelected(true);
    dialog->DeleteCombinations();
    EXPECT_EQ(column(combinationList(), 0), QStringList{u" 1"_qs});
    EXPECT_EQ(column(combinationList(), 1), QStringList{u"Outro"_qs});
    ASSERT_EQ(combinations.size(), 1u);
    EXPECT_EQ(combinations[0].name, u"Outro"_qs);
    EXPECT_EQ(shownName(), QString());
    EXPECT_EQ(stepList()->topLevelItemCount(), 0);

    selectCombination(0);
    dialog->AddStep();
    chooseStyle(1, 4);
    dialog->AddStep();
    chooseStyle(2, 5);
    stepList()->clearSelection();
    stepList()->topLevelItem(1)->setSelected(true);
    dialog->DeleteSteps();
    EXPECT_EQ(column(stepList(), 0), (QStringList{u" 1"_qs, u" 2"_qs}));
    dialog->close();
    ASSERT_EQ(editor.saved.size(), 1u);
    EXPECT_EQ(editor.saved[0][0].steps, (std::vector<CombinationStep>{step(1), step(5)}));
}

TEST_F(CombinationEditor, TheListsStartOnOneLineAndOkClosesLikeTheOtherDialogs)
{
    EXPECT_EQ(dialog->windowTitle(), u"Effect combinations"_qs);
    EXPECT_EQ(combinationList()->mapTo(dialog.get(), QPoint()).y(),
              stepList()->mapTo(dialog.get(), QPoint()).y());
    QPushButton* ok = button(EffectCombinationEditor::kClose);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), u"OK"_qs);
    EXPECT_TRUE(ok->isVisible());

    dialog->TogglePreview();
    EXPECT_FALSE(ok->isEnabled()) << "a running preview holds the dialog open";
    dialog->TogglePreview();
    selectCombination(1);
    dialog->AddStep();
    testsupport::clickWidget(ok);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(editor.saved.size(), 1u);
    EXPECT_EQ(editor.saved[0][1].steps, (std::vector<CombinationStep>{step(1), step(0)}));
}

// An area without text yet: the effects play on the caption of a text step, never on an empty
// stage that stays black.
TEST_F(CombinationEditor, AnAreaWithoutTextPreviewsTheEffectsOnACaption)
{
    open(QString());
    EffectMovie& movie = dialog->movieView()->movie();
    ASSERT_FALSE(movie.text().paragraphs.empty());
    ASSERT_FALSE(movie.text().paragraphs[0].runs.empty());
    EXPECT_EQ(movie.text().paragraphs[0].runs[0].text, QStringLiteral(u"文本"));

    const auto zoom = std::find_if(styles.begin(), styles.end(), [](const MovieStyle& style) {
        return style.name == u"MovieZoomIn";
    });
    ASSERT_NE(zoom, styles.end());
    testsupport::clickWidget(button(EffectCombinationEditor::kNewCombination));
    chooseStyle(0, int(zoom - styles.begin()));
    ASSERT_EQ(movieFrame(), zoom->frame - 1);
    // Half a second into the clip the text has grown into view.
    for (int frame = 0; frame < EffectMovieView::kFramesPerSecond / 2; ++frame)
        movie.advance();
    QImage view(dialog->movieView()->size(), QImage::Format_RGB32);
    view.fill(Qt::black);
    movie.draw(view, view.rect());
    int lit = 0;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x)
            lit += (view.pixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
    }
    EXPECT_GT(lit, 0);
}

} // namespace
