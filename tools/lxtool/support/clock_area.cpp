#include "tools/lxtool/support/clock_area.h"

#include "tools/lxtool/support/project_area.h"

#include "model/area/region.h"

#include <QDate>
#include <QTime>

#include <climits>

namespace lxtool {

namespace {

// "YYYY-MM-DDTHH:MM:SS" as a local wall-clock reading; nullopt (with a message) for another text.
std::optional<clock_common::WallClockReading> readMoment(const QString& text)
{
    const QStringList parts = text.split(u'T');
    const QDate date = parts.size() == 2 ? QDate::fromString(parts[0], u"yyyy-MM-dd") : QDate();
    const QTime time = parts.size() == 2 ? QTime::fromString(parts[1], u"HH:mm:ss") : QTime();
    if (!date.isValid() || !time.isValid()) {
        err() << "lxtool: --now takes a local time YYYY-MM-DDTHH:MM:SS, not " << text << Qt::endl;
        return std::nullopt;
    }
    return clock_common::WallClockReading{date.year(), date.month(),  date.day(),
                                          time.hour(), time.minute(), time.second()};
}

} // namespace

std::optional<ClockAreaRequest> readClockAreaRequest(const ParsedArguments& parsed)
{
    if (parsed.positional.size() != 1)
        return std::nullopt;
    const auto screen = numberOption(parsed, QStringLiteral("screen"), 0, INT_MAX, 0);
    const auto program = numberOption(parsed, QStringLiteral("program"), 1, INT_MAX);
    const auto area = numberOption(parsed, QStringLiteral("area"), 1, INT_MAX);
    if (!screen || !program || !area)
        return std::nullopt;
    ClockAreaRequest request{parsed.positional.first(), int(*screen), int(*program), int(*area),
                             clock_common::CurrentWallClock()};
    if (parsed.options.contains(QStringLiteral("now"))) {
        const auto now = readMoment(parsed.options.value(QStringLiteral("now")));
        if (!now)
            return std::nullopt;
        request.now = *now;
    }
    return request;
}

int withClockArea(const ClockAreaRequest& request, AreaKind kind, const char* kindName,
                  const std::function<int(const void* params, const RegionDisplayInfo&)>& work)
{
    const AreaLocation location{request.path, request.screen, request.program, request.area, 1};
    return withProjectArea(location, [&](CRegion& area) {
        if (area.kind() != kind || !area.GetParamBlock()) {
            err() << "lxtool: area " << request.area << " of program " << request.program
                  << " is of kind " << area.kind() << ", not " << kindName << " (" << int(kind)
                  << ")" << Qt::endl;
            return 1;
        }
        return work(area.GetParamBlock(), area.display());
    });
}

int runClockAreaCommand(const QString& commandName, const QStringList& arguments, AreaKind kind,
                        const char* kindName,
                        const std::function<int(const ClockAreaRequest&, const void* params,
                                                const RegionDisplayInfo&)>& work)
{
    const auto parsed = parseArguments(arguments, kClockAreaOptions);
    const auto request = parsed ? readClockAreaRequest(*parsed) : std::nullopt;
    if (!request)
        return usageError(*findCommand(commandName));
    return withClockArea(*request, kind, kindName,
                         [&](const void* params, const RegionDisplayInfo& display) {
                             return work(*request, params, display);
                         });
}

} // namespace lxtool
