#pragma once

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTextStream>

#include <optional>

enum class FileReadFault;

namespace lxtool {

struct Command
{
    const char* name;
    const char* usage; // the arguments, e.g. "IN OUT [--margin ROWS]"
    // The placeholders of `usage` that stand for a file or folder, e.g. "IN OUT"; empty when none.
    const char* paths;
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
// Runs `command` after the checks every command shares: "--help" or "-h" where an option may
// stand prints its usage (exit code 0); an argument that starts with '-' where the usage names a
// path, or an option without its value, is a usage error before the command runs, so that no file
// is ever named after an option.
int runCommand(const Command& command, const QStringList& arguments);

// "-o OUT" taken out of `arguments`; nullopt when it is missing or has no value.
std::optional<QString> takeOutputPath(QStringList& arguments);
// Writes `image` as a PNG file, atomically; false (with a message) when it cannot.
bool writePngFile(const QImage& image, const QString& path);
// A file that was not read: prints "lxtool: PATH: TEXT" to stderr, TEXT the English text (the
// same on every machine) of why, unless `fault` is None. Returns exit code 1 either way.
int fileNotRead(const QString& path, FileReadFault fault);
// A file that was not taken: prints "lxtool: PATH: TEXT" to stderr, TEXT the English text of the
// language key `reasonKey`. Returns exit code 1.
int fileRefused(const QString& path, const QString& reasonKey);
// A rich text read in part: prints "lxtool: PATH: read in part (KEY)" to stderr, KEY the
// language key of why; nothing when `problemKey` is empty.
void textReadInPart(const QString& path, const QString& problemKey);

// "--name value" pairs and the remaining positional arguments.
struct ParsedArguments
{
    QHash<QString, QString> options;
    QStringList positional;
};
// nullopt (with a message) for an option without a value or one not in `known`.
std::optional<ParsedArguments> parseArguments(const QStringList& arguments,
                                              const QStringList& known);
// The decimal or 0x-prefixed hexadecimal number of option `name` within [minimum, maximum];
// `fallback` when the option is absent (without one: a message, it is required); nullopt (with a
// message) for a value that is no such number.
std::optional<qint64> numberOption(const ParsedArguments& parsed, const QString& name,
                                   qint64 minimum, qint64 maximum,
                                   std::optional<qint64> fallback = std::nullopt);

} // namespace lxtool

// Registers a command at start-up:
// LXTOOL_COMMAND(xmlRoundtrip, "xml-roundtrip", "IN OUT", "IN OUT", "...").
#define LXTOOL_COMMAND(function, name, usage, paths, summary)                                      \
    static int function(const QStringList& arguments);                                             \
    static const bool function##Registered =                                                       \
        lxtool::registerCommand({name, usage, paths, summary, &function});                         \
    static int function(const QStringList& arguments)
