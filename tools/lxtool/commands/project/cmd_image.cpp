// Compiles a project file's screen into the image a controller receives, with the build's item
// plug-ins, as the send routine does.

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/project_screen.h"

#include "platform/atomic_file.h"

LXTOOL_COMMAND(compileImage, "image", "FILE.lx3 [--screen N] [--image-id N] -o OUT", "FILE.lx3 OUT",
               "compile a project file's screen into the image sent to its controller")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("image"));
    QStringList rest = arguments;
    const std::optional<QString> outputPath = lxtool::takeOutputPath(rest);
    const auto parsed = lxtool::parseArguments(rest, lxtool::kScreenChoiceOptions);
    if (!outputPath || !parsed || parsed->positional.size() != 1)
        return lxtool::usageError(self);
    const std::optional<lxtool::ScreenChoice> choice = lxtool::screenChoice(*parsed);
    if (!choice)
        return 2;

    const auto compiled = lxtool::compileProjectScreen(parsed->positional.first(), *choice);
    if (!compiled)
        return 1;
    const ScreenImage& image = compiled->image;
    if (const FileWriteResult written = writeFileAtomically(*outputPath, image.bytes); !written) {
        lxtool::err() << "lxtool: " << *outputPath << " not written: " << written.error << Qt::endl;
        return 1;
    }
    lxtool::out() << image.bytes.size() << " bytes, header " << image.headerLength << ", "
                  << int(uchar(image.bytes.at(59))) << " program(s)\n";
    return 0;
}
