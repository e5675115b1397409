#pragma once

// UnitBoardInfo: a built-in unit board (module type) as the parameter wizard lists it, read from a
// bus file of the resource folder's BusFile folder by a more lenient reader than the bus store's:
// numbers stay whole, no "EndFile" is needed, and a file counts as read when it holds
// "cLatchPolarity".

#include "platform/small_file.h"

#include <QString>

#include <vector>

struct UnitBoardInfo
{
    int cUser138 = 0;
    int cColor = 0;
    int cScanFrequency = 0;
    int cLineBlanking = 0;
    int cLatchPolarity = 0;
    int cOEPolarity = 0;
    int cWidth = 0;  // unit-board width in pixels
    int cHeight = 0; // unit-board height in pixels
    int cScanMode = 0;
    int cDataMirror = 0;
    int cDataPolarity = 0;
    QString wstrImageName;
    QString wstrBusName;
    QString wstrPath; // the file the record was read from
    int ID = -1;
};

// Reads `path` into `out`: 1 when the file loaded and holds "cLatchPolarity", else 0. The elements
// are looked up among the children of the first top-level element, whatever it is called; of two
// elements with one name the first counts, and a missing one leaves its field. A file that does not
// load leaves `out` untouched; one without "cLatchPolarity" has still set `wstrPath` and whatever
// it holds. `fault` (when given) tells why a file was not read, None when it was.
int ReadUnitBoardXml(const QString& path, UnitBoardInfo& out, FileReadFault* fault = nullptr);

// <resource folder>/BusFile/BusImage/<wstrImageName> when something exists there, else empty.
QString GetBusImagePath(const UnitBoardInfo& info);
QString GetBusImagePath(const UnitBoardInfo& info, const QString& appFolder);

// Largest unit-board side the wizard takes; a side of 0 would keep the size fit from ending.
constexpr int kMaxUnitBoardSide = 255;
// True for a side within 1..kMaxUnitBoardSide.
bool isUnitBoardSide(int side);
// True when the board may be offered: both sides fit.
bool IsUnitBoardListed(const UnitBoardInfo& info);

// The boards of `boards` offered to a screen of `colour`, in list order: those of that colour, and
// the one the screen keeps (`keptId`) whatever its colour, so that a stored screen shows its own.
std::vector<const UnitBoardInfo*> UnitBoardsOfColour(const std::vector<UnitBoardInfo>& boards,
                                                     int colour, int keptId);

// The wizard's list: every "*.xml" file (extension in any case) in `busFolder` and its subfolders
// (the folder first, then each subfolder depth first, each in name order) that reads and is listed,
// in that order. A missing folder gives an empty list.
std::vector<UnitBoardInfo> LoadUnitBoards(const QString& busFolder);
// The same for <resource folder>/BusFile.
std::vector<UnitBoardInfo> LoadUnitBoards();
