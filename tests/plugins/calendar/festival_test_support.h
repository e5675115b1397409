#pragma once

// What the festival list's tests share: a calendar item with its festival array, festival rows
// and list files, language texts of a test's own, and prompts that record what they were told.

#include "calendar/festival.h"
#include "controls/user_prompts.h"
#include "plugin-api/item/item_params_calendar.h"
#include "plugin-api/language_texts.h"
#include "plugins/calendar/festival_list.h"

#include <QStringList>

#include <array>
#include <vector>

namespace festivaltest {

// A calendar item whose array the item owns, as the host gives it.
struct CalendarItem
{
    CalendarItem();
    CalendarItem(const CalendarItem&) = delete;
    CalendarItem& operator=(const CalendarItem&) = delete;

    // Puts `festivals` into the array.
    void setFestivals(const std::vector<FestivalRecord>& festivals);

    std::array<CalendarHoliday, kCalendarHolidayCount> holidays{};
    CalendarItemParams params;
};

// An own festival.
FestivalRecord ownFestival(int number, FestivalDayType dayType, int month, int day, int colour = 0);
// The built-in rows followed by `own`, none ticked.
std::vector<FestivalRow> rowsWith(const std::vector<FestivalRecord>& own);
// The records of `rows` as jieriConfig.bin holds them.
QByteArray listFileOf(const std::vector<FestivalRow>& rows);
// The numbers of the ticked rows.
std::vector<int> tickedNumbers(const std::vector<FestivalRow>& rows);

class FixedTexts : public LanguageTexts
{
public:
    explicit FixedTexts(const QList<LanguageTextEntry>& entries = {}) { m_entries = entries; }
};

// Message boxes answered at once: each records its key, and TellAfter its lead.
class RecordingPrompts : public UserPrompts
{
public:
    void Tell(QWidget*, const QString& key, const QString& detail) override;
    void TellAfter(QWidget*, const QString& lead, const QString& key) override;
    bool AskYesNo(QWidget*, const QString& key, const QString&) override;
    PromptAnswer AskYesNoCancel(QWidget*, const QString& key) override;
    QString ChooseFileToOpen(QWidget*, const QString&, const QString&) override;
    QString ChooseFileToSave(QWidget*, const QString&, const QString&) override;

    QStringList told;    // keys, in order
    QStringList details; // the lead of TellAfter or the detail of Tell, in order
};

} // namespace festivaltest
