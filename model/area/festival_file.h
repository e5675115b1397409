#pragma once

// FestivalFile: the file that holds the holidays of one calendar area. The holidays are not kept
// in the project file: each calendar area writes them to a file of its own in the per-user
// holiday folder (GetHolidayFolder), a flat run of whole holiday records without a header, and
// keeps the file's path in its node.
//
// The file is named after the screen, the program and the area: "<screen>_<program>_<area>.bin",
// each name made safe as part of one file name. No two live areas write the same file: while one
// area holds a name, another that asks for it gets "<screen>_<program>_<area>_2.bin" (then _3,
// ...). An area holds the name of the file it read or wrote until it writes under another name or
// is destroyed.

#include "plugin-api/item/item_params_calendar.h"

#include <QString>

class FestivalFile
{
public:
    FestivalFile() = default;
    // Gives up the name this area holds.
    ~FestivalFile();
    FestivalFile(const FestivalFile&) = delete;
    FestivalFile& operator=(const FestivalFile&) = delete;

    // The file name for an area's three names: no path separators, no "..", no control
    // characters, and each part cut to a length every file system takes.
    static QString fileNameFor(const QString& screen, const QString& program, const QString& area);

    // Reads the file that a stored path names into `table` (kCalendarHolidayCount records,
    // zeroed first) and returns the number of records read: whole records only, at most
    // kCalendarHolidayCount; the rest of a longer file is left out. The file is looked for in the
    // holiday folder under the stored path's file name, so that a path written on another
    // machine finds its file there too, and a project file cannot make the program read anything
    // else. A missing or unreadable file holds no holiday. The area takes the file's name when no
    // other area holds it.
    int read(const QString& storedPath, CalendarHoliday* table);

    // Writes the first `count` records of `table` to the file named `wanted`, or to the first
    // name after it that no other area holds, replacing the file whole. Returns the file's path;
    // empty when nothing was written (no holiday folder, or a failed write, which leaves the
    // earlier file as it was and is logged).
    QString write(const QString& wanted, const CalendarHoliday* table, int count);

    // The name this area holds; empty for none.
    const QString& fileName() const { return m_fileName; }

private:
    // Takes `name` unless another area holds it; true when this area holds it then.
    bool take(const QString& name);
    void release();

    QString m_fileName;
};
