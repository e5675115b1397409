// The festival list dialog, a real window offscreen over a real jieriConfig.bin in a data folder
// of the test's own: what it lists and ticks, add and delete, and what OK saves and says.

#include "plugins/calendar/festival_list_dialog.h"

#include "controls/lists/checked_list_header.h"
#include "plugins/calendar/festival_list_ctrl.h"
#include "tests/plugins/calendar/festival_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using festivaltest::CalendarItem;
using festivaltest::FixedTexts;
using festivaltest::listFileOf;
using festivaltest::ownFestival;
using festivaltest::RecordingPrompts;
using festivaltest::rowsWith;
using festivaltest::tickedNumbers;
using testsupport::readFile;
using testsupport::ScopedEnvironment;
using testsupport::writeFile;

constexpr int kFullColour = 2;

std::vector<QString> namesOf(const std::vector<FestivalRow>& rows)
{
    std::vector<QString> names;
    for (const FestivalRow& row : rows)
        names.push_back(FestivalName(row.record));
    return names;
}

class FestivalDialog : public ::testing::Test
{
protected:
    FestivalDialog()
        : data("XDG_DATA_HOME", folder.path().toLocal8Bit())
    {}

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(QFileInfo(FestivalListPath()).path())); }

    void writeList(const std::vector<FestivalRow>& rows)
    {
        ASSERT_TRUE(writeFile(FestivalListPath(), listFileOf(rows)));
    }

    std::unique_ptr<FestivalListDialog> open(int colourType = kFullColour)
    {
        auto dialog =
            std::make_unique<FestivalListDialog>(nullptr, texts, item.params, colourType, prompts);
        dialog->show();
        return dialog;
    }

    QTemporaryDir folder;
    ScopedEnvironment data;
    FixedTexts texts;
    CalendarItem item;
    RecordingPrompts prompts;
};

TEST_F(FestivalDialog, ListsAFileOfTwentyRecordsButTheBuiltInsForFewer)
{
    std::vector<FestivalRecord> own;
    for (int number = 1; number <= 20; ++number)
        own.push_back(ownFestival(number, FestivalDayType::Gregorian, 6, number));
    std::vector<FestivalRow> twenty;
    for (const FestivalRecord& festival : own)
        twenty.push_back({festival, false});

    writeList(std::vector<FestivalRow>(twenty.begin(), twenty.end() - 1));
    EXPECT_EQ(namesOf(open()->list()->Rows()), namesOf(rowsWith({})));

    writeList(twenty);
    EXPECT_EQ(namesOf(open()->list()->Rows()), namesOf(twenty));
}

TEST_F(FestivalDialog, ANewItemOpensWithEveryRowTicked)
{
    writeList(rowsWith({ownFestival(21, FestivalDayType::Lunar, 3, 3)}));
    item.params.holdsDefaults = 1;
    const auto dialog = open();
    EXPECT_EQ(tickedNumbers(dialog->list()->Rows()).size(), 21u);
    EXPECT_EQ(dialog->list()->HeaderImage(), 2);
}

TEST_F(FestivalDialog, OkSaysWhichFestivalsShareADateAndKeepsTheFirst)
{
    const FestivalRecord ownNewYear = ownFestival(21, FestivalDayType::Lunar, 1, 1);
    writeList(rowsWith({ownNewYear}));
    item.setFestivals({BuiltInFestivals()[0], ownNewYear});
    const FixedTexts chinese({{QStringLiteral("Festival"), {}, QStringLiteral("节日")}});
    FestivalListDialog dialog(nullptr, chinese, item.params, kFullColour, prompts);
    dialog.show();
    EXPECT_EQ(tickedNumbers(dialog.list()->Rows()), (std::vector<int>{1, 21}));

    testsupport::clickWidget(dialog.okButton());
    EXPECT_EQ(prompts.told, QStringList{QStringLiteral("FestivalSameDateNote")});
    EXPECT_EQ(prompts.details, QStringList{QStringLiteral("节日1、节日21\n")});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(tickedNumbers(dialog.list()->Rows()), std::vector<int>{1});
    ASSERT_EQ(item.params.holidayCount, 1);
    EXPECT_EQ(ItemFestivalRecords(item.params).front().number, 1);
    EXPECT_EQ(ReadFestivalList(FestivalListPath()).festivals.size(), 21u);
}

TEST_F(FestivalDialog, AddAppendsAnOwnRowWithItsEditorsOpen)
{
    const auto dialog = open();
    testsupport::clickWidget(dialog->addButton());
    testsupport::clickWidget(dialog->addButton());
    FestivalListView& list = *dialog->list();
    const std::vector<FestivalRow> rows = list.Rows();
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(rows.back().record.number, 22);
    EXPECT_EQ(FestivalName(rows.back().record), QStringLiteral("自定义节日"));
    EXPECT_EQ(list.currentRow(), 21);
    EXPECT_TRUE(list.nameEdit()->isVisible());

    // A name still being typed is saved by OK.
    list.nameEdit()->selectAll();
    testsupport::typeText(list.nameEdit(), QStringLiteral("生日"));
    testsupport::clickWidget(dialog->okButton());
    EXPECT_EQ(FestivalName(ReadFestivalList(FestivalListPath()).festivals.back()),
              QStringLiteral("生日"));
    EXPECT_EQ(item.params.holidayCount, 0);
}

