// The bus and unit-board files: `bus-file` reads one file as the bus store does, `unit-board` as
// the parameter wizard lists it, `bus-store` loads (and writes back) a whole store, and `fit-size`
// runs the basic page's size fit and prints what the page shows.

#include "tools/lxtool/support/command_registry.h"

#include "model/project/screen_info.h"
#include "params/hardware_files/bus_file.h"
#include "params/hardware_files/bus_store.h"
#include "params/hardware_files/unit_board_info.h"
#include "params/pages/fit_size.h"
#include "xml/xml_doc.h"

#include <QFileInfo>

#include <climits>

namespace {

// The record's values in the order of its declaration, numbers as decimal text.
template<class Record> void printBoard(const Record& r)
{
    QTextStream& out = lxtool::out();
    out << "cUser138 " << int(r.cUser138) << "\ncColor " << int(r.cColor) << "\ncScanFrequency "
        << int(r.cScanFrequency) << "\ncLineBlanking " << int(r.cLineBlanking)
        << "\ncLatchPolarity " << int(r.cLatchPolarity) << "\ncOEPolarity " << int(r.cOEPolarity)
        << "\ncWidth " << int(r.cWidth) << "\ncHeight " << int(r.cHeight) << "\ncScanMode "
        << int(r.cScanMode) << "\ncDataMirror " << int(r.cDataMirror) << "\ncDataPolarity "
        << int(r.cDataPolarity) << "\nwstrImageName " << r.wstrImageName << "\nwstrBusName "
        << r.wstrBusName << "\nID " << r.ID << '\n';
}

// "WxH" as two positive numbers.
std::optional<std::pair<int, int>> parseUnit(const QString& text)
{
    const QStringList sides = text.split(u'x');
    if (sides.size() != 2)
        return std::nullopt;
    bool widthOk = false;
    bool heightOk = false;
    const int width = sides[0].toInt(&widthOk);
    const int height = sides[1].toInt(&heightOk);
    if (!widthOk || !heightOk || width < 1 || height < 1)
        return std::nullopt;
    return std::pair{width, height};
}

} // namespace

LXTOOL_COMMAND(printBusFile, "bus-file", "FILE", "FILE",
               "a bus file as the bus store reads it; exit 1 unless it is valid")
{
    if (arguments.size() != 1)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("bus-file")));
    CXmlDoc doc;
    if (!doc.Load(arguments[0], kLargestBusFile)) {
        lxtool::out() << "unreadable\n";
        return lxtool::fileNotRead(arguments[0], doc.GetFileReadFault());
    }
    CBusFile bus;
    bool valid = false;
    bus.ReadXml(doc, valid);
    lxtool::out() << "valid " << (valid ? 1 : 0) << '\n';
    printBoard(bus);
    return valid ? 0 : 1;
}

LXTOOL_COMMAND(printUnitBoard, "unit-board", "FILE", "FILE",
               "a bus file as the parameter wizard lists it; exit 1 unless it reads")
{
    if (arguments.size() != 1)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("unit-board")));
    UnitBoardInfo board;
    FileReadFault fault = FileReadFault::None;
    const int read = ReadUnitBoardXml(arguments[0], board, &fault);
    lxtool::out() << "read " << read << '\n';
    if (fault != FileReadFault::None)
        return lxtool::fileNotRead(arguments[0], fault);
    printBoard(board);
    lxtool::out() << "listed " << (read && IsUnitBoardListed(board) ? 1 : 0) << '\n';
    return read ? 0 : 1;
}

LXTOOL_COMMAND(printBusStore, "bus-store", "APPDIR USERDIR [--save]", "APPDIR USERDIR",
               "the bus store over APPDIR/BusFile and USERDIR/BusFile: USER ID FILENAME per bus; "
               "--save writes the user buses back")
{
    QStringList positional = arguments;
    const bool save = positional.removeAll(QStringLiteral("--save")) > 0;
    if (positional.size() != 2)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("bus-store")));
    CBusStore store;
    store.LoadAll(positional[0], positional[1]);
    for (const auto& bus : store.buses())
        lxtool::out() << bus->bUserFile << ' ' << bus->ID << ' '
                      << QFileInfo(bus->wstrPath).fileName() << '\n';
    if (!save)
        return 0;
    const QStringList failed = store.SaveAll(positional[1]);
    for (const QString& path : failed)
        lxtool::err() << "not written: " << path << '\n';
    return failed.isEmpty() ? 0 : 1;
}

LXTOOL_COMMAND(printFitSize, "fit-size",
               "--card-type T --width W --height H --unit UWxUH [--color C] [--use-bg 0|1]", "",
               "the basic page's size fit: width, height, unit boards across and down, boards "
               "and points")
{
    const auto parsed = lxtool::parseArguments(
        arguments, {QStringLiteral("card-type"), QStringLiteral("width"), QStringLiteral("height"),
                    QStringLiteral("unit"), QStringLiteral("color"), QStringLiteral("use-bg")});
    if (!parsed || !parsed->positional.isEmpty())
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("fit-size")));
    const auto cardType = lxtool::numberOption(*parsed, QStringLiteral("card-type"), 0, INT_MAX);
    const auto width = lxtool::numberOption(*parsed, QStringLiteral("width"), INT_MIN, INT_MAX);
    const auto height = lxtool::numberOption(*parsed, QStringLiteral("height"), INT_MIN, INT_MAX);
    const auto color = lxtool::numberOption(*parsed, QStringLiteral("color"), 0, 2, 0);
    const auto useBg = lxtool::numberOption(*parsed, QStringLiteral("use-bg"), 0, 1, 0);
    const auto unit = parseUnit(parsed->options.value(QStringLiteral("unit")));
    if (!unit)
        lxtool::err() << "lxtool: --unit takes WIDTHxHEIGHT, two numbers from 1\n";
    if (!cardType || !width || !height || !color || !useBg || !unit)
        return 2;
    ScreenInfo params;
    params.cardType = int(*cardType);
    params.width = int(*width);
    params.height = int(*height);
    params.color = int(*color);
    params.backgroundImageAllowed = int(*useBg);
    lxtool::out() << describeFitSize(FitSize(params, unit->first, unit->second)) << '\n';
    return 0;
}
