// The Flash area's editor page, offscreen, driven as the user drives it: opening movies, the
// record box and lists, the rectangle fields, the play button and what a store writes.

#include "plugin-api/item/item_plugin.h"
#include "plugin-api/region_records.h"
#include "plugins/flash/flash_form.h"
#include "plugins/flash/flash_page.h"
#include "tests/plugins/common/item_page_support.h"
#include "tests/plugins/flash/flash_capture_support.h"
#include "tests/plugins/flash/flash_editor_support.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

namespace {

using flashtest::RecordingPrompts;

class FlashPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display.nScreenWidth = 128;
        display.nScreenHeight = 32;
        display.nZoom = 1;
        display.pLanguageTable = &texts;
        context.nBorderWidth = 2;
        context.display = display;
        params.rect = {2, 2, 40, 16};
        params.ScanValueR = params.ScanValueG = params.ScanValueB = 127;
        params.nIndexFPS = 2;
        params.nIndexFrameCount = 1;
        params.nRecordTime = 5;
        params.memoryLimit = 1 << 20;
        page = std::make_unique<FlashPage>(&parent, &notify);
        page->setPrompts(&prompts);
    }
    void TearDown() override
    {
        page.reset();
        // Play windows and message handlers still queued end with the page.
        QApplication::processEvents();
    }

    template<class Control> Control* control(int id)
    {
        return testsupport::controlOf<Control>(page.get(), id);
    }
    void load() { page->LoadItem(&params, &display, &context, 1); }
    QString movie(const QString& name, int frames)
    {
        return flashtest::writeMovie(dir, name, flashtest::columnMovie(frames, 32));
    }
    // The open button, with the file dialog answering `path`.
    void openThroughButton(const QString& path)
    {
        prompts.chosenFile = path;
        control<QPushButton>(7002)->click();
    }
    // Types `text` over a rectangle field and leaves it.
    void retype(int id, const QString& text) { testsupport::retypeField(page.get(), id, text); }
    bool itemChangedArrives()
    {
        const int before = notify.itemChanges;
        return testsupport::processEventsUntil([&] { return notify.itemChanges > before; });
    }

    QTemporaryDir dir;
    flashtest::FixedTexts texts;
    RegionDisplayInfo display;
    RegionContext context;
    FlashItemParams params;
    QWidget parent;
    clocktest::NotifyWindow notify;
    RecordingPrompts prompts;
    std::unique_ptr<FlashPage> page;
};

TEST_F(FlashPageTest, LoadShowsTheBlock)
{
    flash::SetMoviePath(params, QStringLiteral("/movies/clip.swf"));
    params.ScanValueG = 30;
    params.bRecord = 1;
    params.nRecordTime = 4;
    load();
    EXPECT_EQ(control<QLineEdit>(3029)->text(), QStringLiteral("40"));
    EXPECT_EQ(control<QLineEdit>(7001)->text(), QStringLiteral("/movies/clip.swf"));
    EXPECT_EQ(control<QSlider>(7009)->value(), 30);
    EXPECT_EQ(control<QComboBox>(7008)->currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>(7013)->currentIndex(), 1);
    EXPECT_TRUE(control<QCheckBox>(2035)->isChecked());
    EXPECT_TRUE(control<QComboBox>(7016)->isEnabled());
    // The seconds list shows the recording time's entry, one below the seconds.
    EXPECT_EQ(control<QComboBox>(7016)->currentIndex(), 3);
    EXPECT_EQ(page->currentPath(), QStringLiteral("/movies/clip.swf"));
    // Loading writes nothing back.
    EXPECT_EQ(params.nRecordTime, 4);
    EXPECT_EQ(params.ScanValueG, 30);
}

TEST_F(FlashPageTest, LockedAreaAloneInItsProgramFillsTheScreen)
{
    display.m_ScreenType = 1;
    context.nProgramFlag = 1;
    load();
    EXPECT_EQ(params.rect.PointX, 2);
    EXPECT_EQ(params.rect.AreaW, 124);
    EXPECT_EQ(params.rect.AreaH, 28);
    EXPECT_EQ(control<QLineEdit>(3029)->text(), QStringLiteral("124"));
    EXPECT_FALSE(control<QLineEdit>(3029)->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(2034)->isEnabled());
    EXPECT_TRUE(itemChangedArrives());
}