TEST_F(FestivalDialog, DeleteRemovesSelectedOwnRowsAndRenumbers)
{
    writeList(rowsWith({ownFestival(21, FestivalDayType::Lunar, 2, 1),
                        ownFestival(22, FestivalDayType::Lunar, 2, 2),
                        ownFestival(23, FestivalDayType::Lunar, 2, 3),
                        ownFestival(24, FestivalDayType::Lunar, 2, 4)}));
    const auto dialog = open();
    FestivalListView& list = *dialog->list();
    const QByteArray before = listFileOf(list.Rows());

    list.topLevelItem(3)->setSelected(true);
    list.topLevelItem(10)->setSelected(true);
    testsupport::clickWidget(dialog->deleteButton());
    EXPECT_EQ(listFileOf(list.Rows()), before);

    list.clearSelection();
    list.topLevelItem(20)->setSelected(true);
    list.topLevelItem(22)->setSelected(true);
    testsupport::clickWidget(dialog->deleteButton());
    const std::vector<FestivalRow> rows = list.Rows();
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(rows.back().record.number, 22);
    EXPECT_EQ(FestivalName(rows.back().record), QStringLiteral("own 24"));
    EXPECT_EQ(list.currentRow(), 21);
}

TEST_F(FestivalDialog, OkCutsTheItemAtFiftyAndSaysHowManyWereLeftOut)
{
    std::vector<FestivalRecord> own;
    for (int number = 21; number <= 62; ++number)
        own.push_back(ownFestival(number, FestivalDayType::Gregorian, 1 + (number - 21) % 12,
                                  26 + (number - 21) / 12));
    writeList(rowsWith(own));
    item.params.holdsDefaults = 1;
    const auto dialog = open();
    testsupport::clickWidget(dialog->okButton());
    EXPECT_EQ(prompts.told, QStringList{QStringLiteral("FestivalsLeftOut")});
    EXPECT_EQ(prompts.details, QStringList{QStringLiteral("12")});
    EXPECT_EQ(item.params.holidayCount, 50);
}

TEST_F(FestivalDialog, AListThatCannotBeWrittenIsToldAndTheItemStillFilled)
{
    ASSERT_TRUE(QDir().mkpath(FestivalListPath())); // a folder where the file belongs
    item.setFestivals({BuiltInFestivals()[7]});
    const auto dialog = open();
    testsupport::clickWidget(dialog->okButton());
    EXPECT_EQ(prompts.told, QStringList{QStringLiteral("FestivalListNotSaved")});
    EXPECT_TRUE(prompts.details.value(0).startsWith(FestivalListPath()));
    ASSERT_EQ(item.params.holidayCount, 1);
    EXPECT_EQ(ItemFestivalRecords(item.params).front().number, 8);
}

TEST_F(FestivalDialog, AHostileListOpensAndSavesInWholeRecords)
{
    // 10,000 records whose names fill all 260 units without a terminator, and a piece of one more.
    constexpr int kRecords = 10000;
    constexpr int kNameOffset = 8;
    QByteArray file;
    for (int number = 1; number <= kRecords; ++number) {
        QByteArray record = EncodeFestivalRecord(ownFestival(number, FestivalDayType::Lunar, 4, 4));
        for (int unit = 0; unit < kFestivalNameUnits; ++unit)
            record[kNameOffset + 2 * unit] = 'n';
        file += record;
    }
    ASSERT_TRUE(writeFile(FestivalListPath(), file + QByteArray(300, '\x7f')));

    const auto dialog = open();
    ASSERT_EQ(dialog->list()->topLevelItemCount(), kRecords);
    dialog->list()->ClickRow(4999);
    EXPECT_EQ(dialog->list()->nameEdit()->text(), QString(100, u'n'));
    testsupport::clickWidget(dialog->okButton());

    const QByteArray saved = readFile(FestivalListPath());
    ASSERT_EQ(saved.size(), qsizetype(kRecords) * kFestivalRecordSize);
    const FestivalList list = ParseFestivalList(saved);
    // Each name keeps all it can: 259 units and the terminator.
    EXPECT_EQ(FestivalName(list.festivals[4999]), QString(kFestivalNameUnits - 1, u'n'));
    EXPECT_EQ(list.festivals.back().number, kRecords);
    EXPECT_EQ(item.params.holidayCount, 0);
}

TEST_F(FestivalDialog, IsTitledFromTheLanguageTable)
{
    const FixedTexts chinese({{u"FestivalList"_qs, {}, u"节日列表"_qs}});
    FestivalListDialog dialog(nullptr, chinese, item.params, kFullColour, prompts);
    EXPECT_EQ(dialog.windowTitle(), u"节日列表");
}

TEST_F(FestivalDialog, RunsModallyAndOnlyOkSaves)
{
    item.setFestivals({BuiltInFestivals()[4]});
    // Enter and Escape do not end the dialog; the close box does, without saving.
    testsupport::onNextModalWindow([](QWidget* window) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(window, &press);
        }
        EXPECT_TRUE(window->isVisible());
        auto* dialog = dynamic_cast<FestivalListDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->list()->topLevelItem(4)->setCheckState(0, Qt::Unchecked);
        window->close();
    });
    EXPECT_FALSE(RunFestivalListDialog(nullptr, texts, item.params, kFullColour, prompts));
    EXPECT_EQ(item.params.holidayCount, 1);
    EXPECT_FALSE(QFileInfo::exists(FestivalListPath()));

    testsupport::onNextModalWindow([](QWidget* window) {
        testsupport::clickWidget(dynamic_cast<FestivalListDialog*>(window)->okButton());
    });
    EXPECT_TRUE(RunFestivalListDialog(nullptr, texts, item.params, kFullColour, prompts));
    EXPECT_EQ(ItemFestivalRecords(item.params).front().number, 5);
    EXPECT_EQ(ReadFestivalList(FestivalListPath()).festivals.size(), 20u);
}

} // namespace
