// The count item's editor page, offscreen, driven as the user drives it: what its controls write
// into the bound record, its pickers, the background text it edits in the program's editor
// library, and what a store copies back.

#include "platform/local_time.h"
#include "platform/threads/window_message.h"
#include "plugin-api/border/border_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/count/count_page.h"
#include "plugins/item_frame/editor_library_binding.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

using clocktest::pressKey;

// The border window's side of a store: it writes its state into the record it was given,
// switching the border off in its copy and drawing a new custom pattern.
BorderSettings* boundBorder = nullptr;

void bindBorder(QWidget*, QWidget*, const LanguageTexts*, BorderSettings* settings)
{
    boundBorder = settings;
}

int storeBorder(QWidget*)
{
    if (boundBorder != nullptr) {
        boundBorder->enabled = 0;
        boundBorder->mode = 2;
        boundBorder->width = 5;
        boundBorder->tricolorIndex = 9;
        boundBorder->customData = new std::uint8_t[16]();
        boundBorder->customLength = 16;
    }
    return 0;
}

class CountPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clocktest::setUpScreen(display, context, texts, 64, 2);
        params.rect = {0, 0, 64, 32};
        params.Show_Mode_Tinming = 15;
        params.strFont_timing = QStringLiteral("LX_Font");
        params.FontSize_timing = 9;
        params.Cumulative_timing = 1;
        params.nYear = 2030;
        params.nMonth = 1;
        params.nDay = 2;
        params.nHour = 3;
        params.nMin = 4;
        params.nSec = 5;
        page = std::make_unique<CountPage>(&parent, &notify, QFontDatabase::families(), library());
    }
    void TearDown() override
    {
        page.reset();
        library().freeBuffer(params.Back_Text_timing);
        delete[] params.border.CustomerBorderData;
        boundBorder = nullptr;
    }

    template<class Control> Control* control(const QString& name)
    {
        auto* found = page->findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    template<class Control> Control* control(int id)
    {
        return control<Control>(QString::number(id));
    }
    void load() { page->LoadItem(&params, &display, &context); }
    void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        testsupport::typeText(edit, text);
    }

    LanguageTexts texts; // no entries: each caption is its key
    RegionDisplayInfo display;
    RegionContext context;
    TimingItemParams params;
    QWidget parent;
    clocktest::NotifyWindow notify;
    // The program's editor library, loaded once as the plug-in loads it once.
    static item_frame::EditorLibraryBinding& library()
    {
        static item_frame::EditorLibraryBinding binding;
        return binding;
    }
    std::unique_ptr<CountPage> page;
};

TEST_F(CountPageTest, TheRectangleIsCheckedAsItIsTyped)
{
    params.border.BorderType = 1;
    params.border.WidthMagic = 3;
    params.rect = {0, 0, 32, 16};
    load();
    QLineEdit* x = control<QLineEdit>(4000);
    typeInto(x, QStringLiteral("90"));
    EXPECT_EQ(params.rect.PointX, 90);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.rectChanges == 2; }));
    // The area would leave the screen: the field shows the stored value again.
    x->end(false);
    testsupport::typeText(x, QStringLiteral("0"));
    EXPECT_EQ(params.rect.PointX, 90);
    EXPECT_EQ(x->text(), u"90");

    QLineEdit* height = control<QLineEdit>(4003);
    typeInto(height, QStringLiteral("1"));
    EXPECT_EQ(params.rect.AreaH, 16) << "a size is taken only when its field is left";
    pressKey(height, Qt::Key_Return);
    EXPECT_EQ(params.rect.AreaH, 14);
    EXPECT_EQ(height->text(), u"14");
    // Told by Return and by the size taken as the field is left.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.rectChanges == 4; }));
}

