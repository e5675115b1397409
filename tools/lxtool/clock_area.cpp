#include "clock_area.h"

#include "editor_plugin_host.h"
#include "project_screen.h"

#include "model/area/region.h"
#include "model/area/region_plugin_host.h"
#include "model/project/korbit_doc.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"

#include <QDate>
#include <QScopeGuard>
#include <QTime>

#include <climits>

namespace lxtool {

namespace {

// "YYYY-MM-DDTHH:MM:SS" as a local wall-clock reading; nullopt (with a message) for another text.
std::optional<clockframe::WallClockReading> readMoment(const QString& text)
{
    const QStringList parts = text.split(u'T');
    const QDate date = parts.size() == 2 ? QDate::fromString(parts[0], u"yyyy-MM-dd") : QDate();
    const QTime time = parts.size() == 2 ? QTime::fromString(parts[1], u"HH:mm:ss") : QTime();
    if (!date.isValid() || !time.isValid()) {
        err() << "lxtool: --now takes a local time YYYY-MM-DDTHH:MM:SS, not " << text << Qt::endl;
        return std::nullopt;
    }
    return clockframe::WallClockReading{date.year(), date.month(),  date.day(),
                                        time.hour(), time.minute(), time.second()};
}

// The area of the request in an opened document; null, with the reason on stderr, when the file,
// screen, program or area is missing or the area is of another kind.
CRegion* findArea(CKorbitDoc& doc, const ClockAreaRequest& request, AreaKind kind,
                  const char* kindName)
{
    CScreen* screen = openProjectScreen(doc, request.path, request.screen);
    if (!screen)
        return nullptr;
    CProgram* program = screen->GetProgram(request.program - 1);
    if (!program) {
        err() << "lxtool: the screen holds " << screen->GetProgramCount() << " program(s)"
              << Qt::endl;
        return nullptr;
    }
    CRegion* area = program->GetArea(request.area - 1);
    if (!area) {
        err() << "lxtool: program " << request.program << " holds " << program->GetAreaCount()
              << " area(s)" << Qt::endl;
        return nullptr;
    }
    if (area->kind() != kind || !area->GetParamBlock()) {
        err() << "lxtool: area " << request.area << " of program " << request.program
              << " is of kind " << area->kind() << ", not " << kindName << " (" << int(kind) << ")"
              << Qt::endl;
        return nullptr;
    }
    return area;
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
                             clockframe::CurrentWallClock()};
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
    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    EditorPluginHost plugins;
    SetRegionPluginHost(&plugins);
    const auto forgetPlugins = qScopeGuard([] { SetRegionPluginHost(nullptr); });
    CKorbitDoc doc;
    CRegion* area = findArea(doc, request, kind, kindName);
    if (!area)
        return 1;
    return work(area->GetParamBlock(), area->display());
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
