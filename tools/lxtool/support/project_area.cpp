#include "tools/lxtool/support/project_area.h"

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/editor_plugin_host.h"
#include "tools/lxtool/support/project_screen.h"

#include "model/area/region.h"
#include "model/area/region_plugin_host.h"
#include "model/image/unreadable_files.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"

#include <QScopeGuard>

namespace lxtool {

namespace {

// The location's area in an opened document; null, with the reason on stderr, when the screen,
// program or area is missing.
CRegion* findArea(CProjectDocument& doc, const AreaLocation& location)
{
    CScreen* screen = openProjectScreen(doc, location.path, location.screen);
    if (!screen)
        return nullptr;
    CProgram* program = screen->GetProgram(location.program - location.firstNumber);
    if (!program) {
        err() << "lxtool: the screen holds " << screen->GetProgramCount() << " program(s)"
              << Qt::endl;
        return nullptr;
    }
    CRegion* area = program->GetArea(location.area - location.firstNumber);
    if (!area) {
        err() << "lxtool: program " << location.program << " holds " << program->GetAreaCount()
              << " area(s)" << Qt::endl;
        return nullptr;
    }
    return area;
}

} // namespace

int withProjectArea(const AreaLocation& location, const std::function<int(CRegion&)>& work)
{
    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    // Declared before the document, so that the areas go before their plug-ins are unloaded.
    EditorPluginHost plugins;
    SetRegionPluginHost(&plugins);
    const auto forgetPlugins = qScopeGuard([] { SetRegionPluginHost(nullptr); });
    CProjectDocument doc;
    CRegion* area = findArea(doc, location);
    if (!area)
        return 1;
    // Numbered from 1, as the build's notices number areas.
    std::vector<ImageNotice> unreadable;
    appendUnreadableFileNotices(*area, location.program - location.firstNumber + 1,
                                location.area - location.firstNumber + 1, unreadable);
    for (const ImageNotice& notice : unreadable)
        printNotice(notice);
    return work(*area);
}

} // namespace lxtool
