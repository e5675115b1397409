// Screen configuration files: `srcd-read` imports a file into default parameters as the
// read-back page does and prints the fields of the XML form; `srcd-write` writes default
// parameters, with members set by FIELD=VALUE arguments, as the export does.

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/screen_fields.h"

#include "model/project/project_document.h"
#include "model/project/screen_info.h"
#include "params/hardware_files/screen_config_file.h"

LXTOOL_COMMAND(printScreenConfig, "srcd-read", "FILE", "FILE",
               "a screen configuration file imported into default parameters; exit 1 when refused")
{
    if (arguments.size() != 1)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("srcd-read")));
    ScreenInfo params;
    FileReadFault fault = FileReadFault::None;
    const ScreenConfigForm form = LoadScreenConfigFile(arguments[0], params, &fault);
    QTextStream& out = lxtool::out();
    if (form == ScreenConfigForm::None) {
        out << "refused\n";
        return lxtool::fileNotRead(arguments[0], fault);
    }
    out << "form " << (form == ScreenConfigForm::Xml ? "xml" : "binary") << '\n';
    for (const auto& [name, value] : ScreenConfigFields(params))
        out << name << ' ' << value << '\n';
    return 0;
}

LXTOOL_COMMAND(writeScreenConfig, "srcd-write", "OUT [FIELD=VALUE ...]", "OUT",
               "default screen parameters with FIELD=VALUE set, written as a configuration file")
{
    if (arguments.isEmpty())
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("srcd-write")));
    ScreenInfo params;
    if (!setScreenFields(params, arguments.mid(1)))
        return 2;
    if (QString reason; !WriteScreenConfigFile(arguments[0], params, &reason)) {
        lxtool::err() << "lxtool: cannot write " << SaveReport::failureLine(arguments[0], reason)
                      << '\n';
        return 1;
    }
    return 0;
}
