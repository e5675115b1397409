// The analog clock of one area of a project file, through the plug-in's own layout and renderer:
// `dial-layout` prints where the face, marks, numerals, hands and texts stand at a given moment;
// `dial-planes` writes the planes the preview expands or the controller receives after block H.
// The project is opened as `image` opens it, with the build's plug-ins loaded, so that the
// clock's stored background picture is read.

#include "command_registry.h"
#include "editor_plugin_host.h"
#include "project_screen.h"

#include "model/area/region.h"
#include "model/area/region_plugin_host.h"
#include "model/project/korbit_doc.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/atomic_file.h"
#include "plugin-api/area_kind.h"
#include "plugins/dial/dial_render.h"

#include <QDate>
#include <QScopeGuard>
#include <QTime>

#include <climits>
#include <functional>

namespace {

const QStringList kDialOptions = {QStringLiteral("screen"), QStringLiteral("program"),
                                  QStringLiteral("area"), QStringLiteral("now"),
                                  QStringLiteral("mode")};

// "YYYY-MM-DDTHH:MM:SS" as a local wall-clock reading; nullopt (with a message) for another text.
std::optional<clockframe::WallClockReading> readMoment(const QString& text)
{
    const QStringList parts = text.split(u'T');
    const QDate date = parts.size() == 2 ? QDate::fromString(parts[0], u"yyyy-MM-dd") : QDate();
    const QTime time = parts.size() == 2 ? QTime::fromString(parts[1], u"HH:mm:ss") : QTime();
    if (!date.isValid() || !time.isValid()) {
        lxtool::err() << "lxtool: --now takes a local time YYYY-MM-DDTHH:MM:SS, not " << text
                      << Qt::endl;
        return std::nullopt;
    }
    return clockframe::WallClockReading{date.year(), date.month(),  date.day(),
                                        time.hour(), time.minute(), time.second()};
}

// What both commands are asked: the file, the screen, program and area (numbered from 1 as the
// build's notices number them) and the moment.
struct DialRequest
{
    QString path;
    int screen = 0;
    int program = 0;
    int area = 0;
    clockframe::WallClockReading now;
    QString mode;
};

std::optional<DialRequest> readRequest(const lxtool::ParsedArguments& parsed)
{
    if (parsed.positional.size() != 1)
        return std::nullopt;
    const auto screen = lxtool::numberOption(parsed, QStringLiteral("screen"), 0, INT_MAX, 0);
    const auto program = lxtool::numberOption(parsed, QStringLiteral("program"), 1, INT_MAX);
    const auto area = lxtool::numberOption(parsed, QStringLiteral("area"), 1, INT_MAX);
    if (!screen || !program || !area)
        return std::nullopt;
    DialRequest request{parsed.positional.first(),
                        int(*screen),
                        int(*program),
                        int(*area),
                        clockframe::CurrentWallClock(),
                        parsed.options.value(QStringLiteral("mode"))};
    if (parsed.options.contains(QStringLiteral("now"))) {
        const auto now = readMoment(parsed.options.value(QStringLiteral("now")));
        if (!now)
            return std::nullopt;
        request.now = *now;
    }
    return request;
}

// The analog clock area of the request in an opened document; null, with the reason on stderr,
// when the file, screen, program or area is missing or the area is of another kind.
CRegion* findDialArea(CKorbitDoc& doc, const DialRequest& request)
{
    CScreen* screen = lxtool::openProjectScreen(doc, request.path, request.screen);
    if (!screen)
        return nullptr;
    CProgram* program = screen->GetProgram(request.program - 1);
    if (!program) {
        lxtool::err() << "lxtool: the screen holds " << screen->GetProgramCount() << " program(s)"
                      << Qt::endl;
        return nullptr;
    }
    CRegion* area = program->GetArea(request.area - 1);
    if (!area) {
        lxtool::err() << "lxtool: program " << request.program << " holds "
                      << program->GetAreaCount() << " area(s)" << Qt::endl;
        return nullptr;
    }
    if (area->kind() != kAnalogClockArea || !area->GetParamBlock()) {
        lxtool::err() << "lxtool: area " << request.area << " of program " << request.program
                      << " is of kind " << area->kind() << ", not an analog clock ("
                      << int(kAnalogClockArea) << ")" << Qt::endl;
        return nullptr;
    }
    return area;
}

// Opens the request's file with the build's plug-ins and runs `work` on its clock area; exit
// code 1 when the area is not found.
int withDialArea(const DialRequest& request,
                 const std::function<int(const DialItemParams&, const RegionDisplayInfo&)>& work)
{
    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    lxtool::EditorPluginHost plugins;
    SetRegionPluginHost(&plugins);
    const auto forgetPlugins = qScopeGuard([] { SetRegionPluginHost(nullptr); });
    CKorbitDoc doc;
    CRegion* area = findDialArea(doc, request);
    if (!area)
        return 1;
    return work(*static_cast<const DialItemParams*>(area->GetParamBlock()), area->display());
}

QString pointText(QPoint point)
{
    return QStringLiteral("%1 %2").arg(point.x()).arg(point.y());
}

QString momentText(const clockframe::ClockFields& f)
{
    return QStringLiteral("%1-%2-%3T%4:%5:%6 %7")
        .arg(f.year, 4, 10, QLatin1Char('0'))
        .arg(f.month, 2, 10, QLatin1Char('0'))
        .arg(f.day, 2, 10, QLatin1Char('0'))
        .arg(f.hour, 2, 10, QLatin1Char('0'))
        .arg(f.minute, 2, 10, QLatin1Char('0'))
        .arg(f.second, 2, 10, QLatin1Char('0'))
        .arg(f.weekDay);
}

QString textOrDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

void printLayout(const dial::DialLayout& layout)
{
    QTextStream& out = lxtool::out();
    const dial::FaceGeometry& face = layout.face;
    out << "face " << face.width << ' ' << face.height << ' ' << face.cx << ' ' << face.cy << ' '
        << face.radius << '\n';
    out << "shifted " << momentText(layout.shifted) << '\n';
    for (const QPoint& mark : layout.minuteMarks)
        out << "minute " << pointText(mark) << '\n';
    for (const QPoint& mark : layout.hourMarks)
        out << "hour " << pointText(mark) << '\n';
    for (const dial::DialNumeral& numeral : layout.numerals) {
        out << "numeral " << numeral.label << ' ' << pointText(numeral.point) << '\n';
        if (numeral.hasTick)
            out << "tick " << pointText(numeral.tick.p1()) << ' ' << pointText(numeral.tick.p2())
                << '\n';
    }
    const char* names[] = {"hour", "minute", "second"};
    for (std::size_t i = 0; i < layout.hands.size(); ++i) {
        const dial::DialHand& hand = layout.hands[i];
        out << "hand " << names[i] << ' ' << pointText(hand.tip);
        if (hand.width > 0)
            out << ' ' << pointText(hand.baseFirst) << ' ' << pointText(hand.baseSecond);
        out << '\n';
    }
    out << "date " << textOrDash(layout.date.text) << '\n';
    out << "week " << textOrDash(layout.week.text) << '\n';
}

} // namespace

