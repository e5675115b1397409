#pragma once

// The copy a hypertext page file named "*.HF" (".hf" in another case) gets when its area is opened
// or copied. Only a name with ".hf" makes a page a rich-text page in the project (its stored type
// becomes -1), so the page is given a copy under such a name and names the copy from then on;
// projects saved since name the copy and need none again.
//
// The copy goes into the program's own hypertext folder, never beside the page: a project may name
// a page anywhere, also in another user's folder. The page file is read through the reader of
// named files with the page format's limit, and a copy never replaces a different file of the
// same name: the next free name is taken.

#include "platform/small_file.h"

#include <QString>

// A page whose file is there but was not read, and why.
struct PageFileRefusal
{
    QString page; // as the page names it
    FileReadFault fault = FileReadFault::None;
};

struct PageCopyResult
{
    // The name the page takes: the copy's file name for a page named by its file name alone
    // (it lies in the hypertext folder), else the copy's full path. Empty when no copy was made.
    QString name;
    FileReadFault fault = FileReadFault::None; // why the page file was not read
};

// Copies the page file `name` (a full path, or a name in the hypertext folder) into the hypertext
// folder as its file name with ".hf" appended.
PageCopyResult copyPageIntoHypertextFolder(const QString& name);
