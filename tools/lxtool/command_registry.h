#pragma once

#include <QHash>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace lxtool {

struct Command
{
    const char* name;
    const char* usage;   // the arguments, e.g. "IN OUT"
    const char* summary; // one line
    int (*run)(const QStringList& arguments);
};

// Called by the static registrar of each command file; returns true so it can initialise a static.
bool registerCommand(const Command& command);
const Command* findCommand(const QString& name);
QList<Command> commands();

QTextStream& out();
QTextStream& err();
// Prints "usage: lxtool NAME USAGE" to stderr and returns exit code 2.
int usageError(const Command& command);

// "--name value" pairs and the remaining positional arguments.
struct ParsedArguments
{
    QHash<QString, QString> options;
    QStringList positional;
};
// nullopt (with a message) for an option without a value or one not in `known`.
std::optional<ParsedArguments> parseArguments(const QStringList& arguments,
                                              const QStringList& known);

} // namespace lxtool

// Registers a command at start-up: LXTOOL_COMMAND(xmlRoundtrip, "xml-roundtrip", "IN OUT", "...").
#define LXTOOL_COMMAND(function, name, usage, summary)                                             \
    static int function(const QStringList& arguments);                                             \
    static const bool function##Registered =                                                       \
        lxtool::registerCommand({name, usage, summary, &function});                                \
    static int function(const QStringList& arguments)
