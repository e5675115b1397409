#include "tools/lxtool/support/command_registry.h"

#include "model/settings/language_table.h"
#include "platform/atomic_file.h"
#include "platform/small_file.h"

#include <QBuffer>

#include <algorithm>
#include <cstdio>

namespace lxtool {

namespace {

QList<Command>& registry()
{
    static QList<Command> all;
    return all;
}

// What a command's usage names: its positional placeholders in order, and each option with the
// placeholder of its value (empty for an option that takes none).
struct UsageGrammar
{
    QStringList positional;
    QHash<QString, QString> options;
};

UsageGrammar readUsage(const Command& command)
{
    QStringList words = QString::fromLatin1(command.usage).split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words)
        word.remove(u'[').remove(u']');
    UsageGrammar grammar;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!words[i].startsWith(u'-')) {
            grammar.positional.append(words[i]);
            continue;
        }
        const bool takesValue = i + 1 < words.size() && !words[i + 1].startsWith(u'-');
        grammar.options.insert(words[i], takesValue ? words[i + 1] : QString());
        i += takesValue ? 1 : 0;
    }
    return grammar;
}

bool isHelp(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

int printUsage(const Command& command)
{
    out() << "usage: lxtool " << command.name << ' ' << command.usage << "\n  " << command.summary
          << Qt::endl;
    return 0;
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

int fileNotRead(const QString& path, FileReadFault fault)
{
    return fault == FileReadFault::None ? 1 : fileRefused(path, fileReadFaultKey(fault));
}

int fileRefused(const QString& path, const QString& reasonKey)
{
    CLanguageTable& table = theLanguageTable();
    table.ScanLanguageFiles();
    table.LoadLanguage(QStringLiteral("English"));
    err() << "lxtool: " << path << ": " << table.GetText(reasonKey) << Qt::endl;
    return 1;
}

void textReadInPart(const QString& path, const QString& problemKey)
{
    if (!problemKey.isEmpty())
        err() << "lxtool: " << path << ": read in part (" << problemKey << ")" << Qt::endl;
}

int runCommand(const Command& command, const QStringList& arguments)
{
    const UsageGrammar grammar = readUsage(command);
    const QStringList paths = QString::fromLatin1(command.paths).split(u' ', Qt::SkipEmptyParts);
    qsizetype positional = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString placeholder;
        if (grammar.options.contains(arguments[i])) {
            placeholder = grammar.options.value(arguments[i]);
            if (!placeholder.isEmpty() && ++i == arguments.size()) {
                err() << "lxtool: missing value: " << arguments[i - 1] << ' ' << placeholder
                      << '\n';
                return usageError(command);
            }
        } else if (isHelp(arguments[i])) {
            return printUsage(command);
        } else {
            placeholder = grammar.positional.value(positional++);
        }
        // Never a file named after an option; one whose name starts with '-' is given as ./-name.
        if (paths.contains(placeholder) && arguments[i].startsWith(u'-')) {
            err() << "lxtool: unknown option " << arguments[i] << " where " << placeholder
                  << " is expected (a file of that name is ./" << arguments[i] << ")\n";
            return usageError(command);
        }
    }
    return command.run(arguments);
}

std::optional<qint64> numberOption(const ParsedArguments& parsed, const QString& name,
                                   qint64 minimum, qint64 maximum, std::optional<qint64> fallback)
{
    if (!parsed.options.contains(name)) {
        if (!fallback)
            err() << "lxtool: --" << name << " is required\n";
        return fallback;
    }
    const QString text = parsed.options.value(name);
    bool ok = false;
    const qint64 value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                             ? text.mid(2).toLongLong(&ok, 16)
                             : text.toLongLong(&ok, 10);
    if (!ok || value < minimum || value > maximum) {
        err() << "lxtool: --" << name << " must be a number from " << minimum << " to " << maximum
              << '\n';
        return std::nullopt;
    }
    return value;
}

std::optional<QString> takeOutputPath(QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("-o"));
    if (at < 0 || at + 1 >= arguments.size())
        return std::nullopt;
    const QString path = arguments[at + 1];
    arguments.remove(at, 2);
    return path;
}

bool writePngFile(const QImage& image, const QString& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        err() << "lxtool: the picture cannot be encoded as PNG" << Qt::endl;
        return false;
    }
    if (const FileWriteResult written = writeFileAtomically(path, png); !written) {
        err() << "lxtool: " << path << " not written: " << written.error << Qt::endl;
        return false;
    }
    return true;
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
