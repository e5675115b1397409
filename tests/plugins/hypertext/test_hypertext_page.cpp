// The hypertext area's editor page, offscreen, driven as the user drives it: loading an area,
// selecting pages, continuous moves, typed sizes and adding pages through the add menu.

#include "controls/user_prompts.h"
#include "platform/app_folders.h"
#include "platform/threads/window_message.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/common/speed_list.h"
#include "plugins/hypertext/hypertext_page.h"
#include "plugins/hypertext/hypertext_pages.h"
#include "tests/plugins/common/item_page_support.h"
#include "tests/plugins/hypertext/hypertext_test_support.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace hypertext;

class FixedTexts : public LanguageTexts
{
public:
    explicit FixedTexts(const QList<LanguageTextEntry>& entries) { m_entries = entries; }
};

// Message boxes answered at once and recorded; the open dialog gives `chosenFile`.
class RecordingPrompts : public UserPrompts
{
public:
    void Tell(QWidget*, const QString& key, const QString& detail) override
    {
        told.append(key);
        details.append(detail);
    }
    void TellAfter(QWidget*, const QString&, const QString& key) override { told.append(key); }
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return true; }
    PromptAnswer AskYesNoCancel(QWidget*, const QString&) override { return PromptAnswer::Yes; }
    QString ChooseFileToOpen(QWidget*, const QString&, const QString& shownFilter) override
    {
        filter = shownFilter;
        return chosenFile;
    }
    QString ChooseFileToSave(QWidget*, const QString&, const QString&) override { return {}; }

    QString chosenFile;
    QString filter;
    QStringList told;
    QStringList details;
};

class HypertextPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = hypertexttest::screen(0);
        display.pLanguageTable = &texts;
        page = std::make_unique<HypertextPage>(&parent, nullptr, nullptr);
        page->setPrompts(&prompts);
    }
    void TearDown() override
    {
        page.reset();
        QApplication::processEvents();
        // The page files a test made, so that the next one names its pages from the first.
        QDir(GetHypertextDirectory()).removeRecursively();
    }

    template<class Control> Control* control(int id)
    {
        return testsupport::controlOf<Control>(page.get(), id);
    }
    // Pages named p0.hf, p1.hf, ... of speed `speeds[i]`.
    void addPages(std::initializer_list<int> speeds)
    {
        for (int speed : speeds) {
            const int index = block.params.ItemCount;
            AppendPage(block.params, QStringLiteral("/pages/p%1.hf").arg(index));
            block.pages[index].dispSpeed = speed;
            block.pages[index].clearSpeed = speed;
        }
    }
    void load(int selected)
    {
        block.params.SelectItem = selected;
        page->LoadItem(&block.params, &display, &context, 1);
    }
    int shownSpeed() { return SpeedOfText(control<QComboBox>(5012)->currentText()); }
    void retype(int id, const QString& text) { testsupport::retypeField(page.get(), id, text); }

    FixedTexts texts{{{u"DisplayEffects"_qs, u"0"_qs, u"Still"_qs},
                      {u"DisplayEffects"_qs, u"1"_qs, u"Move left"_qs},
                      {u"DisplayEffects"_qs, u"200"_qs, u"Random"_qs},
                      {u"DisplayEffects"_qs, u"202"_qs, u"Left"_qs},
                      {u"ClearEffects"_qs, u"1"_qs, u"Out left"_qs},
                      {u"ClearEffects"_qs, u"200"_qs, u"Random"_qs},
                      {u"ClearEffects"_qs, u"201"_qs, u"None"_qs}}};
    RegionDisplayInfo display;
    RegionContext context;
    hypertexttest::HyperTextBlock block{0, 0, 64, 32};
    QWidget parent;
    RecordingPrompts prompts;
    std::unique_ptr<HypertextPage> page;
};

TEST_F(HypertextPageTest, AnAreaWithoutPagesGetsANewRichTextPage)
{
    load(0);
    ASSERT_EQ(block.params.ItemCount, 1);
    EXPECT_EQ(block.pages[0].FileName, QDir(GetHypertextDirectory()).filePath(u"hypertext1.hf"_qs));
    // Listed, the page is there to open.
    EXPECT_TRUE(QFileInfo(block.pages[0].FileName).isFile());
    EXPECT_EQ(block.pages[0].Type, kRichTextPage);
    EXPECT_EQ(control<QListWidget>(5002)->count(), 1);
    EXPECT_FALSE(control<QGroupBox>(5015)->isVisibleTo(page.get()));
}

