// The multi-colour text area's editor page, offscreen, driven as the user drives it: an area
// loaded into the controls, a text written and coloured that the area stores as RTF and the
// preview then draws, typed fields checked, and a stored text that cannot be read kept as it was.
// Its movie effects: the effect list after the hosted movie's style reply, the user's combinations
// file read when an area loads and written when the combination editor closes, the background
// library checked as an area is bound, and a combination effect chosen in the editor of the real
// plug-in and delivered to a simulated controller.

#include "controls/user_prompts.h"
#include "lxbackground/background_library_file.h"
#include "lxedit/rtf/rtf_reader.h"
#include "lxedit/rtf/rtf_writer.h"
#include "model/area/region.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "platform/threads/window_message.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/colour_text/colour_text_render.h"
#include "plugins/colour_text/combinations/colour_text_combination_file.h"
#include "plugins/colour_text/combinations/effect_combination_editor.h"
#include "plugins/colour_text/combinations/in_place_edit_list.h"
#include "plugins/colour_text/editor/auto_rich_edit_ctrl.h"
#include "plugins/colour_text/editor/colour_text_form.h"
#include "plugins/colour_text/editor/colour_text_page.h"
#include "tests/comm/sim_support.h"
#include "tests/plugins/colour_text/colour_text_render_support.h"
#include "tests/plugins/common/item_page_support.h"
#include "tests/plugins/common/item_send_sim_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using colour_text::EffectCombination;

// The styles the effect movie announces.
constexpr int kMovieStyles = 8;
constexpr int kColourTextPluginType = 7;

// `builtIns` catalogue effects, the colours, and a language text for the movie's first style.
class FixedTexts : public LanguageTexts
{
public:
    explicit FixedTexts(int builtIns = 14)
    {
        for (int effect = 0; effect < builtIns; ++effect)
            m_entries.append(
                {u"ChromaglyphEffects"_qs, QString::number(effect), u"Effect %1"_qs.arg(effect)});
        for (const char* colour : {"Red", "Green", "Yellow", "Blue", "Black"})
            m_entries.append({QString::fromLatin1(colour), {}, QString::fromLatin1(colour)});
        m_entries.append({u"MovieFadeIn"_qs, {}, u"Fade in"_qs});
    }
};

const QByteArray kCombinations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<EffectCombin>::{Pair[MovieFadeIn][MovieWipe]}{Ghost[NoSuchStyle]}</EffectCombin>\r\n";

void writeEditorFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void writeCombinations(const QByteArray& bytes)
{
    writeEditorFile(colour_text::EffectCombinationsPath(), bytes);
}

// Message boxes answered at once and recorded.
class RecordingPrompts : public UserPrompts
{
public:
    void Tell(QWidget*, const QString& key, const QString&) override { told.append(key); }
    void TellAfter(QWidget*, const QString&, const QString& key) override { told.append(key); }
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return true; }
    PromptAnswer AskYesNoCancel(QWidget*, const QString&) override { return PromptAnswer::Yes; }
    QString ChooseFileToOpen(QWidget*, const QString&, const QString&) override { return {}; }
    QString ChooseFileToSave(QWidget*, const QString&, const QString&) override { return {}; }

    QStringList told;
};

// The canvas' stand-in: counts what the editor posts it, by message.
class NotifyWindow : public QWidget, public MessageWindow
{
public:
    NotifyWindow()
        : MessageWindow(this)
    {
        for (std::uint32_t id :
             {WM_ITEM_CHANGED, WM_ITEM_PAGECHANGED, WM_EDITOR_NOTIFY, WM_EDITOR_RECTCHANGED})
            onMessage(id, [this, id](const WindowMessage&) { return ++received[id], 0; });
    }
    std::map<std::uint32_t, int> received;
};

class ColourTextPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display.nScreenWidth = 128;
        display.nScreenHeight = 32;
        display.nZoom = 1;
        display.nColorType = 1;
        display.nTextScan = 30;
        display.pLanguageTable = &texts;
        context.display = display;
        params.rect = {0, 0, 64, 16};
        params.Speed = 137;
        params.PlayTimes = 1;
        params.currentPage = -1;
        page = std::make_unique<ColourTextPage>(&parent, &notify);
        page->setPrompts(&prompts);
    }
    void TearDown() override
    {
        page.reset();
        delete[] params.Content;
        // Loading binds the area to the user's background library.
        delete[] params.BackgroundConfigFileName;
        QFile::remove(colour_text::EffectCombinationsPath());
        QApplication::processEvents();
    }

    template<class Control> Control* control(int id)
    {
        return testsupport::controlOf<Control>(page.get(), id);
    }
    void load() { page->LoadItem(&params, &display, &context, 1); }
    void retype(int id, const QString& text) { testsupport::retypeField(page.get(), id, text); }
    void choose(int id, int index)
    {
        auto* list = control<QComboBox>(id);
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }
    void setContent(const QByteArray& bytes) { colour_text::ReplaceContent(params, bytes); }
    QByteArray content() const
    {
        return QByteArray(reinterpret_cast<const char*>(params.Content), params.DataLength);
    }
    QStringList effectTexts()
    {
        QStringList shown;
        for (int i = 0; i < control<QComboBox>(2036)->count(); ++i)
            shown << control<QComboBox>(2036)->itemText(i);
        return shown;
    }
    QString boundLibrary() const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(params.BackgroundConfigFileName),
                                 params.BackgroundConfigFileNameLength);
    }
    QImage preview()
    {
        colour_text::PreviewDots dots;
        int length = 0;
        const std::uint8_t* rows = dots.draw(-1, params, display, context, &length);
        if (rows == nullptr)
            return {};
        const int width = params.rect.AreaW;
        const int height = params.rect.AreaH;
        return QImage(rows, width, height, (width * 3 + 3) / 4 * 4, QImage::Format_RGB888).copy();
    }

    FixedTexts texts;
    RegionDisplayInfo display;
    RegionContext context;
    ColorTextItemParams params;
    QWidget parent;
    NotifyWindow notify;
    RecordingPrompts prompts;
    std::unique_ptr<ColourTextPage> page;
};

TEST_F(ColourTextPageTest, LoadShowsTheAreaAsItsListsOfferIt)
{
    params.StrokeColor = 5; // past the two-colour list
    params.Effect = 3;
    params.BackgroundColorFilter = 0;
    params.EnablePlayTimes = 1;
    params.PlayTimes = 7;
    load();
    EXPECT_EQ(control<QComboBox>(3032)->currentText(), u"120"_qs);
    EXPECT_EQ(control<QComboBox>(2035)->count(), 3);
    EXPECT_EQ(control<QComboBox>(2035)->currentIndex(), 0);
    EXPECT_EQ(params.StrokeColor, 0);
    // The built-in effects, then the effect movie's eight styles.
    EXPECT_EQ(control<QComboBox>(2036)->count(), 14 + 8);
    EXPECT_EQ(control<QComboBox>(2036)->currentIndex(), 3);
    EXPECT_FALSE(control<QCheckBox>(2039)->isChecked());
    EXPECT_EQ(control<QLineEdit>(3040)->text(), u"7"_qs);
    EXPECT_TRUE(control<QLineEdit>(3040)->isEnabled());
    // A new text starts red on black, as the first entry and the last of the colour lists.
    EXPECT_EQ(control<QComboBox>(3005)->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(3006)->currentIndex(), 3);
    EXPECT_FALSE(control<QWidget>(2038)->isHidden());
    // The effect movie started: its combinations can be edited.
    EXPECT_FALSE(control<QWidget>(3007)->isHidden());
}

TEST_F(ColourTextPageTest, OneColourScreenOffersNoStroke)
{
    display.nColorType = 0;
    params.Stroke = 1;
    load();
    EXPECT_FALSE(control<QCheckBox>(2033)->isEnabled());
    EXPECT_FALSE(control<QComboBox>(2035)->isEnabled());
    EXPECT_EQ(control<QComboBox>(3005)->count(), 2);
}

