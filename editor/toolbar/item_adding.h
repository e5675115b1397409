#pragma once

// What the item toolbar's program and area buttons do to the document and the program tree, as
// functions a test calls without the toolbar. Each changes both in one step, so that they stay in
// agreement, and leaves the new node selected with the keyboard focus in the tree, so that the
// property pane shows the new program or area at once. A refusal is a message box (through the
// tree's UserPrompts, over `parent`) and changes nothing.

#include <QString>

class CProgramTree;
class QWidget;

// A screen accepts no further program from the toolbar once it holds this many.
constexpr int kMaxProgramsPerScreen = 200;
// Area kinds above this one are ignored.
constexpr int kMaxAreaKind = 20;

// A program (flagged as the cross-screen program when `crossGlobal` is 1) for the screen of the
// selection. "NumberOfProgramHasReachedItsMaximum" at kMaxProgramsPerScreen programs.
void AddProgramToSelectedScreen(CProgramTree& tree, QWidget* parent, int crossGlobal);

// An area of `kind` placed at the first free place of its program that holds the kind's default
// content, where it overlaps no other area:
// - a program or one of its areas selected: into that program, or the program's limit message
//   ("NumberOfRegionHasReachedItsMaximum", "PannelFill", "CrossNoSupport"), or
//   "NoRoomForNewArea" when no free place of the program holds it;
// - a screen selected: into the first of its programs, in tree order, that accepts it and has
//   room for it, silently passing those that do not; a screen without programs, or whose
//   programs all refuse, gets one plain program more for it (once).
// Nothing for nothing selected or a kind above kMaxAreaKind. The single area of a cross-screen
// program fills the screen inside the program's border.
void AddAreaToSelection(CProgramTree& tree, QWidget* parent, int kind);

// Whether an area node of `screen` in the tree names an area of `kind`.
bool ScreenHasAreaOfKind(const CProgramTree& tree, int screen, int kind);

// The wiring tips shown before a sensor area (kind 7 temperature or 12 temperature-humidity) is
// added: the picture (images/toolbar/<picture>.png) and the language keys of message and title.
struct SensorTips
{
    int picture = 0;
    QString messageKey;
    QString titleKey;
};
SensorTips SensorTipsFor(int kind);

// The sensor area of `kind` (7 or 12) once the user accepted the tips: a screen reads one kind of
// sensor, so a screen that holds an area of the other kind refuses with "TempOrRHExist";
// otherwise AddAreaToSelection.
void AddSensorAreaToSelection(CProgramTree& tree, QWidget* parent, int kind);