TEST_F(HypertextPageTest, SpeedsShowTheSameWhenLoadedOrSelected)
{
    addPages({37, 1, 150});
    load(0);
    EXPECT_EQ(shownSpeed(), 35);
    control<QListWidget>(5002)->setCurrentRow(1);
    // A speed of 1 shows as the first entry, and the next store keeps it.
    EXPECT_EQ(shownSpeed(), 1);
    control<QListWidget>(5002)->setCurrentRow(2);
    EXPECT_EQ(shownSpeed(), 140);
    EXPECT_EQ(block.pages[1].dispSpeed, 1);
    // Leaving page 0 stored what it showed.
    EXPECT_EQ(block.pages[0].dispSpeed, 35);
}

TEST_F(HypertextPageTest, ContinuousLeftDropsTheDwellAndTheClearEffect)
{
    addPages({30});
    block.pages[0].dwellTime = 5;
    load(0);
    control<QCheckBox>(2045)->click();
    control<QRadioButton>(2060)->click();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return block.pages[0].dwellTime == 0; }));
    EXPECT_EQ(block.pages[0].dispEffect, kContinuousLeft);
    EXPECT_FALSE(control<QComboBox>(2056)->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(2038)->isEnabled());
    EXPECT_EQ(control<QLineEdit>(5013)->text(), u"0"_qs);
}

TEST_F(HypertextPageTest, TheDwellEditKeepsTheStoresRange)
{
    addPages({30});
    load(0);
    retype(5013, u"300"_qs);
    EXPECT_EQ(block.pages[0].dwellTime, kMaxDwell_s);
    EXPECT_EQ(control<QLineEdit>(5013)->text(), u"255"_qs);
}

TEST_F(HypertextPageTest, ATypedHeightOfTwelveIsRefused)
{
    addPages({30});
    load(0);
    retype(5010, u"12"_qs);
    EXPECT_EQ(block.params.rect.AreaH, 32);
    EXPECT_EQ(control<QLineEdit>(5010)->text(), u"32"_qs);
    retype(5010, u"16"_qs);
    EXPECT_EQ(block.params.rect.AreaH, 16);
}

TEST_F(HypertextPageTest, TheBorderCheckRaisesANarrowAreaAndKeepsEightHigh)
{
    addPages({30});
    block.params.rect = {0, 0, 10, 8};
    load(0);
    control<QCheckBox>(2034)->click();
    EXPECT_EQ(block.params.rect.AreaW, 16);
    EXPECT_EQ(block.params.rect.AreaH, 8);
    EXPECT_EQ(control<QLineEdit>(5009)->text(), u"16"_qs);
    EXPECT_NE(block.params.border.BorderType, 0);
}

TEST_F(HypertextPageTest, AddingAPictureKeepsTheLastPageAndOffersTheFilter)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(u"red.png"_qs);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    addPages({30, 40, 50});
    load(0);
    retype(5013, u"9"_qs);
    prompts.chosenFile = picture;
    page->AddPicture();
    ASSERT_EQ(block.params.ItemCount, 4);
    EXPECT_EQ(block.pages[0].dwellTime, 9);
    EXPECT_EQ(block.pages[2].dispSpeed, 50);
    EXPECT_EQ(block.pages[2].FileName, u"/pages/p2.hf"_qs);
    EXPECT_EQ(block.params.SelectItem, 3);
    EXPECT_EQ(control<QListWidget>(5002)->currentRow(), 3);
    EXPECT_TRUE(control<QGroupBox>(5015)->isVisibleTo(page.get()));
    EXPECT_NE(block.pages[3].pageBuffer, nullptr);
}

// Pages of one folder differ only at their file names: the list shows those, the whole path in a
// tool tip, and the pages keep their whole paths through selecting and moving.
TEST_F(HypertextPageTest, ThePageListShowsFileNamesWithThePathInATip)
{
    const QString folder = u"/home/someone/.local/share/Lumexa/ProjFile/Hypertext/"_qs;
    const QStringList paths = {folder + u"hypertext1.hf"_qs, folder + u"hypertext2.hf"_qs,
                               u"C:\\Lumexa\\ProjFile\\Hypertext\\old page.hf"_qs};
    for (const QString& path : paths)
        AppendPage(block.params, path);
    load(0);
    auto* list = control<QListWidget>(5002);
    const QStringList shown = {u"hypertext1.hf"_qs, u"hypertext2.hf"_qs, u"old page.hf"_qs};
    ASSERT_EQ(list->count(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list->item(row)->text(), shown[row]);
        EXPECT_EQ(list->item(row)->toolTip(), paths[row]);
    }

    list->setCurrentRow(2);
    control<QPushButton>(5005)->click();
    list->setCurrentRow(0);
    EXPECT_EQ(page->StoreItem(), 0);
    EXPECT_EQ(PageNames(block.params), (QStringList{paths[0], paths[2], paths[1]}));
    EXPECT_EQ(list->item(1)->text(), shown[2]);
    EXPECT_EQ(list->item(1)->toolTip(), paths[2]);
}

