// The built digital clock plug-in as the program loads it: through the registry, its editor
// page driven offscreen as the user drives it, and its send and preview entries.

#include "model/area/region.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "platform/app_folders.h"
#include "platform/threads/window_message.h"
#include "plugin-api/border/border_choices.h"
#include "plugin-api/border/border_plugin.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/region_records.h"
#include "plugins/digital_clock/digital_clock_render.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"
#include "tests/plugins/item_frame/new_area_support.h"
#include "tests/service/text_fit_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kPluginFolder = QStringLiteral(DIGITAL_CLOCK_PLUGIN_DIR);

class DigitalClockPlugin : public clocktest::ClockPluginTest
{
protected:
    static void SetUpTestSuite() { loadPlugin(kPluginFolder, 3); }
    static void TearDownTestSuite() { unloadPlugin(); }

    void SetUp() override
    {
        ASSERT_NE(table, nullptr) << loadProblems();
        clocktest::setUpScreen(display, context, texts, 32, 1);
        params.rect = {20, 0, 100, 16};
        params.strFontType = QStringLiteral("LX_Font");
        params.FontSize = 9;
        params.ShowTime = 1;
        params.TimeStyle = 1;
    }

    LanguageTexts texts;
    RegionDisplayInfo display;
    RegionContext context;
    TimerItemParams params;
};

TEST_F(DigitalClockPlugin, ExportsOnlyItsTableAndFingerprint)
{
    EXPECT_EQ(testsupport::exportedSymbols(kPluginFolder + QStringLiteral("/Timer.so")),
              (QStringList{QStringLiteral("GetFunctions"), QStringLiteral("LumexaPluginAbi")}));
}

