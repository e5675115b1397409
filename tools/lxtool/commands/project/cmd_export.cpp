// Exports a project file's screen into a folder as the USB-disk export writes it to a drive's
// root: the image as "default.lxs", the clock-setting file "time.lxs" with this computer's time
// (or an old one deleted), and for a Smart model "smart.ss" from a parameter file the user chose.
// For checks from outside, without a drive.

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/project_screen.h"

#include "model/project/controller_models.h"
#include "model/settings/language_table.h"
#include "params/smart/smart_settings.h"
#include "service/sending/usb_disk_export.h"

#include <QFileInfo>

namespace {

// Takes the flag `name` out of `arguments`; true when it was there.
bool takeFlag(QStringList& arguments, const QString& name)
{
    return arguments.removeAll(name) > 0;
}

// "smart.ss" as the dialog makes it: from the chosen file, else from the Smart settings.
std::optional<QByteArray> smartFile(const lxtool::CompiledScreen& compiled, const QString& chosen)
{
    if (!GetCardTypeEntry(compiled.screen.cardType).smart) {
        if (!chosen.isEmpty())
            lxtool::err() << "lxtool: the screen's model takes no Smart settings; " << chosen
                          << " is not exported" << Qt::endl;
        return std::nullopt;
    }
    const CSmartSettings& settings = theSmartSettings();
    const std::optional<QByteArray> file =
        SmartExportFile({chosen, settings.parameterFile, settings.patch()});
    if (!file && !chosen.isEmpty())
        lxtool::err() << "lxtool: " << chosen << " is no Smart parameter file; no "
                      << kSmartFileName << " is written" << Qt::endl;
    return file;
}

} // namespace

LXTOOL_COMMAND(exportToFolder, "export",
               "FILE.lx3 --to DIR [--time] [--no-time] [--smart FILE] [--screen N] [--image-id N]",
               "FILE.lx3 DIR FILE",
               "write a project file's screen into a folder as the export to a USB disk does")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("export"));
    QStringList rest = arguments;
    const bool time = takeFlag(rest, QStringLiteral("--time"));
    const bool noTime = takeFlag(rest, QStringLiteral("--no-time"));
    const auto parsed = lxtool::parseArguments(
        rest,
        lxtool::kScreenChoiceOptions + QStringList{QStringLiteral("to"), QStringLiteral("smart")});
    if (!parsed || parsed->positional.size() != 1 ||
        !parsed->options.contains(QStringLiteral("to")) || (time && noTime))
        return lxtool::usageError(self);
    const std::optional<lxtool::ScreenChoice> choice = lxtool::screenChoice(*parsed);
    if (!choice)
        return 2;
    const QString folder = parsed->options.value(QStringLiteral("to"));
    if (!QFileInfo(folder).isDir()) {
        lxtool::err() << "lxtool: " << folder << " is no folder" << Qt::endl;
        return 1;
    }

    const auto compiled = lxtool::compileProjectScreen(parsed->positional.first(), *choice);
    if (!compiled)
        return 1;
    UsbDiskExport files;
    files.image = compiled->image.bytes;
    files.memory = compiled->screen.programMemory;
    // As in the dialog, the clock file is written unless it is turned off.
    if (!noTime)
        files.clock = ClockFileBytes(QDateTime::currentDateTime());
    files.smart = smartFile(*compiled, parsed->options.value(QStringLiteral("smart")));
    const UsbDiskExportResult result = WriteUdiskExport(folder, files);
    if (!result.ok()) {
        lxtool::err() << "lxtool: [" << result.failureKey << "] " << languageText(result.failureKey)
                      << (result.detail.isEmpty() ? QString() : u' ' + result.detail) << Qt::endl;
        return 1;
    }
    lxtool::out() << kScreenImageFileName << ' ' << files.image.size() << " bytes, "
                  << kClockFileName << ' ' << (files.clock.isEmpty() ? "deleted" : "written")
                  << ", " << kSmartFileName << ' ' << (files.smart ? "written" : "none") << '\n';
    return 0;
}