TEST_F(CountPageTest, ControlsWriteStraightIntoTheRecord)
{
    params.Show_Mode_Tinming = 8;
    load();
    control<QCheckBox>(4006)->click();
    EXPECT_EQ(params.Show_Mode_Tinming, 10);
    control<QCheckBox>(4004)->click();
    EXPECT_EQ(params.Show_Mode_Tinming, 2);

    auto* mode = control<QComboBox>(4019);
    ASSERT_EQ(mode->count(), 2);
    EXPECT_EQ(mode->itemText(1), u"CountUp");
    mode->activated(1);
    EXPECT_EQ(params.TimingMode_timing, 1);
    control<QCheckBox>(4027)->click();
    EXPECT_EQ(params.Cumulative_timing, 0);
    auto* digits = control<QComboBox>(4013);
    EXPECT_EQ(digits->count(), 8);
    digits->activated(4);
    EXPECT_EQ(params.FontClr_timing, 4);
    control<QComboBox>(4014)->activated(6);
    EXPECT_EQ(params.UnitClr_timing, 6);

    QLineEdit* size = control<QComboBox>(4011)->lineEdit();
    for (const auto& [typed, kept] :
         {std::pair{"1a2", 12}, std::pair{"5", 8}, std::pair{"120", 78}}) {
        SCOPED_TRACE(typed);
        typeInto(size, QString::fromLatin1(typed));
        pressKey(size, Qt::Key_Return);
        EXPECT_EQ(params.FontSize_timing, kept);
        EXPECT_EQ(size->text(), QString::number(kept));
    }
}

TEST_F(CountPageTest, TheCountsYBelowZeroIsStoredAsSixteenBits)
{
    load();
    auto* countX = control<QSpinBox>(4022);
    auto* countY = control<QSpinBox>(4023);
    pressKey(countX, Qt::Key_Down);
    EXPECT_EQ(countX->value(), 0);
    EXPECT_EQ(params.FontX_timing, 0);
    pressKey(countY, Qt::Key_Down);
    EXPECT_EQ(countY->value(), -1);
    EXPECT_EQ(params.FontY_timing, 65535);
    pressKey(control<QSpinBox>(4025), Qt::Key_Up);
    EXPECT_EQ(params.BackY_timing, 1);
    // A stored position shows as the record holds it.
    load();
    EXPECT_EQ(countY->value(), 65535);
}

TEST_F(CountPageTest, TheLanguageListSelectsTheStoredLanguageOrNone)
{
    params.Language_Tinming = 3;
    load();
    auto* languages = control<QComboBox>(4012);
    ASSERT_EQ(languages->count(), 14);
    EXPECT_EQ(languages->currentIndex(), 12);
    EXPECT_EQ(languages->itemText(12), u"Digit Only");
    EXPECT_EQ(languages->itemText(13), u":");
    languages->activated(13);
    EXPECT_EQ(params.Language_Tinming, 13);
    languages->activated(3);
    EXPECT_EQ(params.Language_Tinming, 4);

    params.Language_Tinming = 14;
    load();
    EXPECT_EQ(languages->currentIndex(), -1);
    EXPECT_EQ(params.Language_Tinming, 14);
}

TEST_F(CountPageTest, ThePickersOfferOnlyTargetsAControllerCanCount)
{
    // What a picker without a valid value left in an older file.
    params.nYear = params.nMonth = params.nDay = 0;
    params.nHour = params.nMin = params.nSec = -1;
    load();
    auto* date = control<QDateEdit>(4008);
    auto* time = control<QTimeEdit>(4009);
    EXPECT_EQ(date->minimumDate(), kFirstControllerDate);
    EXPECT_EQ(date->maximumDate(), kLastControllerDate);
    EXPECT_EQ(date->date(), kFirstControllerDate);
    EXPECT_EQ(time->time(), QTime(0, 0));
    EXPECT_EQ(params.nYear, 0) << "showing a target changes nothing";

    date->setDate(QDate(2031, 7, 8));
    EXPECT_EQ(params.nYear, 2031);
    EXPECT_EQ(params.nMonth, 7);
    EXPECT_EQ(params.nDay, 8);
    EXPECT_EQ(params.nHour, 0);
    time->setTime(QTime(22, 15, 30));
    EXPECT_EQ(params.nHour, 22);
    EXPECT_EQ(params.nSec, 30);
    EXPECT_EQ(params.Taraget_timing, *LocalSeconds(2031, 7, 8, 22, 15, 30));
    // Beyond what the controller counts the picker stops at its last day.
    date->setDate(QDate(2300, 1, 1));
    EXPECT_EQ(params.nYear, 2105);
    EXPECT_EQ(params.nMonth, 12);
    EXPECT_EQ(params.nDay, 31);
}