TEST_F(ColourTextPageTest, ColouredTextIsStoredAsRtfAndThePreviewDrawsIt)
{
    load();
    const QImage before = preview();
    notify.received.clear();

    CAutoRichEditCtrl* text = page->textEdit();
    text->setFocus();
    testsupport::typeText(text, u"Hi"_qs);
    text->selectAll();
    choose(3005, 1); // green
    choose(3006, 2); // on yellow
    QApplication::processEvents();
    EXPECT_GT(notify.received[WM_ITEM_PAGECHANGED], 0);
    EXPECT_GT(notify.received[WM_EDITOR_NOTIFY], 0);

    page->StoreItem();
    const RtfReadResult stored = readRtf(content());
    ASSERT_TRUE(stored.complete) << stored.problemKey.toStdString();
    ASSERT_EQ(stored.document.paragraphs.size(), 1u);
    const std::vector<RichRun>& runs = stored.document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, u"Hi"_qs);
    // A 16-row area is too low for the 20 points a new text starts in elsewhere.
    EXPECT_LT(runs[0].format.halfPoints, 2 * colour_text::kDefaultPoints);
    EXPECT_EQ(runs[0].format.colour, qRgb(0, 255, 0));
    EXPECT_EQ(runs[0].format.background, qRgb(255, 255, 0));

    // The canvas redraws from the stored area: the text is there now, green on yellow.
    const QImage after = preview();
    ASSERT_FALSE(after.isNull());
    EXPECT_NE(after, before);
    bool yellow = false;
    for (int y = 0; y < after.height() && !yellow; ++y)
        for (int x = 0; x < after.width() && !yellow; ++x)
            yellow = after.pixel(x, y) == qRgb(255, 255, 0);
    EXPECT_TRUE(yellow);
}

// The dots of the picture in the red a new text is written in.
int redDots(const QImage& picture)
{
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            lit += picture.pixel(x, y) == qRgb(255, 0, 0);
    }
    return lit;
}