TEST_F(FlashPageTest, HostMessagesRefreshTheFieldsAndCaptions)
{
    load();
    params.rect.AreaW = 60;
    sendMessage(page.get(), WM_EDITOR_RECTCHANGED);
    EXPECT_EQ(control<QLineEdit>(3029)->text(), QStringLiteral("60"));

    const flashtest::FixedTexts chinese({{QStringLiteral("Play"), {}, QStringLiteral("播放")}});
    display.pLanguageTable = &chinese;
    control<QSlider>(7010)->setValue(9);
    params.ScanValueB = 0;
    postLanguageName(page.get(), QStringLiteral("Chinese"));
    EXPECT_TRUE(testsupport::processEventsUntil(
        [&] { return control<QPushButton>(7018)->text() == QStringLiteral("播放"); }));
    // The page stored itself before it was relabelled.
    EXPECT_EQ(params.ScanValueB, 9);
}

TEST_F(FlashPageTest, ShortMovieIsRecordedLongOneStepped)
{
    load();
    openThroughButton(movie(QStringLiteral("short.swf"), 20));
    EXPECT_EQ(prompts.lastFilter, QStringLiteral("swf files(*.swf)"));
    EXPECT_EQ(flash::MoviePath(params), prompts.chosenFile);
    EXPECT_EQ(params.bRecord, 1);
    EXPECT_EQ(params.nRecordTime, 3);
    EXPECT_EQ(params.nIndexFPS, 9);
    EXPECT_EQ(params.nIndexFrameCount, 19);
    EXPECT_TRUE(control<QCheckBox>(2035)->isChecked());
    EXPECT_TRUE(control<QComboBox>(7016)->isEnabled());
    EXPECT_EQ(control<QComboBox>(7016)->currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>(7008)->currentIndex(), 9);
    EXPECT_EQ(control<QComboBox>(7013)->currentIndex(), 19);
    EXPECT_TRUE(itemChangedArrives());

    openThroughButton(movie(QStringLiteral("long.swf"), 300));
    EXPECT_EQ(params.bRecord, 0);
    EXPECT_EQ(params.nIndexFPS, 3);
    EXPECT_EQ(params.nIndexFrameCount, 9);
    EXPECT_FALSE(control<QCheckBox>(2035)->isChecked());
    EXPECT_FALSE(control<QComboBox>(7016)->isEnabled());
    EXPECT_EQ(control<QComboBox>(7013)->currentText(), QStringLiteral("50%"));
    EXPECT_TRUE(prompts.told.isEmpty());
}

