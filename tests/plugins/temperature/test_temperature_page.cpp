// The temperature item's editor page, offscreen, driven as the user drives it: what its controls
// write into the bound record, and what a store takes from the editor library's window and the
// border plug-in's.

#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/item_frame/editor_library_binding.h"
#include "plugins/temperature/format_edit.h"
#include "plugins/temperature/temperature_page.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using clocktest::pressKey;

class TemperaturePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clocktest::setUpScreen(display, context, texts, 64, 0);
        params.rect = {0, 0, 64, 32};
        params.FontType = QStringLiteral("LX_Font");
        params.FontSize = 9;
        page = std::make_unique<TemperaturePage>(&parent, &notify, QFontDatabase::families(),
                                                 library());
    }
    void TearDown() override
    {
        page.reset();
        library().freeBuffer(params.Back_Text_Temp);
    }

    template<class Control> Control* control(int id)
    {
        auto* found = page->findChild<Control*>(QString::number(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    // The up (0) or down (1) arrow of a spin.
    QToolButton* arrow(int spin, int which)
    {
        const auto buttons = control<QWidget>(spin)->findChildren<QToolButton*>();
        return buttons.value(which);
    }
    void load() { page->LoadItem(&params, &display, &context); }
    // The text box of the editor library's window in the page's "popMsg" container.
    static QTextEdit* backgroundText(const QWidget& page)
    {
        auto* host = page.findChild<QWidget*>(QStringLiteral("popMsg"));
        return host != nullptr ? host->findChild<QTextEdit*>() : nullptr;
    }
    // Types `text` over the whole of `edit`'s text.
    static void retype(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        testsupport::typeText(edit, text);
    }

    LanguageTexts texts; // no entries: each caption is its key
    RegionDisplayInfo display;
    RegionContext context;
    TempItemParams params;
    QWidget parent;
    clocktest::NotifyWindow notify;
    // The program's editor library, loaded once as the plug-in loads it once.
    static item_frame::EditorLibraryBinding& library()
    {
        static item_frame::EditorLibraryBinding binding;
        return binding;
    }
    std::unique_ptr<TemperaturePage> page;
};

TEST_F(TemperaturePageTest, TheCorrectionTakesDigitsAndALeadingSignWithinTwentyDegrees)
{
    load();
    auto* correction = control<FormatEdit>(3023);
    retype(correction, QStringLiteral("12"));
    EXPECT_EQ(params.TemperatureCorrection, 12);

    // A sign anywhere but at the start, and any other character, is dropped.
    correction->setCursorPosition(1);
    testsupport::typeText(correction, QStringLiteral("-a."));
    EXPECT_EQ(correction->text(), u"12");
    correction->setCursorPosition(0);
    testsupport::typeText(correction, QStringLiteral("-"));
    EXPECT_EQ(correction->text(), u"-12");
    EXPECT_EQ(params.TemperatureCorrection, -12);
    // A lone sign is no number yet: the record keeps the last number, which the field shows
    // again when it is left so.
    correction->end(false);
    pressKey(correction, Qt::Key_Backspace);
    EXPECT_EQ(params.TemperatureCorrection, -1);
    pressKey(correction, Qt::Key_Backspace);
    EXPECT_EQ(correction->text(), u"-");
    EXPECT_EQ(params.TemperatureCorrection, -1);
    pressKey(correction, Qt::Key_Return);
    EXPECT_EQ(correction->text(), u"-1");

    retype(correction, QStringLiteral("25"));
    EXPECT_EQ(correction->text(), u"20");
    EXPECT_EQ(correction->selectedText(), u"20");
    EXPECT_EQ(params.TemperatureCorrection, 20);

    retype(correction, QStringLiteral("-20"));
    testsupport::clickWidget(arrow(3046, 1));
    EXPECT_EQ(params.TemperatureCorrection, -20);
    EXPECT_EQ(correction->text(), u"-20");
    testsupport::clickWidget(arrow(3046, 0));
    EXPECT_EQ(params.TemperatureCorrection, -19);
    EXPECT_EQ(correction->text(), u"-19");
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.rectChanges > 0; }));
}

