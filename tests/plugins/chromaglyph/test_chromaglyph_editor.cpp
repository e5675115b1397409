// The multi-colour text area's editor page, offscreen, driven as the user drives it: an area
// loaded into the controls, a text written and coloured that the area stores as RTF and the
// preview then draws, typed fields checked, and a stored text that cannot be read kept as it was.

#include "controls/user_prompts.h"
#include "lxedit/rtf/rtf_reader.h"
#include "lxedit/rtf/rtf_writer.h"
#include "platform/window_message.h"
#include "plugin-api/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/chromaglyph/auto_rich_edit_ctrl.h"
#include "plugins/chromaglyph/chromaglyph_editor.h"
#include "plugins/chromaglyph/chromaglyph_form.h"
#include "plugins/chromaglyph/chromaglyph_render.h"
#include "tests/plugins/common/item_page_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

class FixedTexts : public LanguageTexts
{
public:
    FixedTexts()
    {
        for (int effect = 0; effect < 14; ++effect)
            m_entries.append(
                {u"ChromaglyphEffects"_qs, QString::number(effect), u"Effect %1"_qs.arg(effect)});
        for (const char* colour : {"Red", "Green", "Yellow", "Blue", "Black"})
            m_entries.append({QString::fromLatin1(colour), {}, QString::fromLatin1(colour)});
    }
};

// Message boxes answered at once and recorded.
class RecordingPrompts : public UserPrompts
{
public:
    void Tell(QWidget*, const QString& key, const QString&) override { told.append(key); }
    void TellAfter(QWidget*, const QString&, const QString& key) override { told.append(key); }
    bool AskYesNo(QWidget*, const QString&) override { return true; }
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

class ChromaglyphEditor : public ::testing::Test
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
        page = std::make_unique<CDialogChromaglyph>(&parent, &notify);
        page->setPrompts(&prompts);
    }
    void TearDown() override
    {
        page.reset();
        delete[] params.Content;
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
    void setContent(const QByteArray& bytes) { chromaglyph::ReplaceContent(params, bytes); }
    QByteArray content() const
    {
        return QByteArray(reinterpret_cast<const char*>(params.Content), params.DataLength);
    }
    QImage preview()
    {
        chromaglyph::PreviewDots dots;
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
    std::unique_ptr<CDialogChromaglyph> page;
};

TEST_F(ChromaglyphEditor, LoadShowsTheAreaAsItsListsOfferIt)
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
    EXPECT_EQ(control<QComboBox>(2036)->count(), 14);
    EXPECT_EQ(control<QComboBox>(2036)->currentIndex(), 3);
    EXPECT_FALSE(control<QCheckBox>(2039)->isChecked());
    EXPECT_EQ(control<QLineEdit>(3040)->text(), u"7"_qs);
    EXPECT_TRUE(control<QLineEdit>(3040)->isEnabled());
    // A new text starts red on black, as the first entry and the last of the colour lists.
    EXPECT_EQ(control<QComboBox>(3005)->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(3006)->currentIndex(), 3);
    EXPECT_FALSE(control<QWidget>(2038)->isHidden());
    // The combination button waits for its own feature.
    EXPECT_TRUE(control<QWidget>(3007)->isHidden());
}

TEST_F(ChromaglyphEditor, OneColourScreenOffersNoStroke)
{
    display.nColorType = 0;
    params.Stroke = 1;
    load();
    EXPECT_FALSE(control<QCheckBox>(2033)->isEnabled());
    EXPECT_FALSE(control<QComboBox>(2035)->isEnabled());
    EXPECT_EQ(control<QComboBox>(3005)->count(), 2);
}

TEST_F(ChromaglyphEditor, ColouredTextIsStoredAsRtfAndThePreviewDrawsIt)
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
    EXPECT_EQ(runs[0].format.halfPoints, 2 * chromaglyph::kDefaultPoints);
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

TEST_F(ChromaglyphEditor, FormatOfTheSelectionFollowsTheCaret)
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

TEST_F(ChromaglyphEditor, TypedFieldsAreCheckedAsTheyAreLeft)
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

TEST_F(ChromaglyphEditor, FirstEffectIsStoredWhenChosenNotByAStore)
{
    params.Effect = 5;
    load();
    control<QComboBox>(2036)->setCurrentIndex(0);
    page->StoreItem();
    EXPECT_EQ(params.Effect, 5);
    choose(2036, 0);
    EXPECT_EQ(params.Effect, 0);
}

TEST_F(ChromaglyphEditor, UnreadableTextIsToldAndKeptUntilTheUserEditsIt)
{
    const QByteArray damaged("{\\rtf1\\ansi kept text");
    setContent(damaged);
    load();
    EXPECT_EQ(prompts.told, QStringList{u"RtfTruncated"_qs});
    EXPECT_EQ(page->textEdit()->toPlainText(), u"kept text"_qs);
    page->StoreItem();
    EXPECT_EQ(content(), damaged);

    testsupport::typeText(page->textEdit(), u"!"_qs);
    page->StoreItem();
    EXPECT_TRUE(readRtf(content()).complete);
}

TEST_F(ChromaglyphEditor, TextFilterWordOneTurnsParagraphsRightToLeft)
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

} // namespace
