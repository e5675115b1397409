#pragma once

// What the item toolbar prepares before it sends, exports or previews the selected screen, as
// functions a test calls without the toolbar:
// - the selected area's editor writes what it shows into the area (CommitActiveEditor);
// - the program nodes' ticks are copied into the programs' "selected for sending" flags, and a
//   screen none of whose programs is ticked gets its first program ticked
//   (SyncProgramChecksFromTree);
// - the checks of an export, in their fixed order and with their messages (CheckExport);
// - the PreviewFrame records of the selected program or of the ticked programs of the selected
//   screen (FillProgramPreview, FillScreenPreview).
// Messages go through the tree's UserPrompts, over `parent`.

#include "model/project/item_index.h"

#include <memory>
#include <vector>

class CProgramTree;
class CProjectDocument;
class QObject;
class QWidget;
struct PreviewFrame;

// When `selection` is an area, the first loaded plug-in of its kind stores its editor's state
// into the area (entry 3); nothing otherwise, nor without the plug-in.
void CommitActiveEditor(const CProjectDocument& document, const ItemIndex& selection);

// Every program node's tick becomes its program's ProgramCheck. When no program of the selected
// screen is ticked, its first program node (in tree order) and its program are ticked. A screen
// without programs stays as it is.
void SyncProgramChecksFromTree(CProgramTree& tree);

// The checks before an export, in this order, each stopping at its message: the ticks are
// synced; a screen must be selected ("SelectScree"); one of its programs must be selected for
// sending ("Noarea"); no selected program may hold two overlapping areas (the program's node
// text immediately followed by the text of "ContainOverlappingRegions"). True when all passed.
bool CheckExport(CProgramTree& tree, QWidget* parent);

// The preview of the selected program (of the selected area's program): false without one, and
// with "ContainOverlappingRegions" after the program's node text when two of its areas overlap, or
// "ScreenTooLargeToShow" when its screen cannot be drawn. Otherwise `frame` is filled anew.
bool FillProgramPreview(CProgramTree& tree, QWidget* parent, PreviewFrame& frame, QObject* target);

// The preview of the selected screen: `frames` is emptied, then gets one record per program
// selected for sending, in order. False without a screen (silently), with "Noarea" when no
// program is selected, and at the first selected program whose areas overlap, with
// "ContainOverlappingRegions" after its node text, or that cannot be drawn.
bool FillScreenPreview(CProgramTree& tree, QWidget* parent,
                       std::vector<std::shared_ptr<PreviewFrame>>& frames, QObject* target);