TEST_F(DigitalClockPlugin, SharedEntriesAnswerAsAClockItem)
{
    EXPECT_EQ(table->StartFrameThread(nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(table->Reserved13(0), 1);
    EXPECT_EQ(table->Reserved16(0), 1);
    EXPECT_EQ(table->AllocBuffer(16, 1), nullptr);
    FrameDataResult frames;
    frames.data = reinterpret_cast<std::uint8_t*>(&frames);
    frames.length = 7;
    EXPECT_EQ(table->BuildFrameData(&frames, &params, &display, &context), &frames);
    EXPECT_EQ(frames.data, nullptr);
    EXPECT_EQ(frames.length, 7);
}

TEST_F(DigitalClockPlugin, SendDataIsReplacedOnEachCall)
{
    ItemSendData* first = table->BuildSendData(&params, &display, &context, 5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tag, 5);
    EXPECT_EQ(quint8(first->data[0]), 0);
    params.ShowMode = 1;
    ItemSendData* second = table->BuildSendData(&params, &display, &context, 6);
    EXPECT_EQ(second, first);
    EXPECT_EQ(quint8(second->data[0]), 1);
    EXPECT_EQ(second->tag, 6);
    EXPECT_EQ(table->BuildSendData(nullptr, &display, &context, 0), nullptr);
}

TEST_F(DigitalClockPlugin, PreviewIsTheAreaInDotsAndNothingWithoutContext)
{
    int length = -1;
    EXPECT_EQ(table->RenderPreview(0, &length, &params, &display, nullptr), nullptr);
    EXPECT_EQ(length, 0);

    params.border.BorderType = 1;
    params.border.WidthMagic = 2;
    for (int dots : {1, 2}) {
        display.nZoom = dots;
        const std::uint8_t* pixels = table->RenderPreview(0, &length, &params, &display, &context);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(length, 4 * dots * dots * 96 * 12);
    }
}

// The colon of the hours-and-minutes style blinks with the wall clock's second, not with each
// drawing: the preview draws every clock once a frame, and drawings within one second agree, for
// one clock and for two.
TEST_F(DigitalClockPlugin, TheColonBlinksWithTheWallClockNotWithEachDrawing)
{
    const auto draw = [this](TimerItemParams& item) {
        int length = 0;
        const std::uint8_t* pixels = table->RenderPreview(0, &length, &item, &display, &context);
        return QByteArray(reinterpret_cast<const char*>(pixels), pixels ? length : 0);
    };
    const auto secondsOfDay = [] {
        const clock_common::WallClockReading now = clock_common::CurrentWallClock();
        return (now.hour * 60 + now.minute) * 60 + now.second;
    };
    TimerItemParams other = params;
    other.rect.PointY = 16;
    // A drawing that straddles a change of second is drawn again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int second = secondsOfDay();
        const QByteArray first = draw(params);
        const QByteArray otherClock = draw(other);
        const QByteArray again = draw(params);
        if (secondsOfDay() != second)
            continue;
        ASSERT_FALSE(first.isEmpty());
        EXPECT_TRUE(again == first) << "the clock's second drawing differs";
        EXPECT_TRUE(otherClock == first) << "the other clock differs";
        return;
    }
    FAIL() << "every attempt straddled a change of second";
}

TEST_F(DigitalClockPlugin, UnbindingLeavesTheRecordAlone)
{
    openEditor();
    table->LoadItem(&params, &display, &context, 1);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
    params.border.WidthMagic = 5;
    table->StoreItem();
    EXPECT_EQ(params.border.WidthMagic, 5);
}

// The area's custom pattern is freed once the area goes; the shared border editor must not read it
// afterwards, as it would when a language change makes it store its settings.
TEST_F(DigitalClockPlugin, AnUnboundAreasPatternIsNotReadAfterTheAreaFreedIt)
{
    QWidget* page = openEditor();
    ASSERT_NE(border, nullptr);
    params.border.BorderType = 1;
    params.border.TypeMagic = kCustomMode;
    params.border.CustomerBorderData = new std::uint8_t[10]{0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    params.border.CustomerBorderDataLength = 10;
    table->LoadItem(&params, &display, &context, 1);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
    delete[] params.border.CustomerBorderData;
    params.border.CustomerBorderData = nullptr;

    postMessage(page, kEditorLanguageMessage, 0, 0, QStringLiteral("English"));
    testsupport::processEventsUntil([] { return false; }, 100);
}

TEST_F(DigitalClockPlugin, TheEditorPageRefusesPositionsOffTheScreen)
{
    QWidget* page = openEditor();
    ASSERT_NE(page, nullptr);
    table->LoadItem(&params, &display, &context, 1);
    auto* x = page->findChild<QLineEdit*>(QStringLiteral("PointX"));
    ASSERT_NE(x, nullptr);
    const int before = notify->rectChanges;

    // Each change is checked as it is made: paste whole numbers.
    x->selectAll();
    x->insert(QStringLiteral("29"));
    EXPECT_EQ(x->text(), u"20");
    EXPECT_EQ(params.rect.PointX, 20);

    x->selectAll();
    x->insert(QStringLiteral("28"));
    EXPECT_EQ(params.rect.PointX, 28);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify->rectChanges > before; }));
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

