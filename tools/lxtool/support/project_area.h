#pragma once

// One area of a project file, opened as `image` opens the project: the build's plug-ins loaded
// first (their editors made hidden when an area asks for one), the user's settings and the start
// language's texts, so that what only a loaded plug-in can read (a text, a background picture) is
// there.

#include <QString>

#include <functional>

class CRegion;

namespace lxtool {

// The screen (from 0), program and area (in file order) of a project file. Program and area are
// counted from `firstNumber` in the command's arguments and its messages: 1 for the clock
// commands, as the build's notices number them, 0 for `area-data`.
struct AreaLocation
{
    QString path;
    int screen = 0;
    int program = 0;
    int area = 0;
    int firstNumber = 0;
};

// Opens the location's file and runs `work` on its area while the plug-ins are loaded; exit code
// 1, with the reason on stderr, when the file, screen, program or area is missing. The files the
// area names that cannot be read are named on stderr first, as compiling its screen names them.
int withProjectArea(const AreaLocation& location, const std::function<int(CRegion&)>& work);

} // namespace lxtool
