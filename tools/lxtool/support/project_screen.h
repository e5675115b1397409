#pragma once

// The screen of a project file, as the commands that compile, send or export one open it.

#include "tools/lxtool/support/command_registry.h"

#include "model/image/screen_image.h"
#include "model/project/screen_info.h"

#include <QString>

#include <optional>

class CProjectDocument;
class CScreen;

namespace lxtool {

// Opens the project file `path` into `doc` and gives its screen `index`; null, with the reason on
// stderr, when the file cannot be opened as a project or holds no such screen. The screen belongs
// to `doc`.
CScreen* openProjectScreen(CProjectDocument& doc, const QString& path, int index);

// Prints a notice of a screen's build on stderr: "lxtool: [KEY ARGUMENTS...] text".
void printNotice(const ImageNotice& notice);

// Prints a notice ("AreaFileNotRead", in the start language) for each file an area of `screen`
// names that is there but cannot be read, as compiling the screen would.
void printUnreadableFiles(const CScreen& screen);

// The options "--screen N" (the screen of the file, 0 when not given) and "--image-id N" (the
// image id, a fresh one when not given: -1) of the commands that compile a screen.
struct ScreenChoice
{
    int screen = 0;
    int imageId = -1;
};
inline const QStringList kScreenChoiceOptions = {QStringLiteral("screen"),
                                                 QStringLiteral("image-id")};
// nullopt, with a message, for a value out of range.
std::optional<ScreenChoice> screenChoice(const ParsedArguments& parsed);

// A screen compiled into the image its controller receives.
struct CompiledScreen
{
    ScreenImage image;
    ScreenInfo screen; // the screen's parameters
};

// Compiles screen `choice.screen` of the project file `path` as the program does, with the
// build's item plug-ins, loaded before the project so that its areas read the blobs only a loaded
// plug-in can hold, and the start language's texts. The build's notices are printed. nullopt,
// with the reason on stderr, when the file or screen cannot be opened, the build refused the
// screen, or its program data pass the controller's memory.
std::optional<CompiledScreen> compileProjectScreen(const QString& path, const ScreenChoice& choice);

} // namespace lxtool