// A new text starts in the largest size up to 20 points whose characters the area shows whole.
TEST_F(ColourTextPageTest, ANewTextStartsInASizeItsAreaShowsWhole)
{
    struct Case
    {
        int width, height;
        int halfPoints; // 0: below 20 points
    };
    const Case cases[] = {{64, 16, 0}, {32, 16, 0}, {64, 12, 0}, {64, 64, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        delete[] params.Content;
        params.Content = nullptr;
        params.DataLength = 0;
        params.rect = {0, 0, c.width, c.height};
        display.nScreenHeight = 64;
        context.display = display;
        load();
        CAutoRichEditCtrl* text = page->textEdit();
        text->setFocus();
        testsupport::typeText(text, u"Ag"_qs);
        page->StoreItem();
        const RtfReadResult stored = readRtf(content());
        ASSERT_EQ(stored.document.paragraphs.size(), 1u);
        const int halfPoints = stored.document.paragraphs[0].runs.at(0).format.halfPoints;
        if (c.halfPoints != 0)
            EXPECT_EQ(halfPoints, c.halfPoints);
        else
            EXPECT_LT(halfPoints, 2 * colour_text::kDefaultPoints);

        const int shown = redDots(preview());
        params.rect = {0, 0, 128, 64};
        const int whole = redDots(preview());
        EXPECT_GT(whole, 0);
        EXPECT_EQ(shown, whole);
    }
}

TEST_F(ColourTextPageTest, FormatOfTheSelectionFollowsTheCaret)
{
    RichCharFormat green;
    green.colour = qRgb(0, 255, 0);
    green.halfPoints = 60;
    green.bold = true;
    RichDocument document;
    document.paragraphs[0].runs = {{u"ab"_qs, green}};
    setContent(writeRtf(document));
    load();
    QTextCursor cursor = page->textEdit()->textCursor();
    cursor.setPosition(1);
    page->textEdit()->setTextCursor(cursor);
    EXPECT_EQ(control<QComboBox>(3005)->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>(3004)->currentText(), u"30"_qs);

    // Bold applied again and stored: the text keeps every other property.
    page->textEdit()->selectAll();
    control<QPushButton>(3033)->click();
    page->StoreItem();
    const RichRun stored = readRtf(content()).document.paragraphs.at(0).runs.at(0);
    EXPECT_TRUE(stored.format.bold);
    EXPECT_EQ(stored.format.colour, qRgb(0, 255, 0));
    EXPECT_EQ(stored.format.halfPoints, 60);
}

TEST_F(ColourTextPageTest, TypedFieldsAreCheckedAsTheyAreLeft)
{
    load();
    retype(3027, u"65"_qs); // 65 + 64 > 128
    EXPECT_EQ(params.rect.PointX, 0);
    EXPECT_EQ(control<QLineEdit>(3027)->text(), u"0"_qs);
    retype(3027, u"64"_qs);
    EXPECT_EQ(params.rect.PointX, 64);
    retype(3029, u"15"_qs);
    EXPECT_EQ(params.rect.AreaW, 64);
    EXPECT_EQ(control<QLineEdit>(3029)->text(), u"64"_qs);
    retype(3030, u"8"_qs);
    EXPECT_EQ(params.rect.AreaH, 8);
    QApplication::processEvents();
    EXPECT_EQ(notify.received[WM_EDITOR_RECTCHANGED], 2);

    // A play count of 0 plays once.
    retype(3040, u"0"_qs);
    EXPECT_EQ(control<QLineEdit>(3040)->text(), u"1"_qs);
    EXPECT_EQ(params.PlayTimes, 1);
    retype(3031, u"7"_qs);
    EXPECT_EQ(params.Delay, 7);
    retype(3047, u"12"_qs);
    EXPECT_EQ(params.Pages, 12);
}

TEST_F(ColourTextPageTest, FirstEffectIsStoredWhenChosenNotByAStore)
{
    params.Effect = 5;
    load();
    control<QComboBox>(2036)->setCurrentIndex(0);
    page->StoreItem();
    EXPECT_EQ(params.Effect, 5);
    choose(2036, 0);
    EXPECT_EQ(params.Effect, 0);
}

// A text read in part (its end missing, or longer than the editor holds) is told, shown as far as
// it was read, and stored as it was until the user edits it.
TEST_F(ColourTextPageTest, ATextReadInPartIsToldAndKeptUntilTheUserEditsIt)
{
    struct Case
    {
        const char* name;
        QByteArray stored;
        QString shown;
        QString key;
    };
    const Case cases[] = {
        {"its end missing", "{\\rtf1\\ansi kept text", u"kept text"_qs, u"RtfTruncated"_qs},
        {"longer than the editor holds", "{\\rtf1\\ansi " + QByteArray(3000, 'x') + "}",
         QString(colour_text::kMaxTextCharacters, u'x'), u"RtfTooLong"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.told.clear();
        setContent(c.stored);
        load();
        EXPECT_EQ(prompts.told, QStringList{c.key});
        EXPECT_EQ(page->textEdit()->toPlainText(), c.shown);
        page->StoreItem();
        EXPECT_EQ(content(), c.stored);

        testsupport::typeText(page->textEdit(), u"!"_qs);
        page->StoreItem();
        EXPECT_TRUE(readRtf(content()).complete);
    }
}

TEST_F(ColourTextPageTest, TextFilterWordOneTurnsParagraphsRightToLeft)
{
    display.nTextProcess = 1;
    load();
    testsupport::typeText(page->textEdit(), u"abc"_qs);
    page->StoreItem();
    const RtfReadResult stored = readRtf(content());
    EXPECT_TRUE(stored.document.paragraphs.at(0).rightToLeft);

    display.nTextProcess = 0;
    load();
    EXPECT_EQ(page->textEdit()->document()->begin().blockFormat().layoutDirection(),
              Qt::LeftToRight);
}

TEST_F(ColourTextPageTest, TheHostedMovieListsItsStylesAndTheCombinationsAfterTheBuiltIns)
{
    writeCombinations(kCombinations);
    params.Effect = 14 + kMovieStyles; // the first combination
    load();
    EXPECT_TRUE(page->isMovieAvailable());
    EXPECT_FALSE(control<QWidget>(3007)->isHidden());

    const QStringList shown = effectTexts();
    ASSERT_EQ(shown.size(), 14 + kMovieStyles + 2);
    EXPECT_EQ(shown[13], u"Effect 13");
    EXPECT_EQ(shown[14], u"Fade in") << "a style shows its language text";
    EXPECT_EQ(shown[15], u"MovieRiseUp") << "or its name without one";
    EXPECT_EQ(shown.mid(14 + kMovieStyles), (QStringList{u"Pair"_qs, u"Ghost"_qs}));
    EXPECT_EQ(control<QComboBox>(2036)->currentIndex(), 14 + kMovieStyles);
    // The unknown style stays in the list the editor keeps, unresolved.
    const std::vector<EffectCombination>& kept = page->effectCombinations();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].steps.at(1).style, kMovieStyles - 1);
    EXPECT_EQ(kept[1].steps.at(0).style, -1);
}

