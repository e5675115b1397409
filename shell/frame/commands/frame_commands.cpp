#include "shell/frame/commands/frame_commands.h"

#include "model/project/project_document.h"
#include "platform/app_folders.h"
#include "shell/app/application.h"
#include "shell/frame/commands/command_frame.h"
#include "shell/frame/commands/menus/file_commands.h"
#include "shell/frame/commands/menus/help_commands.h"
#include "shell/frame/commands/menus/language_commands.h"
#include "shell/frame/commands/menus/operate_commands.h"
#include "shell/frame/commands/menus/settings_commands.h"
#include "shell/frame/commands/menus/tools_commands.h"
#include "shell/frame/commands/menus/view_commands.h"
#include "shell/frame/commands/windows/params_windows.h"
#include "shell/frame/commands/windows/service_windows.h"

#include <QMenu>

namespace {

PopupMenus::Sources popupSources(CommandFrame& frame, FrameCommands& commands)
{
    PopupMenus::Sources sources;
    sources.notices = [&frame]() -> const MakerNotices& { return frame.notices(); };
    sources.languageName = [&frame] { return frame.languageName(); };
    sources.selectedScreen = [&frame]() -> const CScreen* { return frame.selectedScreen(); };
    sources.dynamicCommand = [&commands](unsigned id) { commands.OnDynamicMenuCommand(id); };
    sources.menuImages = &frame.menuImageTable();
    sources.pictureFolder = GetAppDirectory() + QStringLiteral("/images");
    return sources;
}

} // namespace

FrameCommands::FrameCommands(CommandFrame& frame, const QList<QMenu*>& menus)
    : m_popups(popupSources(frame, *this))
    , m_service(std::make_unique<ServiceWindows>(frame))
    , m_params(std::make_unique<ParamsWindows>(frame))
{
    // The popup rules run before each menu's labels and rules.
    for (QMenu* menu : menus)
        QObject::connect(menu, &QMenu::aboutToShow, menu,
                         [this, menu] { m_popups.OnShowPopupMenu(*menu); });
    auto settings = std::make_unique<SettingsCommands>(*menus[1], frame);
    auto language = std::make_unique<LanguageCommands>(*menus[5], frame);
    auto help = std::make_unique<HelpCommands>(*menus[6], frame);
    m_settings = settings.get();
    m_settings->SetScreenWizard(
        [this](QWidget* parent, int screen) { return m_params->RunWizard(parent, screen, 0); });
    m_language = language.get();
    m_help = help.get();
    m_menus.push_back(std::make_unique<FileCommands>(*menus[0], frame));
    m_menus.push_back(std::move(settings));
    m_menus.push_back(std::make_unique<OperateCommands>(*menus[2], frame, m_popups));
    m_menus.push_back(std::make_unique<ToolsCommands>(*menus[3], frame));
    m_menus.push_back(std::make_unique<ViewCommands>(*menus[4], frame));
    m_menus.push_back(std::move(language));
    m_menus.push_back(std::move(help));
}

// Destroyed before the menu bar deletes the menus.
FrameCommands::~FrameCommands() = default;

void FrameCommands::UpdateLanguageTexts()
{
    for (const auto& menu : m_menus)
        menu->UpdateCommandUi();
}

void FrameCommands::OnDynamicMenuCommand(unsigned id)
{
    if (!m_help->OnHelpCommand(id))
        m_language->OnLanguageCommand(id);
}

bool FrameCommands::enabledNow(unsigned id) const
{
    for (const auto& menu : m_menus) {
        if (menu->action(id))
            return menu->enabledNow(id);
    }
    return false;
}

QAction* FrameCommands::action(unsigned id) const
{
    for (const auto& menu : m_menus) {
        if (QAction* found = menu->action(id))
            return found;
    }
    return nullptr;
}