TEST_F(TemperaturePageTest, ATypedFontSizeIsHeldToItsRangeWhenLeft)
{
    load();
    QLineEdit* size = control<QComboBox>(3007)->lineEdit();
    for (const auto& [typed, kept] :
         {std::pair{"5", 8}, std::pair{"120", 78}, std::pair{"1a2", 12}}) {
        SCOPED_TRACE(typed);
        retype(size, QString::fromLatin1(typed));
        pressKey(size, Qt::Key_Return);
        EXPECT_EQ(params.FontSize, kept);
        EXPECT_EQ(size->text(), QString::number(kept));
    }
    // The list's last size is one past what a typed size is held to; leaving the list keeps it.
    control<QComboBox>(3007)->setCurrentIndex(71);
    control<QComboBox>(3007)->activated(71);
    size->editingFinished();
    EXPECT_EQ(params.FontSize, 79);
    EXPECT_EQ(size->text(), u"79");
}

TEST_F(TemperaturePageTest, ACentredValueHasNoPositionToEdit)
{
    for (const auto& [x, y] : {std::pair{255, 3}, std::pair{4, 255}}) {
        SCOPED_TRACE(testing::Message() << x << " " << y);
        params.LeveX = x;
        params.VertY = y;
        load();
        EXPECT_EQ(control<QCheckBox>(3017)->isChecked(), x == 255);
        EXPECT_EQ(control<QLineEdit>(3018)->isEnabled(), x != 255);
        EXPECT_EQ(control<QWidget>(3049)->isEnabled(), x != 255);
        EXPECT_EQ(control<QCheckBox>(3019)->isChecked(), y == 255);
        EXPECT_EQ(control<QLineEdit>(3020)->isEnabled(), y != 255);
        EXPECT_EQ(control<QWidget>(3047)->isEnabled(), y != 255);
        EXPECT_TRUE(control<QCheckBox>(3017)->isHidden());
    }
}

TEST_F(TemperaturePageTest, ControlsWriteStraightIntoTheRecord)
{
    display.nColorType = 2;
    params.UnitClr = 9; // not a colour: the list shows red, the record keeps it
    load();
    EXPECT_EQ(control<QComboBox>(3006)->count(), 8);
    EXPECT_EQ(control<QComboBox>(3006)->currentIndex(), 0);
    EXPECT_EQ(params.UnitClr, 9);
    EXPECT_EQ(control<QLabel>(3037)->text(), u"TempUnit");
    EXPECT_EQ(control<QLabel>(3041)->text(), u"TempAdjust");

    control<QComboBox>(3028)->activated(1);
    control<QComboBox>(3006)->activated(4);
    control<QComboBox>(3008)->activated(6);
    EXPECT_EQ(params.UnitType, 1);
    EXPECT_EQ(params.UnitClr, 4);
    EXPECT_EQ(params.FontClr, 6);

    testsupport::clickWidget(control<QCheckBox>(3029));
    EXPECT_EQ(params.border.BorderType, 1);
    EXPECT_TRUE(control<QWidget>(3030)->isEnabled());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.itemChanges > 0; }));

    retype(control<QLineEdit>(3018), QStringLiteral("7"));
    retype(control<QLineEdit>(3022), QStringLiteral("-3"));
    EXPECT_EQ(params.LeveX, 7);
    EXPECT_EQ(params.BackY, -3);
    // Across, the spins stop at 0; down they go on.
    testsupport::clickWidget(arrow(3050, 1));
    testsupport::clickWidget(arrow(3047, 1));
    testsupport::clickWidget(arrow(3049, 0));
    EXPECT_EQ(params.BackX, 0);
    EXPECT_EQ(params.VertY, -1);
    EXPECT_EQ(params.LeveX, 8);
    EXPECT_EQ(control<QLineEdit>(3018)->text(), u"8");
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.rectChanges >= 7; }));
}

