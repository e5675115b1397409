#pragma once

// Reading a controller from the simulator's command line: "--controller KEY=VALUE,KEY=VALUE...".

#include "tools/controller-sim/controller/sim_controller.h"

#include <QString>
#include <QStringList>

#include <optional>

// The controller `text` describes, numbered `id`; nullopt with `error` set for a bad setting.
std::optional<ControllerSetup> parseControllerSetup(const QString& text, int id, QString* error);

// The keys --controller takes, for --help.
QString controllerSetupHelp();