TEST_F(ColourTextPageTest, AStyleReplyKeepsExactlyTheCatalogueBeforeItsStyles)
{
    writeCombinations(kCombinations);
    for (const int builtIns : {14, 13, 3}) {
        SCOPED_TRACE(builtIns);
        texts = FixedTexts(builtIns);
        params.Effect = builtIns + 1; // the reply's second entry: its only combination
        load();
        QApplication::processEvents();
        notify.received.clear();

        page->OnStyleReply(u"Other"_qs, u"65537:MovieA,end"_qs);
        EXPECT_EQ(control<QComboBox>(2036)->count(), builtIns + kMovieStyles + 2)
            << "not a style reply";

        // One style: the reply shows the combinations all the same.
        page->OnStyleReply(u"getstyle"_qs, u",65537:MovieA,131074:MovieB,"_qs);
        QStringList expected;
        for (int effect = 0; effect < builtIns; ++effect)
            expected << u"Effect %1"_qs.arg(effect);
        expected << u"MovieA"_qs << u"Pair"_qs << u"Ghost"_qs;
        EXPECT_EQ(effectTexts(), expected);
        EXPECT_EQ(control<QComboBox>(2036)->currentText(), u"Pair");
        QApplication::processEvents();
        EXPECT_EQ(notify.received[WM_EDITOR_NOTIFY], 1) << "a movie effect is drawn anew";

        // Refilled on its own, the list shows combinations only beside two styles or more.
        load();
        EXPECT_EQ(control<QComboBox>(2036)->count(), builtIns + 1);
        page->OnStyleReply(u"GetStyle"_qs, colour_text::EffectMovie::StyleList());
    }
}

TEST_F(ColourTextPageTest, CombinationsAreReadWhenTheAreaLoadsAndWrittenOnClose)
{
    writeCombinations(kCombinations);
    load();
    // A file broken after the area loaded changes nothing the editor holds, and is kept beside
    // when the combination editor's close writes the list back.
    const QByteArray broken = "<EffectCombin>::{Lost[MovieWipe]";
    writeCombinations(broken);
    EXPECT_EQ(page->effectCombinations().size(), 2u);

    sendMessage(page.get(), kSaveCombinationsMessage);
    EXPECT_TRUE(prompts.told.isEmpty()) << prompts.told.join(u' ').toStdString();
    EXPECT_EQ(testsupport::readFile(colour_text::EffectCombinationsPath() + u".old"_qs), broken);
    // The unresolved step is not written.
    const std::optional<std::vector<EffectCombination>> written =
        colour_text::LoadEffectCombinations(colour_text::EffectCombinationsPath());
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), 1u) << "a combination without steps reads as none";
    EXPECT_EQ(written->at(0).name, u"Pair");
    EXPECT_EQ(written->at(0).steps.size(), 2u);

    // A folder where the file should be: the user is told why, the list stays.
    QFile::remove(colour_text::EffectCombinationsPath());
    QDir().mkpath(colour_text::EffectCombinationsPath());
    sendMessage(page.get(), kSaveCombinationsMessage);
    EXPECT_EQ(prompts.told, QStringList{u"FileNotRegular"_qs});
    EXPECT_EQ(page->effectCombinations().size(), 2u);
    QDir(colour_text::EffectCombinationsPath()).removeRecursively();
}

TEST_F(ColourTextPageTest, TheCombinationButtonOpensTheEditorWhoseCloseWritesTheFile)
{
    load();
    ASSERT_FALSE(QFile::exists(colour_text::EffectCombinationsPath()));
    control<QPushButton>(3007)->click();
    QList<EffectCombinationEditor*> open = page->findChildren<EffectCombinationEditor*>();
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open[0]->isVisible());
    // A second click replaces the first dialog.
    control<QPushButton>(3007)->click();
    QApplication::processEvents();
    open = page->findChildren<EffectCombinationEditor*>();
    ASSERT_EQ(open.size(), 1);
    open[0]->close();
    QApplication::processEvents();
    EXPECT_TRUE(QFile::exists(colour_text::EffectCombinationsPath()));
}