// The canvas' stand-in: counts the redraws the page asks for.
class RedrawCounter : public QWidget, public MessageWindow
{
public:
    RedrawCounter()
        : MessageWindow(this)
    {
        onMessage(WM_EDITOR_RECTCHANGED, [this](const WindowMessage&) {
            ++redraws;
            return LRESULT(0);
        });
    }
    int redraws = 0;
};

TEST_F(HypertextPageTest, ThePreTranslationHandlesThePagesOwnKeys)
{
    RedrawCounter canvas;
    page = std::make_unique<HypertextPage>(&parent, &canvas, nullptr);
    addPages({30});
    load(0);
    QApplication::processEvents();
    QWidget outside;
    const struct
    {
        QWidget* receiver;
        Qt::Key key;
        int handled;
        int redraws;
    } cases[] = {
        {control<QLineEdit>(5013), Qt::Key_Escape, 1, 0},
        {&outside, Qt::Key_Escape, 0, 0},
        {control<QLineEdit>(5013), Qt::Key_Return, 0, 0}, // not a position field
        {control<QLineEdit>(5009), Qt::Key_A, 0, 0},
        {control<QLineEdit>(5009), Qt::Key_Return, 1, 1},
        {control<QLineEdit>(5007), Qt::Key_Enter, 1, 1},
    };
    for (const auto& c : cases) {
        const int before = canvas.redraws;
        QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
        PluginMessage message{c.receiver, &key};
        EXPECT_EQ(page->PreTranslateMessage(&message), c.handled) << c.key;
        QApplication::processEvents();
        EXPECT_EQ(canvas.redraws - before, c.redraws) << c.key;
    }

    // Enter applies the typed width and sends the caret to the end of the field.
    auto* width = control<QLineEdit>(5009);
    width->setFocus();
    width->setText(u"48"_qs);
    width->setCursorPosition(0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    PluginMessage message{width, &enter};
    EXPECT_EQ(page->PreTranslateMessage(&message), 1);
    EXPECT_EQ(block.params.rect.AreaW, 48);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return width->cursorPosition() == 2; }));
    EXPECT_EQ(page->PreTranslateMessage(nullptr), 0);
}

TEST_F(HypertextPageTest, AHundredAndFirstPageIsRefusedWithAMessage)
{
    for (int i = 0; i < kHyperTextPageCount; ++i)
        AppendPage(block.params, QStringLiteral("/pages/p%1.hf").arg(i));
    load(0);
    page->AddNewRichTextPage();
    EXPECT_EQ(prompts.told, QStringList{QString::fromUtf16(kPageLimitKey)});
    EXPECT_EQ(block.params.ItemCount, kHyperTextPageCount);
    EXPECT_EQ(control<QListWidget>(5002)->count(), kHyperTextPageCount);
}

TEST_F(HypertextPageTest, ANewRichTextPageIsListedWithItsFileOrNotAtAll)
{
    addPages({30});
    load(0);
    QDir folder(GetHypertextDirectory());
    page->AddNewRichTextPage();
    ASSERT_EQ(block.params.ItemCount, 2);
    EXPECT_EQ(block.pages[1].FileName, folder.filePath(u"hypertext1.hf"_qs));
    EXPECT_TRUE(QFileInfo(block.pages[1].FileName).isFile());
    EXPECT_TRUE(prompts.told.isEmpty());

    // Where no page file can be written (a file stands where the folder should be), no page is
    // listed, and the user is told where the file was to go.
    ASSERT_TRUE(folder.removeRecursively());
    ASSERT_TRUE(testsupport::writeFile(folder.path(), "not a folder"));
    page->AddNewRichTextPage();
    QFile::remove(folder.path());
    EXPECT_EQ(prompts.told, QStringList{QString::fromUtf16(kPageNotCreatedKey)});
    EXPECT_EQ(prompts.details, QStringList{folder.path()});
    EXPECT_EQ(block.params.ItemCount, 2);
    EXPECT_EQ(control<QListWidget>(5002)->count(), 2);
}

// The open dialogs offer their files' patterns as the dialog reads them, each once.
TEST_F(HypertextPageTest, TheOpenDialogsFilterByThePagesPatterns)
{
    load(0);
    page->AddPicture();
    EXPECT_EQ(prompts.filter.split(u' '), (QStringList{u"*.jpg"_qs, u"*.jpeg"_qs, u"*.gif"_qs,
                                                       u"*.png"_qs, u"*.bmp"_qs, u"*.tif"_qs}));
    page->AddRichTextPage();
    EXPECT_EQ(prompts.filter, u"*.hf"_qs);
}

} // namespace
