#pragma once

// The folders every path of the program is built from.
//
// The program's read-only files (language files, images, bus and FPGA samples, fonts) lie in its
// resource folder, <prefix>/share/lumexa beside <prefix>/bin; this is what the program calls its
// program folder. Files that change with use lie in the per-user data folder
// ($XDG_DATA_HOME/Lumexa) and the per-user config folder ($XDG_CONFIG_HOME/Lumexa).

#include <QString>

QString GetProductName();
// The project's version as the build states it ("1.2.973"), for --version.
QString GetProductVersion();
// The same version as the program names itself to users and in saved project files
// ("Lumexa v1.02.973": the minor number always has two digits).
QString GetProductVersionName();

// The folder of the running executable (<prefix>/bin).
QString GetExecutableDirectory();
// The program's resource folder (<prefix>/share/lumexa); never ends in a slash.
QString GetAppDirectory();
// The libraries the plug-ins load by file name, such as the editor library (<prefix>/lib/lumexa).
QString GetLibraryDirectory();
// The item and border plug-ins (<prefix>/lib/lumexa/plugins).
QString GetPluginDirectory();

// The per-user data folder, created with its parents when missing. Empty when there is no usable
// per-user folder (no absolute home other than the root folder, or it cannot be created):
// callers then write nothing.
QString GetUserDataDirectory();
// The per-user configuration folder, with the same rules.
QString GetUserConfigDirectory();

// Creates ProjFile, ProjFile/Hypertext and ProjFile/Jieri under the user data folder, in this
// order, when that folder is usable; failures are ignored.
void CreateProjectFolders();
// <user data>/ProjFile, <user data>/ProjFile/Hypertext; empty without a user data folder.
QString GetProjectDirectory();
QString GetHypertextDirectory();
// Creates the project folders first, then returns <user data>/ProjFile/Jieri.
QString GetHolidayFolder();
// The same folder without creating anything, for reading: opening a project reads the holidays
// of every calendar area. Empty when there is no usable per-user folder.
QString GetHolidayFolderPath();
