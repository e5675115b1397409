// The festival list dialog's editing and saving without its window, for checks from outside:
// rows added, deleted, ticked and coloured as the user would, then saved as OK saves them.

#include "tools/lxtool/support/command_registry.h"

#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/atomic_file.h"
#include "plugin-api/item/item_params_calendar.h"
#include "plugins/calendar/festival_list.h"

#include <array>
#include <optional>

namespace {

const QStringList kOptions = {QStringLiteral("add"),      QStringLiteral("delete"),
                              QStringLiteral("tick"),     QStringLiteral("colours"),
                              QStringLiteral("language"), QStringLiteral("colour-type")};
constexpr qint64 kMaxAddedRows = kMaxFestivalFileRecords;
constexpr int kFullColour = 2;

// The numbers of "N,N,..."; nullopt (with a message) when one is no number.
std::optional<QList<int>> numberList(const QString& text)
{
    QList<int> numbers;
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        numbers.append(part.toInt(&ok));
        if (!ok) {
            lxtool::err() << "lxtool: not a festival number: " << part << '\n';
            return std::nullopt;
        }
    }
    return numbers;
}

// The row that shows festival `number`; -1 (with a message) when none does.
int rowNumbered(const std::vector<FestivalRow>& rows, int number)
{
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].record.number == number)
            return int(row);
    }
    lxtool::err() << "lxtool: no festival numbered " << number << '\n';
    return -1;
}

void deleteNumbered(std::vector<FestivalRow>& rows, const QList<int>& numbers)
{
    std::vector<int> selected;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (numbers.contains(rows[row].record.number))
            selected.push_back(int(row));
    }
    DeleteOwnFestivals(rows, selected);
}

bool tickNumbered(std::vector<FestivalRow>& rows, const QString& tick)
{
    if (tick == QLatin1String("all")) {
        for (FestivalRow& row : rows)
            row.ticked = true;
        return true;
    }
    const auto numbers = numberList(tick);
    if (!numbers)
        return false;
    for (int number : *numbers) {
        const int row = rowNumbered(rows, number);
        if (row < 0)
            return false;
        rows[std::size_t(row)].ticked = true;
    }
    return true;
}

// "N=C,..." gives row N the colour code C.
bool colourNumbered(std::vector<FestivalRow>& rows, const QString& colours)
{
    for (const QString& pair : colours.split(u',')) {
        const QStringList sides = pair.split(u'=');
        bool numberOk = false;
        bool colourOk = false;
        const int number = sides.value(0).toInt(&numberOk);
        const int colour = sides.value(1).toInt(&colourOk);
        if (sides.size() != 2 || !numberOk || !colourOk) {
            lxtool::err() << "lxtool: colours are given as N=C: " << pair << '\n';
            return false;
        }
        const int row = rowNumbered(rows, number);
        if (row < 0)
            return false;
        rows[std::size_t(row)].record.colour = colour;
    }
    return true;
}

// The rows as the edits of the options leave them; nullopt after a message. A list that is there
// and cannot be read is refused: saving would replace it.
std::optional<std::vector<FestivalRow>> editedRows(const QString& listPath,
                                                   const lxtool::ParsedArguments& parsed)
{
    const FestivalList list = ReadFestivalList(listPath);
    if (list.fault != FileReadFault::None) {
        lxtool::fileNotRead(listPath, list.fault);
        return std::nullopt;
    }
    std::vector<FestivalRow> rows = FestivalRowsOf(list);
    const auto added = lxtool::numberOption(parsed, QStringLiteral("add"), 0, kMaxAddedRows, 0);
    if (!added)
        return std::nullopt;
    if (qint64(rows.size()) + *added > kMaxFestivalFileRecords) {
        lxtool::err() << "lxtool: " << listPath << " holds " << rows.size() << " festivals; "
                      << *added << " more would pass the list's " << kMaxFestivalFileRecords
                      << '\n';
        return std::nullopt;
    }
    AddOwnFestivals(rows, int(*added));
    if (parsed.options.contains(QStringLiteral("delete"))) {
        const auto numbers = numberList(parsed.options.value(QStringLiteral("delete")));
        if (!numbers)
            return std::nullopt;
        deleteNumbered(rows, *numbers);
    }
    if (parsed.options.contains(QStringLiteral("tick")) &&
        !tickNumbered(rows, parsed.options.value(QStringLiteral("tick"))))
        return std::nullopt;
    if (parsed.options.contains(QStringLiteral("colours")) &&
        !colourNumbered(rows, parsed.options.value(QStringLiteral("colours"))))
        return std::nullopt;
    return rows;
}

