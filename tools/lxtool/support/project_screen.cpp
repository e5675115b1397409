#include "tools/lxtool/support/project_screen.h"

#include "model/area/region_plugin_host.h"
#include "model/image/unreadable_files.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "tools/lxtool/support/editor_plugin_host.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <climits>

namespace lxtool {

void printNotice(const ImageNotice& notice)
{
    err() << "lxtool: [" << (QStringList{notice.key} + notice.arguments).join(u' ') << "] "
          << notice.text() << Qt::endl;
}

void printUnreadableFiles(const CScreen& screen)
{
    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    for (int i = 0; i < screen.GetProgramCount(); ++i) {
        for (const ImageNotice& notice : UnreadableFileNotices(*screen.GetProgram(i), i + 1))
            printNotice(notice);
    }
}

CScreen* openProjectScreen(CProjectDocument& doc, const QString& path, int index)
{
    const OpenFileResult opened = doc.OpenProjectFile(QFileInfo(path).absoluteFilePath());
    if (!opened) {
        fileRefused(path, opened.messageKey());
        return nullptr;
    }
    for (const PageFileRefusal& refused : opened.refusedPages)
        fileNotRead(refused.page, refused.fault);
    CScreen* screen = doc.GetScreen(index);
    if (!screen)
        err() << "lxtool: the document holds " << doc.GetScreenCount() << " screen(s)" << Qt::endl;
    return screen;
}

std::optional<ScreenChoice> screenChoice(const ParsedArguments& parsed)
{
    const std::optional<qint64> screen =
        numberOption(parsed, QStringLiteral("screen"), 0, INT_MAX, 0);
    const std::optional<qint64> imageId =
        numberOption(parsed, QStringLiteral("image-id"), 0, 0xFFFF, -1);
    if (!screen || !imageId)
        return std::nullopt;
    return ScreenChoice{int(*screen), int(*imageId)};
}

std::optional<CompiledScreen> compileProjectScreen(const QString& path, const ScreenChoice& choice)
{
    // The notices are printed in the start language, as the program would show them.
    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    EditorPluginHost plugins;
    SetRegionPluginHost(&plugins);
    const auto forgetPlugins = qScopeGuard([] { SetRegionPluginHost(nullptr); });
    CProjectDocument doc;
    CScreen* screen = openProjectScreen(doc, path, choice.screen);
    if (!screen)
        return std::nullopt;

    ScreenImageInputs inputs;
    inputs.swapBlueGreen = theSystemSettings().swapBlueGreen != 0;
    if (choice.imageId >= 0)
        inputs.imageId = [id = quint16(choice.imageId)] { return id; };
    CompiledScreen compiled{screen->BuildSendData(inputs), *screen};

    // The host has reported the plug-ins it could not load; the notices name the areas.
    for (const ImageNotice& notice : compiled.image.notices)
        printNotice(notice);
    if (compiled.image.refusal) {
        printNotice(*compiled.image.refusal);
        return std::nullopt;
    }
    if (compiled.image.overflow) {
        err() << "lxtool: the program data pass the controller's memory (Memory "
              << screen->programMemory << "); the program refuses to send this screen" << Qt::endl;
        return std::nullopt;
    }
    return compiled;
}

} // namespace lxtool
