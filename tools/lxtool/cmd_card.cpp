// Looks up the controller model table.

#include "command_registry.h"

#include "model/card_type_table.h"
#include "platform/crt_text.h"

LXTOOL_COMMAND(printCardName, "card-name", "TYPE", "the model name of a controller type")
{
    if (arguments.size() != 1)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("card-name")));
    QString name;
    GetCardTypeName(wtoi(arguments.first()), &name);
    lxtool::out() << name << '\n';
    return name.isEmpty() ? 1 : 0;
}

LXTOOL_COMMAND(printCard, "card", "TYPE", "the whole model table row of a controller type")
{
    if (arguments.size() != 1)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("card")));
    const int type = wtoi(arguments.first());
    const CardTypeEntry& row = GetCardTypeEntry(type);
    if (row.type != type)
        lxtool::err() << "no model of type " << type << "; the first row stands in\n";
    lxtool::out() << "name " << row.name << "\ntype " << row.type << "\nmax-pixels "
                  << row.maxPixels << "\nrange1 " << row.range1 << "\nrange2 " << row.range2
                  << "\nmax-width " << row.maxWidth << "\nmax-height " << row.maxHeight
                  << "\nmax-areas " << row.maxAreas << "\nmedia-flags " << row.mediaFlags
                  << "\nsecond-byte " << row.secondByte << "\npicture " << row.picture << "\nsmart "
                  << (row.smart ? 1 : 0) << '\n';
    return row.type == type ? 0 : 1;
}
