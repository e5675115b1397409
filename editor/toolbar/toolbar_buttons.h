#pragma once

// The item toolbar's buttons as data, and the rules that place and enable them, as functions a
// test calls without the window (item_toolbar.h shows them):
// - the table of buttons in the strip's order with their pictures, labels, menus and commands;
// - which buttons a selection of each tree level enables (ButtonStatesForLevel), and which
//   buttons and menu items stay disabled because their kind of area has no plug-in installed
//   (EntriesWithoutPlugin);
// - the layout chain (LayoutToolbarButtons): each button right of the one before it, the program
//   menu button in the program button's place on a cross-shaped screen, and whether the strip
//   passes the right edge of the desktop, after which the toolbar shows its labels as tooltips.

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <set>
#include <vector>

enum ToolbarControl : int {
    kProgramButton = 1085,
    // Shown instead of the program button on a cross-shaped screen.
    kProgramMenuButton = 1102,
    kTextMenuButton = 1086,
    kHypertextMenuButton = 1089,
    kTimeMenuButton = 1087,
    kTemperatureMenuButton = 1101,
    kColorTextButton = 1095,
    kExcelButton = 1096,
    kSendButton = 1091,
    kAdjustTimeButton = 1092,
    kExportButton = 1090,
    kPreviewButton = 1093,
};

// What a button or a menu item does.
struct ToolbarCommand
{
    enum Kind {
        AddProgram,   // value: 1 a cross-screen program, 0 a plain one
        AddArea,      // value: the area kind
        ChooseSensor, // value: the sensor kind (7 or 12); the wiring tips come first
        Send,
        AdjustTime,
        Export,
        Preview,
        None, // a menu button: its items act
    };
    Kind kind = None;
    int value = 0;
};

// A text of the toolbar: a language key, or a literal text that no language changes.
struct ToolbarText
{
    QString text;
    bool literal = false;

    QString shown() const;
};

struct ToolbarMenuItem
{
    int id = 0;
    ToolbarText label;
    ToolbarCommand command;
};

struct ToolbarButton
{
    int id = 0;
    int picture = 0; // images/toolbar/<picture>.png
    ToolbarText label;
    ToolbarCommand command;
    // Empty for a plain button.
    std::vector<ToolbarMenuItem> menu;
};

// Every button in the strip's order, the program menu button right after the program button.
const std::vector<ToolbarButton>& ToolbarButtons();
// The button of that id; null for another id.
const ToolbarButton* FindToolbarButton(int id);

// The buttons that UpdateButtonState changes for the tree level `level` (-1 nothing selected,
// 0 a screen, 1 a program, 2 an area), each with its new state: for -1 every button but the
// program menu button is disabled; for 0 to 2 they are enabled, except that the send button
// needs a screen with a program ticked for sending. Empty for any other level. The program menu
// button is never among them.
std::vector<std::pair<int, bool>> ButtonStatesForLevel(int level, bool screenHasTickedProgram);

// The area kind a button or menu item adds, a sensor's included; 0 for any other command.
int AreaKindAdded(const ToolbarCommand& command);

// The buttons and menu items (by id) that add a kind of area whose plug-in is not installed, as
// `installed` answers for an area kind: an area added without its plug-in would have no editor
// and would be left out of every send. A menu button is among them when all of its items are.
struct EntriesWithoutPlugin
{
    std::set<int> buttons;
    std::set<int> menuItems;
};
EntriesWithoutPlugin FindEntriesWithoutPlugin(const std::function<bool(int kind)>& installed);

struct ToolbarLayout
{
    // Every laid-out button, in toolbar client coordinates.
    std::map<int, QRect> geometry;
    // Some button's right edge lies beyond the desktop's width.
    bool passesScreenEdge = false;
};

// Lays the buttons of `sizes` out in a toolbar `clientHeight` pixels high whose program button
// starts at `programLeft`: the program button (or, in `crossScreenMode`, the program menu button
// in its place) centred vertically, then each button of the chain right of the one before it,
// without a gap, its top half the difference of the client height and its left neighbour's
// height. Both program buttons get the same position.
ToolbarLayout LayoutToolbarButtons(const std::map<int, QSize>& sizes, int programLeft,
                                   int clientHeight, bool crossScreenMode, int screenWidth);
