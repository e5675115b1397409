// Looks texts up in the delivered language files and writes the default settings file.

#include "tools/lxtool/support/command_registry.h"

#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"

LXTOOL_COMMAND(printText, "text", "KEY [--language NAME]", "",
               "a language text (option lists: id and text a line); default: the start language")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("text"));
    const auto parsed = lxtool::parseArguments(arguments, {QStringLiteral("language")});
    if (!parsed || parsed->positional.size() != 1)
        return lxtool::usageError(self);
    const QString key = parsed->positional.first();

    CLanguageTable table;
    if (parsed->options.contains(QStringLiteral("language"))) {
        table.ScanLanguageFiles();
        const QString name = parsed->options.value(QStringLiteral("language"));
        if (table.LoadLanguage(name).isEmpty()) {
            lxtool::err() << "lxtool: no language named " << name << " could be loaded\n";
            return 1;
        }
    } else {
        SystemSettings settings = theSystemSettings();
        LoadStartupLanguage(table, settings);
    }
    const QList<LanguageTextEntry> entries = table.GetTextList(key);
    if (entries.isEmpty()) {
        lxtool::out() << key << '\n'; // what the program shows for a missing key
        lxtool::err() << "lxtool: " << table.currentFile() << " has no text " << key << '\n';
        return 1;
    }
    bool printedText = false;
    for (const LanguageTextEntry& entry : entries) {
        if (!entry.id.isEmpty()) {
            lxtool::out() << entry.id << '\t' << entry.text << '\n';
        } else if (!printedText) {
            lxtool::out() << entry.text << '\n';
            printedText = true;
        }
    }
    return 0;
}

LXTOOL_COMMAND(writeDefaultSettings, "settings-defaults", "OUT", "OUT",
               "write the settings file of the default settings to OUT")
{
    if (arguments.size() != 1)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("settings-defaults")));
    const FileWriteResult written = SaveSystemSettings(defaultSystemSettings(), arguments.first());
    if (!written) {
        lxtool::err() << "lxtool: " << arguments.first() << " not written: " << written.error
                      << '\n';
        return 1;
    }
    return 0;
}
