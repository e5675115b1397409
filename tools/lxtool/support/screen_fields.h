#pragma once

// FIELD=VALUE arguments that set members of a screen's parameters, under the names the project
// file stores them by (ScreenInfo::WriteKeys), read back as a project file is read.

#include <QStringList>

struct ScreenInfo;

// Sets every assignment of `assignments` in `screen`; false (with a message) for an argument
// without '=' or a name the parameters do not have, leaving `screen` unchanged.
bool setScreenFields(ScreenInfo& screen, const QStringList& assignments);
