// The border window itself, offscreen: what a bound record shows, the user's choices going into
// the record with a notice to the owner, refusals, the messages of the item editors and the
// program, and the custom pattern button.

#include "controls/control_message.h"
#include "plugin-api/border/border_pattern_catalog.h"
#include "plugin-api/item/item_plugin.h"
#include "plugins/border/border_page.h"
#include "tests/plugins/border/border_test_support.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace border;
using bordertest::customPattern;
using bordertest::NoticeCounter;
using bordertest::TestTexts;
using testsupport::processEventsUntil;

namespace {

class BorderPage : public ::testing::Test
{
protected:
    BorderPage()
    {
        record.enabled = 1;
        record.areaWidth = record.areaHeight = 64;
        record.colorType = 2;
    }
    ~BorderPage() override { delete[] record.customData; }

    template<class Control> Control* control(const char* name)
    {
        auto* found = window.findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QComboBox* list(const char* name) { return control<QComboBox>(name); }

    // Runs `action` and answers the message box it opens, if any; its text, or empty.
    static QString answerMessageBox(const std::function<void()>& action)
    {
        QString told;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&told] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll.start(5);
        action();
        return told;
    }
    // Picks `index` in `name` as the user does; returns the text of the message box it opened.
    QString choose(const char* name, int index)
    {
        return answerMessageBox([&] {
            list(name)->setCurrentIndex(index);
            Q_EMIT list(name)->activated(index);
        });
    }
    QString clickMode(const char* name)
    {
        return answerMessageBox([&] { control<QRadioButton>(name)->click(); });
    }
    // Lets posted notices arrive; how many the owner has had in all.
    int notices()
    {
        processEventsUntil([] { return false; }, 50);
        return owner.notices;
    }