// Selecting an area reads the combinations file again: the combination editor, which changes
// the list in place, is closed first and what it held is written, never lost or misplaced.
TEST_F(ColourTextPageTest, SelectingAnAreaClosesTheCombinationEditorAndKeepsItsWork)
{
    writeCombinations("<EffectCombin>::{Pair[MovieFadeIn][MovieWipe]}{Solo[MovieRiseUp]}"
                      "</EffectCombin>");
    load();
    control<QPushButton>(3007)->click();
    QPointer<EffectCombinationEditor> first = page->findChild<EffectCombinationEditor*>();
    ASSERT_NE(first, nullptr);
    first->NewCombination();
    first->AddStep(); // the new combination shown, with two steps not yet committed
    const QString added = first->combinationList()->ItemText(2, 1);

    load();
    EXPECT_TRUE(first == nullptr || !first->isVisible());
    const std::vector<EffectCombination>& kept = page->effectCombinations();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[2].name, added);
    EXPECT_EQ(kept[2].steps.size(), 2u);
    EXPECT_TRUE(
        testsupport::readFile(colour_text::EffectCombinationsPath()).contains(added.toUtf8()));
    EXPECT_TRUE(effectTexts().contains(added));

    // The editor opened again edits and removes the rows it shows.
    control<QPushButton>(3007)->click();
    EffectCombinationEditor* second = page->findChild<EffectCombinationEditor*>();
    ASSERT_NE(second, nullptr);
    second->combinationList()->setCurrentItem(second->combinationList()->topLevelItem(2));
    second->DeleteCombinations();
    second->combinationList()->setCurrentItem(second->combinationList()->topLevelItem(0));
    second->AddStep();
    second->close();
    ASSERT_EQ(page->effectCombinations().size(), 2u);
    EXPECT_EQ(page->effectCombinations()[0].name, u"Pair");
    EXPECT_EQ(page->effectCombinations()[0].steps.size(), 3u);
    EXPECT_EQ(page->effectCombinations()[1].name, u"Solo");
}

// The list offers what the combination editor has just made, without the editor closing first.
TEST_F(ColourTextPageTest, TheEffectListIsFilledAgainWhenItOpens)
{
    writeCombinations(kCombinations);
    params.Effect = 14 + 1;
    load();
    control<QPushButton>(3007)->click();
    EffectCombinationEditor* combinations = page->findChild<EffectCombinationEditor*>();
    ASSERT_NE(combinations, nullptr);
    combinations->NewCombination();
    const QString added = combinations->combinationList()->ItemText(2, 1);
    ASSERT_FALSE(effectTexts().contains(added));

    auto* list = control<QComboBox>(2036);
    list->showPopup();
    EXPECT_EQ(effectTexts().mid(14 + kMovieStyles), (QStringList{u"Pair"_qs, u"Ghost"_qs, added}));
    EXPECT_EQ(list->currentIndex(), 14 + 1);
    list->hidePopup();
}

TEST_F(ColourTextPageTest, TheBoundLibraryIsCheckedWhenTheAreaLoads)
{
    const BackgroundLibraryPlaces places = userBackgroundLibraryPlaces();
    // An area without a library takes the user's, made usable at once.
    load();
    EXPECT_EQ(boundLibrary(), places.libraryPath);
    EXPECT_TRUE(QFile::exists(places.libraryPath));

    // A library built for another program folder, in a folder of its own as a received project
    // names it, is replaced; that folder stays as it was, byte for byte, and the rejected
    // library's backup goes beside the user's library.
    QTemporaryDir folder;
    const QString foreign = folder.filePath(u"Background.xml"_qs);
    const QByteArray foreignBytes = "<BackgroundType><Type001 Counts=\"0\"/>"
                                    "<Config SystemDir=\"/elsewhere\"/></BackgroundType>";
    writeEditorFile(foreign, foreignBytes);
    const auto folderContents = [&] {
        QStringList contents;
        const QDir received(folder.path());
        for (const QString& name : received.entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::NoDotAndDotDot | QDir::System))
            contents << name + u'=' + testsupport::readFile(received.filePath(name)).toHex();
        return contents;
    };
    const QStringList before = folderContents();
    const QString backup = places.libraryPath + u".old"_qs;
    QFile::remove(backup);
    delete[] params.BackgroundConfigFileName;
    const QByteArray narrow = foreign.toUtf8();
    params.BackgroundConfigFileName = new std::uint8_t[std::size_t(narrow.size()) + 1];
    std::copy_n(narrow.constData(), narrow.size() + 1, params.BackgroundConfigFileName);
    params.BackgroundConfigFileNameLength = std::int32_t(narrow.size());
    load();
    EXPECT_EQ(boundLibrary(), places.libraryPath);
    EXPECT_EQ(folderContents(), before);
    EXPECT_EQ(testsupport::readFile(backup), foreignBytes);
    EXPECT_TRUE(prompts.told.isEmpty()) << prompts.told.join(u' ').toStdString();
    QFile::remove(backup);
}

