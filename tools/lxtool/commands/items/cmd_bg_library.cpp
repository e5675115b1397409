// The multi-colour text item's background library, through the functions the dialogs and the
// editor use: `bg-library ensure` and `check FILE` print the library path in use; `add`, `change`,
// `select` and `remove` edit a library file; `list` prints the types as the library dialog lists
// them, one a line: KEY, KIND, SPEED, NAME and the paths, separated by tabs.

#include "tools/lxtool/support/command_registry.h"

#include "lxbackground/background_library_file.h"
#include "model/settings/language_table.h"
#include "platform/app_folders.h"

#include <optional>
#include <vector>

namespace {

const lxtool::Command& bgLibraryCommand()
{
    return *lxtool::findCommand(QStringLiteral("bg-library"));
}

// Exit code 1 with the fault's text; 0 on success.
int reportResult(const BackgroundLibraryResult& result)
{
    if (result)
        return 0;
    // English keeps the message the same on every machine.
    CLanguageTable& table = theLanguageTable();
    table.ScanLanguageFiles();
    table.LoadLanguage(QStringLiteral("English"));
    lxtool::err() << "lxtool: [" << result.errorKey << "] " << table.GetText(result.errorKey) << ' '
                  << result.detail << Qt::endl;
    return 1;
}

int printPathInUse(const QString& path, const BackgroundLibraryResult& fault)
{
    lxtool::out() << path << Qt::endl;
    return reportResult(fault);
}

std::optional<int> integer(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// NAME KIND SPEED PATH... from `arguments` at `first`; nullopt for a KIND other than 1..3 or a
// SPEED that is no number.
std::optional<BackgroundTypeInput> typeInput(const QStringList& arguments, qsizetype first)
{
    const std::optional<int> kind = integer(arguments.value(first + 1));
    const std::optional<int> speed = integer(arguments.value(first + 2));
    if (!kind || !speed || *kind < kBackgroundPack || *kind > kBackgroundSwf)
        return std::nullopt;
    return BackgroundTypeInput{arguments[first], *kind, *speed, arguments.mid(first + 3)};
}

int addType(const QStringList& arguments)
{
    const auto type = typeInput(arguments, 2);
    if (arguments.size() < 6 || !type)
        return lxtool::usageError(bgLibraryCommand());
    QString key;
    const int code = reportResult(AddBackgroundType(arguments[1], *type, &key));
    if (code == 0)
        lxtool::out() << key << Qt::endl;
    return code;
}

int changeType(const QStringList& arguments)
{
    const auto type = typeInput(arguments, 3);
    if (arguments.size() < 6 || !type)
        return lxtool::usageError(bgLibraryCommand());
    return reportResult(ChangeBackgroundType(arguments[1], arguments[2], *type));
}

int listTypes(const QString& path)
{
    std::vector<ListedBackgroundType> types;
    const BackgroundLibraryResult result = ListBackgroundTypes(path, GetAppDirectory(), types);
    for (const ListedBackgroundType& type : types) {
        lxtool::out() << type.key << '\t' << type.kind << '\t' << type.speed << '\t' << type.name
                      << '\t' << type.paths.join(u'\t') << '\n';
    }
    lxtool::out().flush();
    return reportResult(result);
}

} // namespace

LXTOOL_COMMAND(bgLibrary, "bg-library",
               "ACTION FILE [ARGS...]: ensure | check FILE | add FILE NAME KIND SPEED PATH... | "
               "change FILE KEY NAME KIND SPEED [PATH...] | select FILE KEY | remove FILE KEY | "
               "list FILE",
               "FILE",
               "the user's background library (ensure, check: print the path in use) and the "
               "edits of a library file; KIND 1 Pack, 2 MultiFrame, 3 Swf")
{
    const QString action = arguments.value(0);
    const qsizetype count = arguments.size();
    if (action == QLatin1String("ensure") && count == 1) {
        BackgroundLibraryResult fault;
        const QString path = EnsureBackgroundLibrary(userBackgroundLibraryPlaces(), &fault);
        return printPathInUse(path, fault);
    }
    if (action == QLatin1String("check") && count == 2) {
        BackgroundLibraryResult fault;
        const QString path =
            CheckBackgroundLibrary(arguments[1], userBackgroundLibraryPlaces(), &fault);
        return printPathInUse(path, fault);
    }
    if (action == QLatin1String("add"))
        return addType(arguments);
    if (action == QLatin1String("change"))
        return changeType(arguments);
    if (action == QLatin1String("select") && count == 3)
        return reportResult(SelectBackgroundType(arguments[1], arguments[2]));
    if (action == QLatin1String("remove") && count == 3)
        return reportResult(RemoveBackgroundType(arguments[1], arguments[2]));
    if (action == QLatin1String("list") && count == 2)
        return listTypes(arguments[1]);
    return lxtool::usageError(bgLibraryCommand());
}
