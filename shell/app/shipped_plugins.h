#pragma once

// The plug-ins the program ships, those its build puts into the plug-in folder, and the start-up
// notice that names the ones missing there. Plug-ins the program does not ship (the Excel and
// temperature-humidity plug-ins) are not expected, so their absence is never named.

#include <QString>
#include <QStringList>

// The shipped plug-ins by name ("Scribelet", "Rimglow", ...), in the build's order.
QStringList ShippedPlugins();

// Those of `shipped` whose library file is not in `pluginFolder`, in the order of `shipped`.
QStringList MissingPlugins(const QString& pluginFolder, const QStringList& shipped);

// The log pane's one line that names the missing plug-ins; empty when none is missing.
QString MissingPluginsNotice(const QStringList& missing);
