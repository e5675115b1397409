// Looks up the controller model table.

#include "tools/lxtool/support/command_registry.h"

#include "model/project/controller_models.h"

#include <optional>

namespace {

// The one argument as a type number; nullopt (after the usage message) for anything else, so that
// a mistyped type is not taken as type 0.
std::optional<int> typeArgument(const QStringList& arguments, const char* command)
{
    bool ok = false;
    const int type = arguments.size() == 1 ? arguments.first().toInt(&ok) : 0;
    if (!ok) {
        lxtool::usageError(*lxtool::findCommand(QLatin1String(command)));
        return std::nullopt;
    }
    return type;
}

} // namespace

LXTOOL_COMMAND(printCardName, "card-name", "TYPE", "", "the model name of a controller type")
{
    const std::optional<int> type = typeArgument(arguments, "card-name");
    if (!type)
        return 2;
    QString name;
    GetCardTypeName(*type, &name);
    lxtool::out() << name << '\n';
    return name.isEmpty() ? 1 : 0;
}

LXTOOL_COMMAND(printCard, "card", "TYPE", "", "the whole model table row of a controller type")
{
    const std::optional<int> type = typeArgument(arguments, "card");
    if (!type)
        return 2;
    const CardTypeEntry& row = GetCardTypeEntry(*type);
    if (row.type != *type)
        lxtool::err() << "no model of type " << *type << "; the first row stands in\n";
    lxtool::out() << "name " << row.name << "\ntype " << row.type << "\nmax-pixels "
                  << row.maxPixels << "\nrange1 " << row.range1 << "\nrange2 " << row.range2
                  << "\nmax-width " << row.maxWidth << "\nmax-height " << row.maxHeight
                  << "\nmax-areas " << row.maxAreas << "\nmedia-flags " << row.mediaFlags
                  << "\nsecond-byte " << row.secondByte << "\npicture " << row.picture << "\nsmart "
                  << (row.smart ? 1 : 0) << '\n';
    return row.type == *type ? 0 : 1;
}