TEST_F(TemperaturePageTest, TheRectangleKeepsTheMarginAndRoomInsideTheBorder)
{
    context.nBorderWidth = 2;
    params.rect = {2, 2, 64, 28};
    params.border.BorderType = 1;
    params.border.WidthMagic = 2;
    load();
    auto* x = control<QLineEdit>(3000);
    x->setText(QStringLiteral("100"));
    pressKey(x, Qt::Key_Return);
    EXPECT_EQ(params.rect.PointX, 2);
    EXPECT_EQ(x->text(), u"2");

    auto* width = control<QLineEdit>(3002);
    retype(width, QStringLiteral("10"));
    pressKey(width, Qt::Key_Return);
    EXPECT_EQ(params.rect.AreaW, 20);
    EXPECT_EQ(width->text(), u"20");
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.rectChanges > 0; }));

    // A screen whose areas are fixed keeps them where they are.
    display.m_ScreenType = 1;
    load();
    for (int id : {3000, 3001, 3002, 3003})
        EXPECT_FALSE(control<QLineEdit>(id)->isEnabled()) << id;
}

TEST_F(TemperaturePageTest, AStoreTakesTheTextFromTheEditorAndTheBorderFromItsWindow)
{
    ASSERT_TRUE(library().load()) << "the program's editor library";
    PluginRegistry registry(QStringLiteral(TEMPERATURE_PLUGIN_DIR));
    BorderPluginFunctions* border = registry.LoadBorderPlugin();
    ASSERT_NE(border, nullptr);
    std::unique_ptr<QWidget> borderWindow(border->CreateEditor());
    page->SetBorderPlugin(border, borderWindow.get());
    params.border.BorderType = 1;
    params.border.WidthMagic = 1;
    params.VAlign_Temp = 2;
    load();

    QTextEdit* text = backgroundText(*page);
    ASSERT_NE(text, nullptr);
    testsupport::typeText(text, QStringLiteral("12"));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.editorNotices > 0; }));
    auto* speed = borderWindow->findChild<QComboBox*>(QStringLiteral("speedList"));
    ASSERT_NE(speed, nullptr);
    speed->activated(5);
    params.VAlign_Temp = 0;

    page->StoreItem();
    ASSERT_NE(params.Back_Text_Temp, nullptr);
    const QByteArray stored(reinterpret_cast<const char*>(params.Back_Text_Temp),
                            params.fixedTextLength);
    EXPECT_TRUE(stored.startsWith("{\\rtf")) << stored.left(40).toStdString();
    EXPECT_TRUE(stored.contains("12"));
    EXPECT_EQ(params.VAlign_Temp, 2);
    EXPECT_EQ(params.border.SpeedMagic, 5);
    EXPECT_EQ(params.border.BorderType, 1);

    // Unbound, a store writes nothing into the item it had.
    page->LoadItem(nullptr, nullptr, nullptr);
    testsupport::typeText(text, QStringLiteral("3"));
    std::uint8_t* const kept = params.Back_Text_Temp;
    page->StoreItem();
    EXPECT_EQ(params.Back_Text_Temp, kept);
    page.reset();
}

TEST_F(TemperaturePageTest, ALanguageChangeStoresTheItemFirst)
{
    ASSERT_TRUE(library().load()) << "the program's editor library";
    load();
    QTextEdit* text = backgroundText(*page);
    ASSERT_NE(text, nullptr);
    testsupport::typeText(text, QStringLiteral("7"));
    postLanguageName(page.get(), QStringLiteral("English"));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return params.Back_Text_Temp != nullptr; }));
    EXPECT_EQ(control<QLabel>(3039)->text(), u"Dll_Data");
}

// Without the editor library there is no background text to edit, and a store must not take the
// item's text away.
TEST_F(TemperaturePageTest, WithoutTheLibraryAStoreKeepsTheItemsText)
{
    QTemporaryDir empty;
    item_frame::EditorLibraryBinding missing;
    missing.setLocation(empty.path(), QStringLiteral("LXEdit.dll"));
    TemperaturePage bare(&parent, &notify, QFontDatabase::families(), missing);
    EXPECT_EQ(backgroundText(bare), nullptr);
    std::uint8_t text[] = "{\\rtf1 kept}";
    TempItemParams item = params;
    item.Back_Text_Temp = text;
    item.fixedTextLength = int(sizeof text - 1);
    item.VAlign_Temp = 1;
    bare.LoadItem(&item, &display, &context);
    bare.StoreItem();
    EXPECT_EQ(item.Back_Text_Temp, text);
    EXPECT_EQ(item.fixedTextLength, int(sizeof text - 1));
    EXPECT_EQ(item.VAlign_Temp, 1);
}

} // namespace