bool loadLanguage(CLanguageTable& table, const lxtool::ParsedArguments& parsed)
{
    if (!parsed.options.contains(QStringLiteral("language"))) {
        SystemSettings settings = theSystemSettings();
        LoadStartupLanguage(table, settings);
        return true;
    }
    table.ScanLanguageFiles();
    const QString name = parsed.options.value(QStringLiteral("language"));
    if (!table.LoadLanguage(name).isEmpty())
        return true;
    lxtool::err() << "lxtool: no language named " << name << " could be loaded\n";
    return false;
}

void printLines(const QString& text)
{
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
        lxtool::out() << line << '\n';
}

// The message boxes OK shows, line by line; the cut as "cut T 50".
void printMessages(const std::vector<FestivalRow>& rows, const FestivalSaveResult& result,
                   const QString& listPath, const LanguageTexts& texts)
{
    if (!result.sameDate.empty()) {
        printLines(SameDateLines(rows, result.sameDate, texts));
        printLines(texts.GetText(kDuplicateDatesNoteKey));
    }
    if (result.leftOut > 0)
        lxtool::out() << "cut " << result.ticked << ' ' << kMaxItemFestivals << '\n';
    if (!result.written) {
        printLines(texts.GetText(kFestivalListNotSavedKey));
        printLines(listPath + u'\n' + result.written.error);
    }
}

QString itemNumbers(std::span<const FestivalRecord> festivals)
{
    QStringList numbers;
    for (const FestivalRecord& festival : festivals)
        numbers << QString::number(festival.number);
    return numbers.isEmpty() ? QStringLiteral("-") : numbers.join(u',');
}

QByteArray itemFileBytes(std::span<const FestivalRecord> festivals)
{
    QByteArray bytes;
    for (const FestivalRecord& festival : festivals)
        bytes += EncodeFestivalRecord(festival);
    return bytes;
}

} // namespace

LXTOOL_COMMAND(festivalEdit, "festival-edit",
               "LIST.bin [--add N] [--delete N,...] [--tick N,...|all] [--colours N=C,...] "
               "[--colour-type C] [--language NAME] -o ITEM.bin",
               "LIST.bin ITEM.bin",
               "edit and save a festival list (jieriConfig.bin) as the festival dialog does; "
               "ITEM.bin gets the item's festivals")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("festival-edit"));
    QStringList rest = arguments;
    const std::optional<QString> itemPath = lxtool::takeOutputPath(rest);
    const auto parsed = lxtool::parseArguments(rest, kOptions);
    if (!itemPath || !parsed || parsed->positional.size() != 1)
        return lxtool::usageError(self);
    const QString listPath = parsed->positional.first();
    const auto colourType =
        lxtool::numberOption(*parsed, QStringLiteral("colour-type"), 0, kFullColour, kFullColour);
    if (!colourType)
        return lxtool::usageError(self);
    CLanguageTable texts;
    if (!loadLanguage(texts, *parsed))
        return 1;
    std::optional<std::vector<FestivalRow>> rows = editedRows(listPath, *parsed);
    if (!rows)
        return 1;

    std::array<CalendarHoliday, kCalendarHolidayCount> holidays{};
    CalendarItemParams item;
    item.holidays = holidays.data();
    const FestivalSaveResult result = SaveFestivalList(*rows, item, int(*colourType), listPath);
    printMessages(*rows, result, listPath, texts);

    const std::vector<FestivalRecord> festivals = ItemFestivalRecords(item);
    const FileWriteResult itemWritten = writeFileAtomically(*itemPath, itemFileBytes(festivals));
    if (!itemWritten) {
        lxtool::err() << "lxtool: " << *itemPath << " not written: " << itemWritten.error << '\n';
        return 1;
    }
    lxtool::out() << "item " << itemNumbers(festivals) << '\n';
    lxtool::out() << "list " << result.rowsWritten << '\n';
    return result.written ? 0 : 1;
}