TEST_F(FlashPageTest, UnreadableMovieKeepsBlockAndPathAndTellsWhy)
{
    const QString good = movie(QStringLiteral("good.swf"), 20);
    flash::SetMoviePath(params, good);
    load();
    const QString broken = dir.filePath(QStringLiteral("broken.swf"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no movie");
    file.close();
    const FlashItemParams before = params;

    openThroughButton(broken);
    ASSERT_EQ(prompts.told, QStringList{QStringLiteral("MovieUnreadable")});
    EXPECT_TRUE(prompts.details.first().contains(broken));
    EXPECT_TRUE(prompts.details.first().contains(
        QString::fromUtf8(swf::swfErrorText(swf::SwfError::NotSwf))));
    EXPECT_EQ(flash::MoviePath(params), good);
    EXPECT_EQ(params.bRecord, before.bRecord);
    EXPECT_EQ(params.nIndexFrameCount, before.nIndexFrameCount);
    EXPECT_EQ(page->currentPath(), good);
    EXPECT_EQ(control<QLineEdit>(7001)->text(), good);

    // A path the block cannot hold whole would name another file.
    const QString deep = dir.filePath(QString(300, u'd') + QStringLiteral(".swf"));
    openThroughButton(deep);
    EXPECT_EQ(prompts.told.last(), QStringLiteral("MoviePathTooLong"));
    EXPECT_EQ(prompts.details.last(), deep);

    // A named pipe would block the read: it is refused at once, and the reason names no movie
    // fault.
    const QString pipe = dir.filePath(QStringLiteral("pipe.swf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    openThroughButton(pipe);
    EXPECT_EQ(prompts.told.last(), QStringLiteral("FileNotRegular"));
    EXPECT_EQ(prompts.details.last(), pipe);
    page->StoreItem();
    EXPECT_EQ(flash::MoviePath(params), good);
}

TEST_F(FlashPageTest, PartlyDrawnMovieShowsANote)
{
    load();
    const QString scripted =
        flashtest::writeMovie(dir, QStringLiteral("scripted.swf"), flashtest::scriptedMovie());
    openThroughButton(scripted);
    auto* note = page->findChild<QLabel*>(QStringLiteral("movieNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(note->text().contains(QStringLiteral("DoAction")));
    openThroughButton(movie(QStringLiteral("plain.swf"), 5));
    EXPECT_TRUE(note->isHidden());
}

TEST_F(FlashPageTest, RectangleFieldsKeepTheStoresMinimumAndTheScreen)
{
    load();
    retype(3029, QStringLiteral("5"));
    EXPECT_EQ(params.rect.AreaW, 16);
    EXPECT_EQ(control<QLineEdit>(3029)->text(), QStringLiteral("16"));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.rectChanges > 0; }));

    // Past the screen less its margin: refused, the field shows the stored width again.
    retype(3029, QStringLiteral("200"));
    EXPECT_EQ(params.rect.AreaW, 16);
    EXPECT_EQ(control<QLineEdit>(3029)->text(), QStringLiteral("16"));
    retype(3027, QStringLiteral("1"));
    EXPECT_EQ(params.rect.PointX, 2);
}

TEST_F(FlashPageTest, ControlsWriteTheBlockAndStoreCompletesIt)
{
    load();
    control<QSlider>(7007)->setValue(200);
    EXPECT_EQ(params.ScanValueR, 200);
    control<QComboBox>(7008)->setCurrentIndex(0);
    EXPECT_EQ(params.nIndexFPS, 0);
    control<QComboBox>(7013)->setCurrentIndex(4);
    EXPECT_EQ(params.nIndexFrameCount, 4);
    control<QCheckBox>(2035)->click();
    EXPECT_EQ(params.bRecord, 1);
    EXPECT_EQ(params.nIndexFPS, 9);
    EXPECT_EQ(params.nIndexFrameCount, 19);
    control<QComboBox>(7016)->setCurrentIndex(14);
    EXPECT_EQ(params.nRecordTime, 15);
    EXPECT_TRUE(itemChangedArrives());

    params.dispSpeed = 0;
    page->StoreItem();
    EXPECT_EQ(params.dispSpeed, 33);
    EXPECT_EQ(params.ScanValueR, 200);
}

TEST_F(FlashPageTest, FrameShareWarningFollowsTheMemory)
{
    params.memoryLimit = 10;
    load();
    auto* warning = control<QLabel>(7004);
    EXPECT_FALSE(warning->isHidden());
    params.memoryLimit = 1 << 20;
    control<QComboBox>(7013)->setCurrentIndex(3);
    EXPECT_TRUE(warning->isHidden());
}

TEST_F(FlashPageTest, PlayOpensAWindowOfAtLeast120)
{
    load();
    control<QPushButton>(7018)->click();
    EXPECT_EQ(prompts.told, QStringList{QStringLiteral("UnableToOpenFile")});

    openThroughButton(movie(QStringLiteral("clip.swf"), 20));
    const QWidgetList before = QApplication::topLevelWidgets();
    control<QPushButton>(7018)->click();
    QWidget* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget) && widget->isVisible())
            window = widget;
    }
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(120, 120));
    EXPECT_EQ(prompts.told.size(), 1);
}

TEST_F(FlashPageTest, WithoutBorderPluginTheBorderButtonStaysEmpty)
{
    load();
    auto* check = control<QCheckBox>(2034);
    check->click();
    EXPECT_NE(params.border.BorderType, 0);
    auto* button = control<QPushButton>(2031);
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_TRUE(button->icon().isNull());
    check->click();
    EXPECT_EQ(params.border.BorderType, 0);
}

// Unticking the border puts its editor away: there is no border left to edit.
TEST_F(FlashPageTest, UntickingTheBorderHidesTheBorderEditor)
{
    BorderPluginFunctions border{};
    border.LoadSettings = [](QWidget*, QWidget*, const LanguageTexts*, BorderSettings*) {};
    border.StoreSettings = [](QWidget*) { return 0; };
    border.GetPatternInfo = [](int, int) { return 1; };
    border.CreatePatternBitmap = [](int, int) -> QImage* { return nullptr; };
    QWidget borderEditor;
    page->SetBorderPlugin(&border, &borderEditor);
    load();
    auto* check = control<QCheckBox>(2034);
    check->click();
    control<QPushButton>(2031)->click();
    ASSERT_TRUE(borderEditor.isVisible());
    check->click();
    EXPECT_EQ(params.border.BorderType, 0);
    EXPECT_FALSE(borderEditor.isVisible());
}

} // namespace
