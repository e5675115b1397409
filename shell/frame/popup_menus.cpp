#include "shell/frame/popup_menus.h"

#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "shell/frame/commands/command_menu.h"
#include "shell/frame/menu_image_table.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>

namespace {

constexpr int kLunarTimeItem = 3;
constexpr int kTimeItemsKept = 3;

bool holds(const QMenu& menu, unsigned id)
{
    const QList<QAction*> actions = menu.actions();
    return std::any_of(actions.begin(), actions.end(),
                       [id](const QAction* action) { return commandId(action) == id; });
}

bool inRange(unsigned id, unsigned first, unsigned last)
{
    return id >= first && id <= last;
}

// The time items name the lunar calendar, which only the Chinese texts offer.
bool keepsLunarItem(const QString& languageName)
{
    return languageName == u"简体中文" || languageName == u"繁體中文";
}

QIcon pictureIfPresent(const QString& path)
{
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

} // namespace

PopupMenuKind RecognisePopupMenu(const QMenu& menu)
{
    using namespace popupids;
    const std::pair<unsigned, PopupMenuKind> rules[] = {
        {kHelpFile, PopupMenuKind::HelpFiles},
        {kLanguagePlaceholder, PopupMenuKind::Language},
        {kAbout, PopupMenuKind::Help},
        {kTimeItem, PopupMenuKind::TimeItems},
        {kTimedRestart, PopupMenuKind::Operations},
        {kCanvas, PopupMenuKind::Canvas},
    };
    for (const auto& [id, kind] : rules) {
        if (holds(menu, id))
            return kind;
    }
    return PopupMenuKind::Other;
}

int RelayMediumFlag(const CScreen* screen)
{
    constexpr int kRelayAddress = 2;
    constexpr int kNetwork = 3;
    return screen && (screen->communicationType == kRelayAddress ||
                      screen->communicationType == kNetwork)
               ? 1
               : 0;
}

PopupMenus::PopupMenus(Sources sources)
    : m_sources(std::move(sources))
{}

void PopupMenus::OnShowPopupMenu(QMenu& menu)
{
    switch (RecognisePopupMenu(menu)) {
    case PopupMenuKind::Language:
        fillLanguageMenu(menu);
        break;
    case PopupMenuKind::Help:
        fillHelpMenu(menu);
        break;
    case PopupMenuKind::TimeItems:
        // Hidden, not deleted: the menu is opened again, perhaps in another language.
        if (menu.actions().size() > kTimeItemsKept)
            menu.actions().at(kLunarTimeItem)->setVisible(keepsLunarItem(m_sources.languageName()));
        break;
    case PopupMenuKind::Operations:
        m_relayMediumFlag = RelayMediumFlag(m_sources.selectedScreen());
        break;
    case PopupMenuKind::HelpFiles:
    case PopupMenuKind::Canvas:
    case PopupMenuKind::Other:
        break;
    }
    setPictures(menu);
}

void PopupMenus::addGeneratedItem(QMenu& menu, unsigned id, const QString& text)
{
    QAction* action = menu.addAction(text);
    action->setData(id);
    QObject::connect(action, &QAction::triggered, &menu,
                     [run = m_sources.dynamicCommand, id] { run(id); });
}

void PopupMenus::fillLanguageMenu(QMenu& menu)
{
    menu.clear();
    for (const LanguageFileEntry& language : theLanguageTable().languages())
        addGeneratedItem(menu, unsigned(language.id), language.name);
    // Hidden, so that the menu is known, and filled from the list again, each time it opens.
    QAction* placeholder = menu.addAction(QString());
    placeholder->setData(popupids::kLanguagePlaceholder);
    placeholder->setVisible(false);
}

void PopupMenus::fillHelpMenu(QMenu& menu)
{
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = 1; i < actions.size(); ++i)
        delete actions[i];
    const MakerNotices& notices = m_sources.notices();
    if (!notices.loaded)
        return;
    if (!notices.webLink.isEmpty()) {
        addGeneratedItem(menu, popupids::kWebHelp,
                         notices.helpLink.isEmpty() ? QStringLiteral("在线帮助")
                                                    : notices.helpLink);
    }
    if (!notices.updateName.isEmpty() && !notices.updatePath.isEmpty())
        addGeneratedItem(menu, popupids::kUpdate, notices.updateName);
    const unsigned contactCount = popupids::kLastContact - popupids::kFirstContact + 1;
    for (unsigned i = 0; i < unsigned(notices.contacts.size()) && i < contactCount; ++i)
        addGeneratedItem(menu, popupids::kFirstContact + i, notices.contacts[qsizetype(i)].name);
}

void PopupMenus::setPictures(QMenu& menu) const
{
    using namespace popupids;
    for (QAction* action : menu.actions()) {
        const unsigned id = commandId(action);
        if (inRange(id, kFirstLanguagePicture, kLastLanguagePicture)) {
            action->setIcon(
                pictureIfPresent(m_sources.pictureFolder + u'/' + action->text() + u".png"));
            continue;
        }
        // The generated help-file and contact items share one picture.
        constexpr int kGeneratedItemPicture = 834;
        int picture = 0;
        if (inRange(id, kFirstContact, kLastContact) || inRange(id, kFirstHelpFile, kLastHelpFile))
            picture = kGeneratedItemPicture;
        else if (m_sources.menuImages && m_sources.menuImages->count(id))
            picture = m_sources.menuImages->at(id);
        if (picture)
            action->setIcon(pictureIfPresent(MenuPicturePath(m_sources.pictureFolder, picture)));
    }
}