TEST_F(CountPageTest, BorderWordsGoBackWithoutTheSwitchTheBoxOwns)
{
    QWidget borderWindow;
    BorderPluginFunctions table{};
    table.LoadSettings = &bindBorder;
    table.StoreSettings = &storeBorder;
    page->SetBorderPlugin(&table, &borderWindow);
    params.border.TypeMagic = 2;
    params.border.CustomerBorderData = new std::uint8_t[16]();
    params.border.CustomerBorderDataLength = 16;
    load();
    ASSERT_NE(boundBorder, nullptr);
    params.border.BorderType = 1; // the check box's word, as the user left it
    EXPECT_EQ(page->StoreItem(), 0);
    EXPECT_EQ(params.border.BorderType, 1);
    EXPECT_EQ(params.border.WidthMagic, 5);
    EXPECT_EQ(params.border.IndexTricolorMagic, 9);
    // The new pattern replaced the old one, which the area released (the sanitizer sees a
    // double release or a leak).
    EXPECT_EQ(params.border.CustomerBorderData, boundBorder->customData);
    EXPECT_EQ(params.border.CustomerBorderDataLength, 16);

    // The window changed a setting: the words go into the record, the switch stays the box's.
    boundBorder->tricolorIndex = 3;
    boundBorder->enabled = 1;
    params.border.BorderType = 0;
    sendMessage(page.get(), kBorderChangedMessage);
    EXPECT_EQ(params.border.IndexTricolorMagic, 3);
    EXPECT_EQ(params.border.WidthMagic, 5);
    EXPECT_EQ(params.border.BorderType, 0);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.itemChanges == 1; }));
    control<QCheckBox>(4020)->click();
    EXPECT_EQ(params.border.BorderType, 1);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.itemChanges == 2; }));

    // Unbound, a store writes nothing.
    page->LoadItem(nullptr, nullptr, nullptr);
    params.border.WidthMagic = 1;
    page->StoreItem();
    EXPECT_EQ(params.border.WidthMagic, 1);
}

TEST_F(CountPageTest, TheBackgroundTextIsEditedInTheEmbeddedEditor)
{
    ASSERT_TRUE(library().load()) << "the program's editor library";
    params.VAlign_timing = 2;
    load();
    ASSERT_NE(page->textEditor(), nullptr);
    EXPECT_EQ(page->textEditor()->parentWidget()->objectName(), u"popMsg");
    auto* text = page->textEditor()->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    testsupport::typeText(text, QStringLiteral("GO"));
    // The editor's notice reaches the program through the page.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.editorNotices > 0; }));
    EXPECT_EQ(params.Back_Text_timing, nullptr) << "the text is taken when the item is stored";

    // The alignment comes from the editor too, as it was bound.
    params.VAlign_timing = 0;
    page->StoreItem();
    ASSERT_NE(params.Back_Text_timing, nullptr);
    const QByteArray stored(reinterpret_cast<const char*>(params.Back_Text_timing),
                            params.fixedTextLength);
    EXPECT_TRUE(stored.startsWith("{\\rtf")) << stored.left(40).toStdString();
    EXPECT_TRUE(stored.contains("GO"));
    EXPECT_EQ(params.VAlign_timing, 2);

    // Another item bound without a screen gets nothing of this item's text.
    TimingItemParams other;
    page->LoadItem(&other, nullptr, nullptr);
    page->StoreItem();
    EXPECT_EQ(other.Back_Text_timing, nullptr);
    EXPECT_EQ(other.fixedTextLength, 0);
}

} // namespace
