// The analog clock of one area of a project file, through the plug-in's own layout and renderer:
// `dial-layout` prints where the face, marks, numerals, hands and texts stand at a given moment;
// `dial-planes` writes the planes the preview expands or the controller receives after block H.
// The project is opened as `image` opens it, with the build's plug-ins loaded, so that the
// clock's stored background picture is read.

#include "tools/lxtool/support/clock_area.h"
#include "tools/lxtool/support/command_registry.h"

#include "platform/atomic_file.h"
#include "plugins/analog_clock/analog_clock_render.h"

#include <functional>

namespace {

const QStringList kDialOptions = lxtool::kClockAreaOptions + QStringList{QStringLiteral("mode")};

// Runs `work` on the analog clock area of the request; exit code 1 when it is not found.
int withDialArea(const lxtool::ClockAreaRequest& request,
                 const std::function<int(const DialItemParams&, const RegionDisplayInfo&)>& work)
{
    return lxtool::withClockArea(request, kAnalogClockArea, "an analog clock",
                                 [&](const void* params, const RegionDisplayInfo& display) {
                                     return work(*static_cast<const DialItemParams*>(params),
                                                 display);
                                 });
}

QString pointText(QPoint point)
{
    return QStringLiteral("%1 %2").arg(point.x()).arg(point.y());
}

QString momentText(const clock_common::ClockFields& f)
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

QString dialTextOrDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

void printDialLayout(const analog_clock::DialLayout& layout)
{
    QTextStream& out = lxtool::out();
    const analog_clock::FaceGeometry& face = layout.face;
    out << "face " << face.width << ' ' << face.height << ' ' << face.cx << ' ' << face.cy << ' '
        << face.radius << '\n';
    out << "shifted " << momentText(layout.shifted) << '\n';
    for (const QPoint& mark : layout.minuteMarks)
        out << "minute " << pointText(mark) << '\n';
    for (const QPoint& mark : layout.hourMarks)
        out << "hour " << pointText(mark) << '\n';
    for (const analog_clock::DialNumeral& numeral : layout.numerals) {
        out << "numeral " << numeral.label << ' ' << pointText(numeral.point) << '\n';
        if (numeral.hasTick)
            out << "tick " << pointText(numeral.tick.p1()) << ' ' << pointText(numeral.tick.p2())
                << '\n';
    }
    const char* names[] = {"hour", "minute", "second"};
    for (std::size_t i = 0; i < layout.hands.size(); ++i) {
        const analog_clock::DialHand& hand = layout.hands[i];
        out << "hand " << names[i] << ' ' << pointText(hand.tip);
        if (hand.width > 0)
            out << ' ' << pointText(hand.baseFirst) << ' ' << pointText(hand.baseSecond);
        out << '\n';
    }
    out << "date " << dialTextOrDash(layout.date.text) << '\n';
    out << "week " << dialTextOrDash(layout.week.text) << '\n';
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
    const std::optional<lxtool::ClockAreaRequest> request = lxtool::readClockAreaRequest(*parsed);
    if (!request)
        return lxtool::usageError(self);
    return withDialArea(*request, [&](const DialItemParams& clock, const RegionDisplayInfo&) {
        printDialLayout(analog_clock::LayoutDial(clock, request->now));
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
    const std::optional<lxtool::ClockAreaRequest> request = lxtool::readClockAreaRequest(*parsed);
    if (!request)
        return lxtool::usageError(self);
    const QString mode = parsed->options.value(QStringLiteral("mode"));
    const bool preview = mode == QLatin1String("preview");
    if (!preview && mode != QLatin1String("send"))
        return lxtool::usageError(self);

    return withDialArea(*request, [&](const DialItemParams& clock,
                                      const RegionDisplayInfo& display) {
        analog_clock::FacePlanes planes;
        if (preview) {
            if (auto shown = analog_clock::RenderDialPreview(clock, display, request->now); shown) {
                planes.planes = std::move(shown->planes);
                planes.rowBytes = shown->rowBytes;
                planes.rows = shown->rows;
                planes.planeCount = planes.planes.empty() ? 0 : display.nColorType + 1;
            }
        } else {
            planes =
                analog_clock::RenderFace(clock, display, analog_clock::FaceMode::Send,
                                         analog_clock::ColourSwapInForce(display), request->now);
        }
        const QByteArray bytes(reinterpret_cast<const char*>(planes.planes.data()),
                               qsizetype(planes.planes.size()));
        if (const FileWriteResult written = writeFileAtomically(*outputPath, bytes); !written) {
            lxtool::err() << "lxtool: " << *outputPath << " not written: " << written.error
                          << Qt::endl;
            return 1;
        }
        lxtool::out() << "planes " << planes.planeCount << " rows " << planes.rows << " row-bytes "
                      << planes.rowBytes << '\n';
        return 0;
    });
}
