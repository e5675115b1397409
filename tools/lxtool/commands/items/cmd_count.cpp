// The count of one area of a project file, through the plug-in's own counting: `count-texts`
// prints the four texts the preview draws at a local time, and the seconds that time and the
// area's target are counted in.

#include "tools/lxtool/support/clock_area.h"
#include "tools/lxtool/support/command_registry.h"

#include "platform/local_time.h"
#include "plugins/count/count_parts.h"

namespace {

QString textOrDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString secondsOrDash(std::optional<qint64> seconds)
{
    return seconds ? QString::number(*seconds) : QStringLiteral("-");
}

void printCount(const TimingItemParams& item, const clock_common::WallClockReading& now)
{
    const count::CountParts parts = count::FormatCountParts(item, count::CountNowSeconds(now));
    lxtool::out() << textOrDash(parts.days) << ' ' << textOrDash(parts.hours) << ' '
                  << textOrDash(parts.minutes) << ' ' << textOrDash(parts.seconds) << '\n';
    const std::optional<qint64> moment =
        LocalSeconds(now.year, now.month, now.day, now.hour, now.minute, now.second);
    lxtool::out() << "seconds " << secondsOrDash(moment) << ' '
                  << secondsOrDash(count::CountTargetSeconds(item)) << '\n';
}

} // namespace

LXTOOL_COMMAND(countTexts, "count-texts",
               "FILE.lx3 --program P --area A [--screen N] [--now YYYY-MM-DDTHH:MM:SS]", "FILE.lx3",
               "print a count area's days, hours, minutes and seconds at a local time (default "
               "now), '-' for a unit not shown, then the seconds of that time and of the target "
               "('-' when they are no local time): program P and area A from 1")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("count-texts"));
    const auto parsed = lxtool::parseArguments(arguments, lxtool::kClockAreaOptions);
    const auto request = parsed ? lxtool::readClockAreaRequest(*parsed) : std::nullopt;
    if (!request)
        return lxtool::usageError(self);
    return lxtool::withClockArea(
        *request, kCountArea, "a count", [&](const void* params, const RegionDisplayInfo&) {
            printCount(*static_cast<const TimingItemParams*>(params), request->now);
            return 0;
        });
}