    TestTexts texts;
    NoticeCounter owner;
    BorderSettings record;
    CDialogBorder window;
};

TEST_F(BorderPage, ABoundRecordFillsTheListsAndControlsOfItsMode)
{
    record.mode = kMotleyMode;
    record.colorType = 0;
    record.colorIndex = 5;
    record.motleyIndex = 72;
    record.tricolorIndex = 130; // wider than the list offers
    record.speed = 9;
    record.effect = 1;
    window.LoadSettings(&owner, &texts, &record);

    EXPECT_EQ(list("purityList")->count(), 106);
    EXPECT_EQ(list("motleyList")->count(), 73);
    EXPECT_EQ(list("tricolorList")->count(), 125);
    EXPECT_EQ(list("purityList")->itemText(45), QStringLiteral("4"));
    EXPECT_EQ(list("purityList")->itemData(45).toInt(),
              borderPatternInfo(kPurityPatterns, 45)->resource);
    EXPECT_EQ(list("tricolorList")->itemText(124), QStringLiteral("8"));
    EXPECT_EQ(list("colourList")->count(), 1);
    EXPECT_EQ(record.colorIndex, 0);
    EXPECT_EQ(list("effectList")->count(), 3);
    EXPECT_EQ(list("effectList")->currentText(), QStringLiteral("Anticlockwise!"));
    EXPECT_EQ(list("speedList")->currentText(), QStringLiteral("0"));
    EXPECT_EQ(list("motleyList")->currentIndex(), 72);
    EXPECT_EQ(list("tricolorList")->currentIndex(), -1);
    EXPECT_EQ(control<QRadioButton>("modePurity")->text(), QStringLiteral("Purity!"));
    EXPECT_TRUE(control<QRadioButton>("modeMotley")->isChecked());

    EXPECT_TRUE(list("motleyList")->isEnabled());
    for (const char* name : {"purityList", "colourList", "tricolorList", "customButton"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;

    // What the lists cannot show stays in the record.
    window.StoreSettings();
    EXPECT_EQ(record.tricolorIndex, 130);
    EXPECT_EQ(record.width, 8);
    EXPECT_EQ(record.length, 64);
}

TEST_F(BorderPage, TheCustomPatternShownIsTheBoundRecordsOnly)
{
    const QByteArray pattern = customPattern(20, 3, qRgb(255, 0, 0));
    BorderSettings custom = record;
    custom.mode = kCustomMode;
    custom.customData = reinterpret_cast<std::uint8_t*>(const_cast<char*>(pattern.constData()));
    custom.customLength = std::int32_t(pattern.size());
    window.LoadSettings(&owner, &texts, &custom);
    auto* button = control<QToolButton>("customButton");
    EXPECT_EQ(button->text(), QStringLiteral("3"));
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(window.form().customHeight, 3);

    // A record without a pattern, or with one the strip cannot hold, shows none.
    window.LoadSettings(&owner, &texts, &record);
    EXPECT_EQ(button->text(), QString());
    EXPECT_EQ(window.form().customHeight, 0);
    const QByteArray tooLong = customPattern(65, 2, qRgb(255, 0, 0));
    custom.customData = reinterpret_cast<std::uint8_t*>(const_cast<char*>(tooLong.constData()));
    custom.customLength = std::int32_t(tooLong.size());
    window.LoadSettings(&owner, &texts, &custom);
    EXPECT_EQ(button->text(), QString());
    EXPECT_TRUE(button->icon().isNull());
}

TEST_F(BorderPage, AChoiceTooWideForTheAreaIsToldAndUndone)
{
    record.areaWidth = 20;
    record.areaHeight = 8;
    window.LoadSettings(&owner, &texts, &record);

    EXPECT_EQ(choose("purityList", 45), QStringLiteral("BorderWidthExceeds!"));
    EXPECT_EQ(record.purityIndex, 0);
    EXPECT_EQ(list("purityList")->currentIndex(), 0);
    EXPECT_EQ(notices(), 0);

    EXPECT_EQ(choose("purityList", 34), QString()); // 3 dots wide
    EXPECT_EQ(record.purityIndex, 34);
    EXPECT_EQ(notices(), 1);

    // The radio group keeps a refused mode, the record does not.
    record.tricolorIndex = 124;
    window.LoadSettings(&owner, &texts, &record);
    EXPECT_EQ(clickMode("modeTricolor"), QStringLiteral("BorderWidthExceeds!"));
    EXPECT_EQ(record.mode, kPurityMode);
    EXPECT_TRUE(control<QRadioButton>("modeTricolor")->isChecked());
    EXPECT_TRUE(list("purityList")->isEnabled());
    EXPECT_EQ(notices(), 1);

    EXPECT_EQ(clickMode("modeMotley"), QString());
    EXPECT_EQ(record.mode, kMotleyMode);
    EXPECT_TRUE(list("motleyList")->isEnabled());
    EXPECT_FALSE(list("purityList")->isEnabled());
    EXPECT_EQ(notices(), 2);
}

TEST_F(BorderPage, ColourSpeedAndEffectGoIntoTheRecordAtOnce)
{
    window.LoadSettings(&owner, &texts, &record);
    choose("colourList", 4);
    choose("speedList", 18);
    choose("effectList", 2);
    EXPECT_EQ(record.colorIndex, 4);
    EXPECT_EQ(record.speed, 18);
    EXPECT_EQ(record.effect, 2);
    EXPECT_EQ(notices(), 3);
}

TEST_F(BorderPage, TheAreaLockTakesBlinkAwayAndKeepsTheChosenEffect)
{
    // Before a record and its texts are bound, the message changes nothing.
    sendMessage(&window, kBorderSetLockMessage, 1);
    EXPECT_EQ(list("effectList")->count(), 0);

    record.effect = 1;
    window.LoadSettings(&owner, &texts, &record);
    EXPECT_EQ(sendMessage(&window, kBorderSetLockMessage, 1), 0);
    ASSERT_EQ(list("effectList")->count(), 2);
    EXPECT_EQ(list("effectList")->currentData().toInt(), 1);
    sendMessage(&window, kBorderSetLockMessage, 0);
    EXPECT_EQ(list("effectList")->count(), 3);

    // A blinking border shows no effect while the area may not blink.
    record.effect = 2;
    window.LoadSettings(&owner, &texts, &record);
    sendMessage(&window, kBorderSetLockMessage, 1);
    EXPECT_EQ(list("effectList")->currentIndex(), -1);
    window.StoreSettings();
    EXPECT_EQ(record.effect, -1);
}

TEST_F(BorderPage, ALanguageChangeStoresTheRecordRelabelsAndOffersEveryColour)
{
    record.colorType = 0;
    record.mode = kTricolorMode;
    record.tricolorIndex = 124;
    window.LoadSettings(&owner, &texts, &record);
    ASSERT_EQ(list("colourList")->count(), 1);

    texts.changeLanguage(QStringLiteral("?"));
    sendMessage(&window, kEditorLanguageMessage);
    EXPECT_EQ(record.width, 8);
    EXPECT_EQ(record.length, 32);
    EXPECT_EQ(control<QRadioButton>("modeTricolor")->text(), QStringLiteral("Tricolor?"));
    EXPECT_EQ(list("effectList")->itemText(0), QStringLiteral("Clockwise?"));
    EXPECT_EQ(list("colourList")->count(), 7);
    EXPECT_EQ(list("colourList")->currentIndex(), 0);

    window.LoadSettings(&owner, &texts, &record);
    EXPECT_EQ(list("colourList")->count(), 1);
}

TEST_F(BorderPage, TheCustomPatternButtonStoresWhatTheEditorDrew)
{
    record.mode = kCustomMode;
    record.areaHeight = 7;
    window.LoadSettings(&owner, &texts, &record);
    auto* button = control<QToolButton>("customButton");
    EXPECT_FALSE(button->isEnabled()); // no editor to open yet
    QList<QByteArray> given;
    std::optional<QByteArray> drawn;
    window.setCustomPatternEditor(
        [&](QWidget*, const QByteArray& current, const LanguageTexts* language) {
            EXPECT_EQ(language, &texts);
            given.append(current);
            return drawn;
        });
    EXPECT_TRUE(button->isEnabled());

    button->click(); // cancelled
    drawn = customPattern(20, 3, qRgb(0, 255, 0));
    button->click();
    ASSERT_EQ(record.customLength, drawn->size());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.customData), record.customLength),
              *drawn);
    EXPECT_EQ(button->text(), QStringLiteral("3"));
    EXPECT_EQ(notices(), 1);

    // Four rows are too many for an area 7 high.
    const QByteArray kept = *drawn;
    drawn = customPattern(10, 4, qRgb(0, 0, 255));
    EXPECT_EQ(answerMessageBox([button] { button->click(); }),
              QStringLiteral("BorderWidthExceeds!"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.customData), record.customLength),
              kept);
    EXPECT_EQ(button->text(), QStringLiteral("3"));
    EXPECT_EQ(notices(), 1);
    ASSERT_EQ(given.size(), 3);
    EXPECT_TRUE(given[0].isEmpty());
    EXPECT_EQ(given[2], kept);
}

TEST_F(BorderPage, OkAndTheClickOutsideHideTheWindow)
{
    window.LoadSettings(&owner, &texts, &record);
    window.show();
    control<QPushButton>("okButton")->click();
    EXPECT_FALSE(window.isVisible());
    window.show();
    sendMessage(&window, kControlNotify);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
