#include "shell/frame/commands/menus/view_commands.h"

#include "editor/canvas/canvas_toolbar.h"
#include "editor/canvas/screen_view.h"
#include "model/settings/language_table.h"
#include "shell/frame/commands/command_frame.h"
#include "shell/frame/log_pane/log_pane.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

ViewCommands::ViewCommands(QMenu& menu, CommandFrame& frame)
    : CommandMenu(menu, frame)
    , m_looks(new QActionGroup(&menu))
{
    addCommand(
        32835, [] { return languageText(u"mZoom"); },
        [&frame] { frame.programView()->canvasToolBar()->Zoom(true); });
    addCommand(
        32863, [] { return languageText(u"mNarrow"); },
        [&frame] { frame.programView()->canvasToolBar()->Zoom(false); });
    addCommand(
        32885, [] { return languageText(u"AlignCenter"); },
        [&frame] { frame.programView()->CenterCanvas(); });
    addCommand(
        32879, [] { return languageText(u"mOutWindow"); },
        [&frame] {
            frame.logPane()->show();
            frame.logPane()->raise();
        });
    menu.addSeparator();

    QMenu* looks = addSubmenu(menu, [] { return languageText(u"mAPPFace"); });
    addLook(*looks, 205, [] { return languageText(u"LookClassic"); });
    addLook(*looks, 206, [] { return languageText(u"LookFlat"); });
    addLook(*looks, 207, [] { return languageText(u"LookNative"); });
    addLook(*looks, 208, [] { return languageText(u"LookSoftBlue"); });
    addLook(*looks, 209, [] { return languageText(u"LookStudio"); });
    addLook(*looks, 210, [] { return languageText(u"LookStudioLight"); });
    QMenu* tinted = addSubmenu(*looks, [] { return languageText(u"LookTinted"); });
    addLook(*tinted, 215, [] { return languageText(u"mBludStyle"); });
    addLook(*tinted, 216, [] { return languageText(u"mBlackStyle"); });
    addLook(*tinted, 217, [] { return languageText(u"mSilverStyle"); });
    addLook(*tinted, 218, [] { return languageText(u"mWatergreenStyle"); });
    // The submenus' marks follow the look chosen elsewhere too.
    connect(looks, &QMenu::aboutToShow, this, &ViewCommands::OnUpdateCommandUi);
    connect(tinted, &QMenu::aboutToShow, this, &ViewCommands::OnUpdateCommandUi);
}

void ViewCommands::addLook(QMenu& menu, unsigned look, Label label)
{
    QAction* action = addCommand(menu, look, std::move(label),
                                 [this, look] { frame().SetApplicationLook(look); });
    action->setCheckable(true);
    m_looks->addAction(action);
}

void ViewCommands::OnUpdateCommandUi()
{
    for (QAction* action : m_looks->actions())
        action->setChecked(commandId(action) == frame().applicationLook());
}