TEST_F(DigitalClockPlugin, TheEditorPageShowsWhatTheScreenAllows)
{
    QWidget* page = openEditor();
    params.ShowMode = 2;
    params.DateFontClr = 5;
    params.strFontType = QStringLiteral("No such face");
    display.m_ScreenType = 1;
    table->LoadItem(&params, &display, &context, 1);

    EXPECT_FALSE(page->findChild<QCheckBox*>(QStringLiteral("Local"))->isEnabled());
    EXPECT_FALSE(page->findChild<QLineEdit*>(QStringLiteral("PointX"))->isEnabled());
    EXPECT_EQ(page->findChild<QComboBox*>(QStringLiteral("DateFontClr"))->currentIndex(), 0);
    EXPECT_EQ(params.DateFontClr, 5);
    auto* faces = page->findChild<QComboBox*>(QStringLiteral("strFontType"));
    EXPECT_EQ(faces->currentText(), u"LX_Font");
    EXPECT_EQ(params.strFontType, u"No such face");

    // The program's own fonts are offered: a clock in one of them keeps it.
    params.strFontType = QStringLiteral("LX_Ledmosaic");
    table->LoadItem(&params, &display, &context, 1);
    EXPECT_EQ(faces->currentText(), u"LX_Ledmosaic");
    EXPECT_EQ(params.strFontType, u"LX_Ledmosaic");

    auto* mode = page->findChild<QComboBox*>(QStringLiteral("ShowMode"));
    mode->setCurrentIndex(0);
    EXPECT_EQ(params.ShowMode, 0);
    EXPECT_TRUE(page->findChild<QCheckBox*>(QStringLiteral("Local"))->isEnabled());

    auto* size = page->findChild<QComboBox*>(QStringLiteral("FontSize"));
    size->lineEdit()->clear();
    testsupport::typeText(size->lineEdit(), QStringLiteral("1a2"));
    EXPECT_EQ(size->currentText(), u"12");
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

// A new area names a face this machine lacks (the tests' fonts have no "宋体"): the editor shows
// the program's LED face, in which the screen draws it, and leaves the face's name, the size and
// the area as they were.
TEST_F(DigitalClockPlugin, ANewClockAreaShowsTheProgramFaceWhereItsFaceIsMissing)
{
    QWidget* page = openEditor();
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    screen->width = 128;
    screen->height = 32;
    ASSERT_NE(doc.AddProgram(0), nullptr);
    CRegion* area = doc.AddArea(0, 0, kDigitalClockArea);
    ASSERT_NE(area, nullptr);
    auto& fresh = *static_cast<TimerItemParams*>(area->GetParamBlock());
    ASSERT_FALSE(QFontDatabase::families().contains(fresh.strFontType));
    const TimerItemParams before = fresh;

    display.nScreenWidth = 128;
    display.nScreenHeight = 32;
    table->LoadItem(&fresh, &display, &context, 1);
    EXPECT_EQ(page->findChild<QComboBox*>(QStringLiteral("strFontType"))->currentText(),
              u"LX_Font");
    EXPECT_EQ(fresh.strFontType, before.strFontType);
    EXPECT_EQ(fresh.FontSize, before.FontSize);
    EXPECT_EQ(fresh.rect.AreaW, before.rect.AreaW);
    EXPECT_EQ(fresh.rect.AreaH, before.rect.AreaH);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

// Switching a clock to a longer text keeps it whole where a face can: the hours, minutes and
// seconds take a smaller face where the face of the hours and minutes is too wide, shown in the
// size box; in a roomy area the face stays; where no face is small enough, the page says so.
TEST_F(DigitalClockPlugin, ALongerStyleTakesAFaceThatKeepsTheClockWholeOrSaysItCannot)
{
    QWidget* page = openEditor();
    auto* sizeBox = page->findChild<QComboBox*>(QStringLiteral("FontSize"));
    auto* timeStyle = page->findChild<QComboBox*>(QStringLiteral("TimeStyle"));
    auto* notice = page->findChild<QLabel*>(QStringLiteral("ClockTextDoesNotFit"));
    ASSERT_NE(sizeBox, nullptr);
    ASSERT_NE(timeStyle, nullptr);
    ASSERT_NE(notice, nullptr);
    const clock_common::WallClockReading lateInTheDay{2025, 12, 31, 23, 58, 58};
    const struct
    {
        int width;
        int startSize;
        int size; // 0: smaller than startSize
        bool whole;
    } cases[] = {{100, 9, 9, true}, {72, 12, 0, true}, {64, 9, 8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        params.rect = {0, 0, c.width, 16};
        params.FontSize = std::int8_t(c.startSize);
        params.TimeStyle = 1;
        table->LoadItem(&params, &display, &context, 1);
        EXPECT_TRUE(notice->isHidden());
        timeStyle->setCurrentIndex(0); // HH:MM:SS
        EXPECT_EQ(params.TimeStyle, 0);
        if (c.size != 0)
            EXPECT_EQ(params.FontSize, c.size);
        else
            EXPECT_LT(params.FontSize, c.startSize);
        EXPECT_EQ(sizeBox->currentText(), QString::number(params.FontSize));
        TimerItemParams roomy = params;
        roomy.rect = {0, 0, 512, 64};
        const int whole =
            clocktest::litDots(digital_clock::DrawClockPicture(roomy, lateInTheDay, false));
        EXPECT_EQ(clocktest::litDots(
                      digital_clock::DrawClockPicture(params, lateInTheDay, false)) == whole,
                  c.whole);
        EXPECT_EQ(notice->isHidden(), c.whole);
        if (!c.whole) {
            EXPECT_FALSE(notice->text().isEmpty());
        }
    }
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

// The size box keeps to 8 .. 78, however small the area.
TEST_F(DigitalClockPlugin, AFontSizeTypedPastItsRangeIsBroughtIntoIt)
{
    QWidget* page = openEditor();
    table->LoadItem(&params, &display, &context, 1);
    QLineEdit* edit = page->findChild<QComboBox*>(QStringLiteral("FontSize"))->lineEdit();
    const struct
    {
        const char* typed;
        int kept;
    } cases[] = {{"5", 8}, {"99", 78}, {"12", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        edit->selectAll();
        testsupport::typeText(edit, QString::fromLatin1(c.typed));
        clocktest::pressKey(edit, Qt::Key_Return);
        EXPECT_EQ(params.FontSize, c.kept);
        EXPECT_EQ(edit->text(), QString::number(c.kept));
    }
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

TEST_F(DigitalClockPlugin, AStoredFaceThatExistsKeepsItsSize)
{
    QWidget* page = openEditor();
    params.rect = {0, 0, 64, 16};
    params.ShowMode = 2;
    params.ShowDate = params.ShowWeek = 1;
    params.FontSize = 20;
    for (const char* face : {"DejaVu Sans", "LX_Ledmosaic"}) {
        params.strFontType = QString::fromLatin1(face);
        table->LoadItem(&params, &display, &context, 1);
        EXPECT_EQ(page->findChild<QComboBox*>(QStringLiteral("strFontType"))->currentText(),
                  params.strFontType);
        EXPECT_EQ(params.strFontType, QString::fromLatin1(face));
        EXPECT_EQ(params.FontSize, 20) << face;
        EXPECT_EQ(params.rect.AreaW, 64);
        EXPECT_EQ(params.rect.AreaH, 16);
    }
    // The program's faces lead the list, in the program's order.
    auto* faces = page->findChild<QComboBox*>(QStringLiteral("strFontType"));
    ASSERT_GE(faces->count(), 4);
    EXPECT_EQ(faces->itemText(0), u"LX_Font");
    EXPECT_EQ(faces->itemText(1), u"LX_Ledmosaic");
    EXPECT_EQ(faces->itemText(2), u"LX_Symbols");
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

// A number typed past a field's range and committed as the user commits it is what a save and a
// reload give back: the field shows no value that the store would reset. The screen is larger
// than the store's range, so that the screen itself refuses nothing.
TEST_F(DigitalClockPlugin, ANumberTypedPastItsRangeSurvivesASaveAndReload)
{
    struct Field
    {
        const char* name;
        int max;
        std::int32_t ItemRect::*side = nullptr;
        std::int8_t TimerItemParams::*narrow = nullptr;
    };
    const Field fields[] = {
        {"PointX", 4096, &ItemRect::PointX},
        {"PointY", 4096, &ItemRect::PointY},
        {"AreaW", 4096, &ItemRect::AreaW},
        {"AreaH", 4096, &ItemRect::AreaH},
        {"LineSpace", 99, nullptr, &TimerItemParams::LineSpace},
        {"FontSize", 78, nullptr, &TimerItemParams::FontSize},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clock.lx3"));
    QWidget* page = openEditor();
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        CProjectDocument doc;
        CScreen* screen = doc.AddScreen();
        screen->width = screen->height = 8192;
        ASSERT_NE(doc.AddProgram(0), nullptr);
        CRegion* area = doc.AddArea(0, 0, kDigitalClockArea);
        ASSERT_NE(area, nullptr);
        area->SetRect(0, 0, 64, 16);
        auto& clock = *static_cast<TimerItemParams*>(area->GetParamBlock());
        clock.strFontType = QStringLiteral("LX_Font");
        display.nScreenWidth = display.nScreenHeight = 8192;
        table->LoadItem(&clock, &display, &context, 1);

        QWidget* box = page->findChild<QWidget*>(QLatin1String(field.name));
        ASSERT_NE(box, nullptr);
        auto* list = qobject_cast<QComboBox*>(box);
        QLineEdit* edit = list != nullptr ? list->lineEdit() : qobject_cast<QLineEdit*>(box);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        testsupport::typeText(edit, QString::number(field.max + 1));
        clocktest::pressKey(edit, Qt::Key_Return);
        const QString shown = edit->text();
        table->StoreItem();
        screen->SaveParameters();
        ASSERT_TRUE(doc.SaveScreen(0, path).ok);

        CProjectDocument reloaded;
        ASSERT_EQ(reloaded.OpenProjectFile(path).status, OpenFileResult::Opened);
        const auto& back =
            *static_cast<TimerItemParams*>(reloaded.GetArea(0, 0, 0)->GetParamBlock());
        const int stored = field.side != nullptr ? back.rect.*field.side : back.*field.narrow;
        EXPECT_EQ(QString::number(stored), shown);
        table->LoadItem(nullptr, nullptr, nullptr, 0);
    }
}

// The pane gives the page the room it asks for; every label, box and list then shows its whole
// text, also once the texts of another language replaced those it was first shown with.
TEST_F(DigitalClockPlugin, EveryTextOfThePageShowsWholeInEnglishAndChinese)
{
    CLanguageTable languages;
    languages.ScanLanguageFolder(GetAppDirectory() + QStringLiteral("/language"));
    ASSERT_FALSE(languages.LoadLanguage(QStringLiteral("English")).isEmpty());
    display.pLanguageTable = &languages;
    // The pane is on the screen when it makes the page and binds the area.
    if (editor != nullptr)
        table->DestroyEditor();
    editor = nullptr;
    parent->resize(400, 200);
    parent->show();
    QWidget* page = openEditor();
    table->LoadItem(&params, &display, &context, 1);
    for (const char16_t* language : {u"English", u"简体中文", u"English"}) {
        SCOPED_TRACE(QString::fromUtf16(language).toStdString());
        ASSERT_FALSE(languages.LoadLanguage(QString::fromUtf16(language)).isEmpty());
        sendMessage(page, kEditorLanguageMessage);
        QCoreApplication::processEvents();
        page->resize(page->sizeHint());
        parent->resize(page->size());
        QCoreApplication::processEvents();
        const QStringList cut = testsupport::cutTexts(*page);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    }
    parent->hide();
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

TEST_F(DigitalClockPlugin, TheBorderCheckSwitchesTheBorderAndTellsTheCanvas)
{
    QWidget* page = openEditor();
    params.border.WidthMagic = 1;
    table->LoadItem(&params, &display, &context, 1);
    auto* check = page->findChild<QCheckBox*>(QStringLiteral("BorderType_timer"));
    ASSERT_NE(check, nullptr);
    const int before = notify->itemChanges;

    testsupport::clickWidget(check);
    EXPECT_EQ(params.border.BorderType, 1);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify->itemChanges > before; }));
    // Committing keeps the check's word and takes the border editor's others.
    EXPECT_EQ(table->StoreItem(), 0);
    EXPECT_EQ(params.border.BorderType, 1);
    EXPECT_GT(params.border.WidthMagic, 0);

    testsupport::clickWidget(check);
    EXPECT_EQ(params.border.BorderType, 0);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

} // namespace
