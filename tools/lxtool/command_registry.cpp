#include "command_registry.h"

#include <algorithm>
#include <cstdio>

namespace lxtool {

namespace {

QList<Command>& registry()
{
    static QList<Command> all;
    return all;
}

} // namespace

bool registerCommand(const Command& command)
{
    registry().append(command);
    return true;
}

const Command* findCommand(const QString& name)
{
    for (const Command& command : registry()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

QList<Command> commands()
{
    QList<Command> sorted = registry();
    std::sort(sorted.begin(), sorted.end(),
              [](const Command& a, const Command& b) { return qstrcmp(a.name, b.name) < 0; });
    return sorted;
}

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usageError(const Command& command)
{
    err() << "usage: lxtool " << command.name << ' ' << command.usage << Qt::endl;
    return 2;
}

std::optional<ParsedArguments> parseArguments(const QStringList& arguments,
                                              const QStringList& known)
{
    ParsedArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(QLatin1String("--"))) {
            parsed.positional.append(argument);
            continue;
        }
        const QString name = argument.mid(2);
        if (!known.contains(name) || i + 1 >= arguments.size()) {
            err() << "lxtool: unknown option or missing value: " << argument << '\n';
            return std::nullopt;
        }
        parsed.options.insert(name, arguments[++i]);
    }
    return parsed;
}

} // namespace lxtool