LXTOOL_COMMAND(dialLayout, "dial-layout",
               "FILE.lx3 --program P --area A [--screen N] [--now YYYY-MM-DDTHH:MM:SS]", "FILE.lx3",
               "print an analog clock's face, marks or numerals and ticks, hands and texts at a "
               "local time (default now): program P and area A from 1")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("dial-layout"));
    const auto parsed = lxtool::parseArguments(arguments, kDialOptions);
    if (!parsed || parsed->options.contains(QStringLiteral("mode")))
        return lxtool::usageError(self);
    const std::optional<DialRequest> request = readRequest(*parsed);
    if (!request)
        return lxtool::usageError(self);
    return withDialArea(*request, [&](const DialItemParams& clock, const RegionDisplayInfo&) {
        printLayout(dial::LayoutDial(clock, request->now));
        return 0;
    });
}

LXTOOL_COMMAND(dialPlanes, "dial-planes",
               "FILE.lx3 --program P --area A --mode preview|send [--screen N] "
               "[--now YYYY-MM-DDTHH:MM:SS] -o OUT",
               "FILE.lx3 OUT",
               "write an analog clock's planes: those the preview expands at a local time "
               "(default now), or those the controller receives after block H")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("dial-planes"));
    QStringList rest = arguments;
    const std::optional<QString> outputPath = lxtool::takeOutputPath(rest);
    const auto parsed = lxtool::parseArguments(rest, kDialOptions);
    if (!outputPath || !parsed)
        return lxtool::usageError(self);
    const std::optional<DialRequest> request = readRequest(*parsed);
    if (!request)
        return lxtool::usageError(self);
    const bool preview = request->mode == QLatin1String("preview");
    if (!preview && request->mode != QLatin1String("send"))
        return lxtool::usageError(self);

    return withDialArea(
        *request, [&](const DialItemParams& clock, const RegionDisplayInfo& display) {
            dial::FacePlanes planes;
            if (preview) {
                if (auto shown = dial::RenderDialPreview(clock, display, request->now); shown) {
                    planes.planes = std::move(shown->planes);
                    planes.rowBytes = shown->rowBytes;
                    planes.rows = shown->rows;
                    planes.planeCount = planes.planes.empty() ? 0 : display.nColorType + 1;
                }
            } else {
                planes = dial::RenderFace(clock, display, dial::FaceMode::Send,
                                          dial::ColourSwapInForce(display), request->now);
            }
            const QByteArray bytes(reinterpret_cast<const char*>(planes.planes.data()),
                                   qsizetype(planes.planes.size()));
            if (const FileWriteResult written = writeFileAtomically(*outputPath, bytes); !written) {
                lxtool::err() << "lxtool: " << *outputPath << " not written: " << written.error
                              << Qt::endl;
                return 1;
            }
            lxtool::out() << "planes " << planes.planeCount << " rows " << planes.rows
                          << " row-bytes " << planes.rowBytes << '\n';
            return 0;
        });
}
