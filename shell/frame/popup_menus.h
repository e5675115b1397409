#pragma once

// What the main frame does to a menu as it pops up. A menu is recognised by the first of a few
// command ids it holds (help files, language, help, time items, operations, canvas), then:
//   - the language menu is rebuilt from the language files found (ids 40000 + n);
//   - the help menu keeps its first item and gets the maker's links and contacts (45001,
//     45002, 45003 + i) when the notices are loaded;
//   - the time-item menu hides its fourth item outside the two Chinese languages;
//   - opening the operations menu decides whether timed restart may be offered: only for a
//     screen reached through a relay address or the network (media 2 and 3).
// Items carry pictures: a language item the file "<program folder>/images/<name>.png", other
// items the picture of the frame's menu image table (MenuPicturePath). A missing picture leaves
// the item without one. The item toolbar's menus follow the same rules.

#include "shell/app/maker_notices.h"

#include <QString>

#include <functional>
#include <map>

class CScreen;
class QMenu;
struct LanguageFileEntry;

enum class PopupMenuKind { HelpFiles, Language, Help, TimeItems, Operations, Canvas, Other };

// Command ids the popups are recognised by and the items they add.
namespace popupids {
constexpr unsigned kHelpFile = 46002;
constexpr unsigned kLanguagePlaceholder = 32875;
constexpr unsigned kAbout = 57664;
constexpr unsigned kTimeItem = 32842;
constexpr unsigned kTimedRestart = 32923;
constexpr unsigned kCanvas = 32925;
constexpr unsigned kWebHelp = 45001;
constexpr unsigned kUpdate = 45002;
constexpr unsigned kFirstContact = 45003;
constexpr unsigned kLastContact = 45203;
constexpr unsigned kFirstHelpFile = 46001;
constexpr unsigned kLastHelpFile = 46201;
constexpr unsigned kFirstLanguagePicture = 40000;
constexpr unsigned kLastLanguagePicture = 45000;
} // namespace popupids

// The first rule whose command the menu holds among its own items (not its submenus').
PopupMenuKind RecognisePopupMenu(const QMenu& menu);

// 1 when timed restart may be offered for the screen (relay address or network), else 0; 0 for
// no screen.
int RelayMediumFlag(const CScreen* screen);

class PopupMenus
{
public:
    // Where a popup finds what it shows. `dynamicCommand` runs the generated items' commands.
    struct Sources
    {
        std::function<const MakerNotices&()> notices;
        std::function<QString()> languageName;
        std::function<const CScreen*()> selectedScreen;
        std::function<void(unsigned id)> dynamicCommand;
        const std::map<unsigned, int>* menuImages = nullptr;
        QString pictureFolder; // "<program folder>/images"
    };

    explicit PopupMenus(Sources sources);

    // The frame's hook: runs for every menu as it is about to show.
    void OnShowPopupMenu(QMenu& menu);
    // The last decision of the operations menu.
    int relayMediumFlag() const { return m_relayMediumFlag; }

private:
    void fillLanguageMenu(QMenu& menu);
    void fillHelpMenu(QMenu& menu);
    void addGeneratedItem(QMenu& menu, unsigned id, const QString& text);
    void setPictures(QMenu& menu) const;

    Sources m_sources;
    int m_relayMediumFlag = 0;
};
