// The layout of a cross-shaped screen as the wizard's cross page computes it: `cross-layout`
// lays out six block counts after an edit of one of them, or the blocks of stored pixel sizes as
// the page loads them, for a controller model, unit board, colour count and background flag.

#include "tools/lxtool/support/command_registry.h"

#include "model/project/screen_info.h"
#include "params/pages/cross_layout.h"

#include <array>
#include <climits>

namespace {

const QStringList kCrossOptions = {QStringLiteral("card-type"), QStringLiteral("unit"),
                                   QStringLiteral("color"),     QStringLiteral("use-bg"),
                                   QStringLiteral("counts"),    QStringLiteral("section"),
                                   QStringLiteral("load")};

// Six comma-separated decimal numbers; nullopt (with a message) otherwise.
std::optional<std::array<int, 6>> sixNumbers(const QString& option, const QString& text)
{
    const QStringList parts = text.split(u',');
    std::array<int, 6> numbers{};
    bool ok = parts.size() == int(numbers.size());
    for (qsizetype i = 0; ok && i < parts.size(); ++i)
        numbers[size_t(i)] = parts[i].trimmed().toInt(&ok);
    if (!ok) {
        lxtool::err() << "lxtool: --" << option << " takes six numbers separated by commas\n";
        return std::nullopt;
    }
    return numbers;
}

// No unit board is wider or higher than a controller's largest screen.
constexpr int kLargestUnitSide = 65535;

// "UWxUH": the unit board's width and height in pixels.
std::optional<CrossUnit> unitOption(const QString& text)
{
    const QStringList sides = text.toLower().split(u'x');
    bool widthOk = false;
    bool heightOk = false;
    const CrossUnit unit{sides.value(0).toInt(&widthOk), sides.value(1).toInt(&heightOk)};
    const auto inRange = [](int side) { return side >= 1 && side <= kLargestUnitSide; };
    if (sides.size() != 2 || !widthOk || !heightOk || !inRange(unit.width) ||
        !inRange(unit.height)) {
        lxtool::err() << "lxtool: --unit takes WIDTHxHEIGHT in pixels, each from 1 to 65535\n";
        return std::nullopt;
    }
    return unit;
}

void printCrossLayout(const CrossLayout& l, const ScreenInfo& params)
{
    QTextStream& out = lxtool::out();
    out << "counts " << l.topW << ' ' << l.topH << ' ' << l.centreW << ' ' << l.centreH << ' '
        << l.bottomW << ' ' << l.bottomH << '\n';
    out << "size " << params.width << ' ' << params.height << '\n';
    out << "top " << params.crossTopX << ' ' << params.crossTopY << ' ' << params.crossTopWidth
        << ' ' << params.crossTopHeight << '\n';
    out << "centre " << params.crossCenterX << ' ' << params.crossCenterY << ' '
        << params.crossCenterWidth << ' ' << params.crossCenterHeight << '\n';
    out << "bottom " << params.crossBottomX << ' ' << params.crossBottomY << ' '
        << params.crossBottomWidth << ' ' << params.crossBottomHeight << '\n';
}

} // namespace

LXTOOL_COMMAND(crossLayout, "cross-layout",
               "--card-type T --unit UWxUH [--color C] [--use-bg 0|1] (--counts "
               "TW,TH,CW,CH,BW,BH --section S | --load TOPW,TOPH,CENTREW,CENTREH,DOWNW,DOWNH)",
               "", "the cross page's layout after an edit of one count, or of stored pixel sizes")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("cross-layout"));
    const auto parsed = lxtool::parseArguments(arguments, kCrossOptions);
    if (!parsed || !parsed->positional.isEmpty())
        return lxtool::usageError(self);
    const bool edit = parsed->options.contains(QStringLiteral("counts"));
    const bool load = parsed->options.contains(QStringLiteral("load"));
    if (edit == load || edit != parsed->options.contains(QStringLiteral("section")) ||
        !parsed->options.contains(QStringLiteral("unit")))
        return lxtool::usageError(self);

    const auto cardType = lxtool::numberOption(*parsed, QStringLiteral("card-type"), 0, 255);
    const auto color = lxtool::numberOption(*parsed, QStringLiteral("color"), 0, 2, 0);
    const auto useBackground = lxtool::numberOption(*parsed, QStringLiteral("use-bg"), 0, 1, 0);
    const auto section =
        lxtool::numberOption(*parsed, QStringLiteral("section"), kCrossTopWidth, kCrossBottomHeight,
                             edit ? std::nullopt : std::optional<qint64>(0));
    const auto unit = unitOption(parsed->options.value(QStringLiteral("unit")));
    const QString listOption = edit ? QStringLiteral("counts") : QStringLiteral("load");
    const auto numbers = sixNumbers(listOption, parsed->options.value(listOption));
    if (!cardType || !color || !useBackground || !section || !unit || !numbers)
        return 2;

    ScreenInfo params;
    params.cardType = int(*cardType);
    params.color = int(*color);
    params.backgroundImageAllowed = int(*useBackground);
    params.screenType = 1;
    CrossLayout layout;
    const std::array<int, 6>& n = *numbers;
    if (edit) {
        layout = {n[0], n[1], n[2], n[3], n[4], n[5]};
        UpdateLayout(layout, params, *unit, int(*section));
    } else {
        params.crossTopWidth = n[0];
        params.crossTopHeight = n[1];
        params.crossCenterWidth = n[2];
        params.crossCenterHeight = n[3];
        params.crossBottomWidth = n[4];
        params.crossBottomHeight = n[5];
        LoadParams(layout, params, *unit);
    }
    printCrossLayout(layout, params);
    return 0;
}
