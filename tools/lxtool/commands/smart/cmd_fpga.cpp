// The Smart settings files: `fpga-file` reads one file as the FPGA file list does, `fpga-list`
// loads the list over a program folder and a user data folder and prints it in list order.

#include "tools/lxtool/support/command_registry.h"

#include "model/settings/language_table.h"
#include "params/smart/smart_file_list.h"
#include "platform/small_file.h"

#include <QFileInfo>

namespace {

// Files larger than any settings block are not read.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;

} // namespace

LXTOOL_COMMAND(printFpgaFile, "fpga-file", "FILE", "FILE",
               "a Smart settings file: name, key and payload; exit 1 unless it is valid")
{
    if (arguments.size() != 1)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("fpga-file")));
    const SmallFileRead file = readSmallRegularFile(arguments[0], kLargestFile);
    const std::optional<FpgaFileContent> content = file ? ParseFPGAFile(file.bytes) : std::nullopt;
    lxtool::out() << "valid " << (content ? 1 : 0) << '\n';
    if (!file)
        return lxtool::fileNotRead(arguments[0], file.fault);
    if (!content)
        return 1;
    lxtool::out() << "name " << content->name << "\nkey " << content->key << "\npayload "
                  << content->payload.toHex() << '\n';
    return 0;
}

LXTOOL_COMMAND(printFpgaList, "fpga-list", "APPDIR USERDIR", "APPDIR USERDIR",
               "the Smart settings files of both FPGAFile folders, with English display names")
{
    if (arguments.size() != 2)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("fpga-list")));
    // The names of built-in files come from the language table; English keeps the output the same
    // on every machine.
    CLanguageTable& table = theLanguageTable();
    table.ScanLanguageFiles();
    table.LoadLanguage(QStringLiteral("English"));
    CSmartFileList list(arguments[0], arguments[1]);
    list.Load();
    for (int index = 0; index < list.count(); ++index) {
        const CFPGAFile& file = *list.files()[size_t(index)];
        lxtool::out() << file.location << ' ' << file.key << ' ' << QFileInfo(file.path).fileName()
                      << ' ' << list.GetDisplayName(index) << '\n';
    }
    return 0;
}
