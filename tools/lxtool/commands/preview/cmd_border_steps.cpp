// Runs the border animation of one ring set as the border thread does, without sleeping, and
// writes the screen after the first draw and after each step: `border-steps`.
//
// Each record is the screen's planes in use (red, green, blue as the colour type has them; each
// SH rows of (SW + 7) / 8 bytes); --init gives the planes before the first draw in the same
// layout, else they start dark.

#include "tools/lxtool/support/command_registry.h"

#include "platform/atomic_file.h"
#include "platform/small_file.h"
#include "player/borders/area_border_record.h"
#include "player/borders/border_animation.h"

#include <climits>
#include <vector>

namespace {

constexpr int kMaxBorderScreenSide = 16384;
constexpr int kMaxThickness = 4096;
constexpr int kMaxPatternLength = 65536;
constexpr int kMaxSteps = 1000000;
// The records are built in memory before they are written.
constexpr qint64 kMaxBorderOutputBytes = qint64(256) << 20;

struct BorderRequest
{
    int screenWidth = 0;
    int screenHeight = 0;
    int colourType = 0;
    int steps = 0;
    AreaBorderRecord border;
    QString initPath;
    QString outputPath;

    qint64 planeBytes() const { return qint64((screenWidth + 7) / 8) * screenHeight; }
    qint64 recordBytes() const { return planeBytes() * (colourType + 1); }
};

// The pattern's hexadecimal text, whitespace allowed between the digits; nullopt for any other
// character or an odd number of digits.
std::optional<QByteArray> hexBytes(const QString& text)
{
    QByteArray digits;
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        const char16_t u = c.unicode();
        const bool hex =
            (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!hex)
            return std::nullopt;
        digits.append(char(c.unicode()));
    }
    if (digits.size() % 2 != 0)
        return std::nullopt;
    return QByteArray::fromHex(digits);
}

// The numbers of every option, each within its bounds (a message names the bounds of one that
// is not).
bool readNumbers(const lxtool::ParsedArguments& parsed, BorderRequest& request)
{
    struct Number
    {
        const char* name;
        qint64 minimum;
        qint64 maximum;
        int* value;
    };
    AreaBorderRecord& border = request.border;
    const Number numbers[] = {
        {"screen-width", 1, kMaxBorderScreenSide, &request.screenWidth},
        {"screen-height", 1, kMaxBorderScreenSide, &request.screenHeight},
        {"colour-type", 0, 2, &request.colourType},
        {"x", INT_MIN, INT_MAX, &border.x},
        {"y", INT_MIN, INT_MAX, &border.y},
        {"width", INT_MIN, INT_MAX, &border.width},
        {"height", INT_MIN, INT_MAX, &border.height},
        {"thickness", 0, kMaxThickness, &border.thickness},
        {"length", 0, kMaxPatternLength, &border.patternLength},
        {"effect", INT_MIN, INT_MAX, &border.effect},
        {"steps", 0, kMaxSteps, &request.steps},
    };
    for (const Number& number : numbers) {
        const auto value = lxtool::numberOption(parsed, QString::fromLatin1(number.name),
                                                number.minimum, number.maximum);
        if (!value)
            return false;
        *number.value = int(*value);
    }
    return true;
}

std::optional<BorderRequest> parseBorderRequest(QStringList arguments)
{
    BorderRequest request;
    const std::optional<QString> output = lxtool::takeOutputPath(arguments);
    const auto parsed = lxtool::parseArguments(
        arguments, {"screen-width", "screen-height", "colour-type", "x", "y", "width", "height",
                    "thickness", "length", "effect", "pattern", "steps", "init"});
    if (!output || !parsed || !parsed->positional.isEmpty() || !readNumbers(*parsed, request))
        return std::nullopt;
    request.outputPath = *output;
    request.initPath = parsed->options.value(QStringLiteral("init"));

    const std::optional<QByteArray> pattern =
        hexBytes(parsed->options.value(QStringLiteral("pattern")));
    const qint64 patternBytes = qint64(kBorderPlaneCount) * request.border.thickness *
                                ((request.border.patternLength + 7) / 8);
    if (!parsed->options.contains(QStringLiteral("pattern")) || !pattern ||
        pattern->size() != patternBytes) {
        lxtool::err() << "lxtool: --pattern must be " << patternBytes
                      << " bytes in hexadecimal: 3 x T rows of (L + 7) / 8 bytes\n";
        return std::nullopt;
    }
    request.border.pattern = *pattern;
    if ((request.steps + 1LL) * request.recordBytes() > kMaxBorderOutputBytes) {
        lxtool::err() << "lxtool: the records would exceed " << kMaxBorderOutputBytes
                      << " bytes: fewer --steps or a smaller screen\n";
        return std::nullopt;
    }
    return request;
}

// Fills `screen` with the planes of the --init file, if any. The exit code: 0 when done, 1 (with a
// message) when the file cannot be read, 2 when it is not one record long.
int loadInitialPlanes(const BorderRequest& request, std::vector<std::uint8_t>& screen)
{
    if (request.initPath.isEmpty())
        return 0;
    // One byte more than a record is enough to tell a file of the wrong size.
    const SmallFileRead file = readSmallRegularFile(request.initPath, request.recordBytes() + 1);
    if (!file && file.fault != FileReadFault::TooLarge)
        return lxtool::fileNotRead(request.initPath, file.fault);
    const QByteArray& bytes = file.bytes;
    if (!file || bytes.size() != request.recordBytes()) {
        lxtool::err() << "lxtool: " << request.initPath << ": --init must hold "
                      << request.recordBytes() << " bytes, the planes in use" << Qt::endl;
        return 2;
    }
    std::copy(bytes.begin(), bytes.end(), screen.begin());
    return 0;
}

} // namespace

LXTOOL_COMMAND(borderSteps, "border-steps",
               "--screen-width SW --screen-height SH --colour-type C --x X --y Y --width W "
               "--height H --thickness T --length L --effect E --pattern HEX --steps N "
               "[--init PLANES] -o OUT",
               "PLANES OUT",
               "run the border animation of one ring set without sleeping; write the screen's "
               "planes after the first draw and after each step, N + 1 records")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("border-steps"));
    const std::optional<BorderRequest> request = parseBorderRequest(arguments);
    if (!request)
        return lxtool::usageError(self);

    std::vector<std::uint8_t> screen(std::size_t(request->recordBytes()), 0);
    const int loaded = loadInitialPlanes(*request, screen);
    if (loaded == 2)
        return lxtool::usageError(self);
    if (loaded != 0)
        return loaded;
    std::array<std::uint8_t*, kBorderPlaneCount> planes{};
    for (int plane = 0; plane <= request->colourType; ++plane)
        planes[std::size_t(plane)] = screen.data() + plane * request->planeBytes();
    BorderAnimator animator(
        request->border,
        borderCanvas(planes, request->screenWidth, request->screenHeight, request->colourType));

    QByteArray records;
    records.reserve(qsizetype((request->steps + 1LL) * request->recordBytes()));
    const auto appendScreen = [&] {
        records.append(reinterpret_cast<const char*>(screen.data()), qsizetype(screen.size()));
    };
    animator.draw();
    appendScreen();
    for (int step = 0; step < request->steps; ++step) {
        animator.step();
        appendScreen();
    }
    if (const FileWriteResult written = writeFileAtomically(request->outputPath, records);
        !written) {
        lxtool::err() << "lxtool: " << request->outputPath << ": " << written.error << Qt::endl;
        return 1;
    }
    return 0;
}
