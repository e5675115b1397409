// Compiles a project file's screen into the image a controller receives, with the build's item
// plug-ins, as the send routine does.

#include "command_registry.h"
#include "project_screen.h"

#include "model/area/region_plugin_host.h"
#include "model/project/korbit_doc.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/atomic_file.h"
#include "plugin-api/host/plugin_registry.h"

#include <QScopeGuard>

#include <climits>
#include <optional>

namespace {

void printNotice(const ImageNotice& notice)
{
    lxtool::err() << "lxtool: [" << (QStringList{notice.key} + notice.arguments).join(u' ') << "] "
                  << notice.text() << Qt::endl;
}

} // namespace

LXTOOL_COMMAND(compileImage, "image", "FILE.lx3 [--screen N] [--image-id N] -o OUT", "FILE.lx3 OUT",
               "compile a project file's screen into the image sent to its controller")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("image"));
    QStringList rest = arguments;
    const std::optional<QString> outputPath = lxtool::takeOutputPath(rest);
    const auto parsed =
        lxtool::parseArguments(rest, {QStringLiteral("screen"), QStringLiteral("image-id")});
    if (!outputPath || !parsed || parsed->positional.size() != 1)
        return lxtool::usageError(self);
    const std::optional<int> screenIndex =
        lxtool::numberOption(*parsed, QStringLiteral("screen"), 0, INT_MAX, 0);
    const std::optional<int> imageId =
        lxtool::numberOption(*parsed, QStringLiteral("image-id"), 0, 0xFFFF, -1);
    if (!screenIndex || !imageId)
        return 2;

    // The plug-ins are loaded before the project, so that the areas read the blobs that only a
    // loaded plug-in can hold. The notices are printed in the start language, as the program
    // would show them.
    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    PluginRegistry plugins;
    SetRegionPluginHost(&plugins);
    const auto forgetPlugins = qScopeGuard([] { SetRegionPluginHost(nullptr); });
    CKorbitDoc doc;
    CScreen* screen = lxtool::openProjectScreen(doc, parsed->positional.first(), *screenIndex);
    if (!screen)
        return 1;

    ScreenImageInputs inputs;
    inputs.swapBlueGreen = theSystemSettings().bSwapBG != 0;
    if (*imageId >= 0)
        inputs.imageId = [id = quint16(*imageId)] { return id; };
    const ScreenImage image = screen->BuildSendData(inputs);

    // The host has reported the plug-ins it could not load; the notices name the areas.
    for (const ImageNotice& notice : image.notices)
        printNotice(notice);
    if (image.refusal) {
        printNotice(*image.refusal);
        return 1;
    }
    if (image.overflow) {
        lxtool::err() << "lxtool: the program data pass the controller's memory (Memory "
                      << screen->Memory << "); the program refuses to send this screen" << Qt::endl;
        return 1;
    }
    if (const FileWriteResult written = writeFileAtomically(*outputPath, image.bytes); !written) {
        lxtool::err() << "lxtool: " << *outputPath << " not written: " << written.error << Qt::endl;
        return 1;
    }
    lxtool::out() << image.bytes.size() << " bytes, header " << image.headerLength << ", "
                  << int(uchar(image.bytes.at(59))) << " program(s)\n";
    return 0;
}
