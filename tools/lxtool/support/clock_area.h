#pragma once

// The clock-type area a command names in a project file, and the local moment it is shown at:
// the file, the screen, the program and the area (program and area from 1, as the build's notices
// number them). The project is opened as `image` opens it, with the build's plug-ins loaded, so
// that what only a loaded plug-in can read (a background text or picture) is there.

#include "tools/lxtool/support/command_registry.h"

#include "plugin-api/item/area_kind.h"
#include "plugin-api/region_records.h"
#include "plugins/clock_common/clock_time.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lxtool {

// The options every clock area command takes.
inline const QStringList kClockAreaOptions = {QStringLiteral("screen"), QStringLiteral("program"),
                                              QStringLiteral("area"), QStringLiteral("now")};

struct ClockAreaRequest
{
    QString path;
    int screen = 0;
    int program = 0;
    int area = 0;
    clock_common::WallClockReading now; // the machine's clock unless "--now" says otherwise
};

// The request of "FILE --program P --area A [--screen N] [--now YYYY-MM-DDTHH:MM:SS]"; nullopt
// (with a message where one helps) for anything else.
std::optional<ClockAreaRequest> readClockAreaRequest(const ParsedArguments& parsed);

// Opens the request's file with the build's plug-ins and runs `work` on the parameter block of its
// area; exit code 1, with the reason on stderr, when the file, screen, program or area is missing
// or the area is not of `kind` (called `kindName` in the message).
int withClockArea(const ClockAreaRequest& request, AreaKind kind, const char* kindName,
                  const std::function<int(const void* params, const RegionDisplayInfo&)>& work);

// The whole of a command that takes only the clock area options: its request read from
// `arguments` (else the usage of the command called `commandName`), then withClockArea.
int runClockAreaCommand(const QString& commandName, const QStringList& arguments, AreaKind kind,
                        const char* kindName,
                        const std::function<int(const ClockAreaRequest&, const void* params,
                                                const RegionDisplayInfo&)>& work);

} // namespace lxtool