// ---- Through the plug-in the program loads ------------------------------------------------------

QByteArray frameBlockOf(CRegion& area)
{
    const FrameDataResult* frames = area.BuildFrameData();
    return sendsim::bytesOf(frames->data, frames->length);
}

class ColourTextCombinationSend : public sendsim::ItemEditorTest
{
protected:
    ColourTextCombinationSend()
        : ItemEditorTest(QStringLiteral(COLOUR_TEXT_PLUGIN_DIR), kColourTextPluginType)
    {
        // Before the plug-in makes its editor.
        writeCombinations(kCombinations);
        english.ScanLanguageFolder(
            QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
        english.LoadLanguage(u"English"_qs);
    }
    void TearDown() override
    {
        ItemEditorTest::TearDown();
        QFile::remove(colour_text::EffectCombinationsPath());
    }

    CLanguageTable english;
};

TEST_F(ColourTextCombinationSend, ACombinationChosenInTheEditorReachesTheController)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"combination.lx3"_qs);
    QByteArray areaBytes;
    {
        CProjectDocument doc;
        CRegion* area = sendsim::addNetworkArea(doc, kColorTextArea, 2);
        ASSERT_NE(area, nullptr);
        // The catalogue effects counted as the program and lxtool count them.
        area->display().pLanguageTable = &english;
        auto* params = static_cast<ColorTextItemParams*>(area->GetParamBlock());
        params->rect = {8, 4, 32, 16};
        params->Pages = 72; // both steps: 30 frames of the first style, 40 of the second
        colour_text::ReplaceContent(*params, colourtext::rtfOf({colourtext::ledRun(u"AB"_qs, 24)}));

        // Previewed before any area was bound to the editor: the combinations it read when made.
        params->Effect = 14 + kMovieStyles;
        const QByteArray preview = frameBlockOf(*area);

        // The user chooses the combination in the effect list.
        ASSERT_TRUE(area->BindToEditor(1));
        auto* list = testsupport::controlOf<QComboBox>(editor, 2036);
        const int pair = list->findText(u"Pair"_qs);
        ASSERT_EQ(pair, 14 + kMovieStyles);
        list->setCurrentIndex(0);
        Q_EMIT list->activated(0);
        list->setCurrentIndex(pair);
        Q_EMIT list->activated(pair);
        EXPECT_EQ(table->StoreItem(), 0);
        ASSERT_EQ(params->Effect, pair);

        // The preview plays the combinations read when the area loaded, file or no file; the
        // send data reads the file for each build.
        EXPECT_EQ(frameBlockOf(*area), preview);
        areaBytes = sendsim::sendData(*table, params, *area);
        QFile::remove(colour_text::EffectCombinationsPath());
        EXPECT_EQ(frameBlockOf(*area), preview);
        EXPECT_NE(sendsim::sendData(*table, params, *area), areaBytes);
        writeCombinations(kCombinations);

        const std::vector<EffectCombination> read =
            *colour_text::LoadEffectCombinations(colour_text::EffectCombinationsPath());
        const colour_text::TextBlock expected =
            colour_text::BuildSendBlock(*params, area->display(), area->context(), &read);
        ASSERT_TRUE(expected.ok());
        EXPECT_EQ(areaBytes, sendsim::bytesOf(expected.bytes.data(), int(expected.bytes.size())));
        table->LoadItem(nullptr, nullptr, nullptr, 0);
        ASSERT_TRUE(doc.SaveScreen(0, project));
    }
    const QByteArray frames = areaBytes.mid(colour_text::kSendBlockHeaderBytes);
    ASSERT_TRUE(std::any_of(frames.cbegin(), frames.cend(), [](char b) { return b != 0; }));

    const testsupport::LxtoolDelivery delivery =
        testsupport::sendAndCompileWithLxtool(project, folder.path(), 4663);
    ASSERT_TRUE(sendsim::deliveredAsCompiled(delivery, 4663));
    EXPECT_TRUE(delivery.received.contains(areaBytes));
}

} // namespace
