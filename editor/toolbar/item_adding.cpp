#include "editor/toolbar/item_adding.h"

#include "controls/editable_tree.h"
#include "controls/user_prompts.h"
#include "editor/tree/program_tree.h"
#include "editor/tree/tree_nodes.h"
#include "model/area/region.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "plugin-api/item/area_kind.h"

#include <QTreeWidgetItem>

namespace {

// The alignment command that lets an area fill the screen inside the program's border.
constexpr int kFillScreen = 4;

void selectNewNode(CProgramTree& tree)
{
    tree.SelectCurrentNode();
    tree.tree()->setFocus();
}

// Where a new area of `kind` goes in the program of `programNode`; nullopt when no free place of
// the program holds it.
std::optional<AreaRect> newAreaPlace(const CProgramTree& tree, QTreeWidgetItem* programNode,
                                     int kind)
{
    const ItemIndex program = GetIndicesOfItem(programNode);
    AreaRect place;
    if (!tree.document().GetNewAreaRect(program.screen, program.program, kind, place))
        return std::nullopt;
    return place;
}

// The program node of `kind`'s new area is known to accept it and to have room for it at
// `place`: its node, its object there, and the selection.
void insertArea(CProgramTree& tree, QTreeWidgetItem* programNode, int kind, const AreaRect& place)
{
    const std::optional<ItemIndex> node = tree.AddAreaNode(programNode, kind);
    if (!node)
        return;
    CProjectDocument& document = tree.document();
    if (CRegion* area = document.AddArea(node->screen, node->program, kind)) {
        area->SetRect(place.x, place.y, place.width, place.height);
        // A cross-screen program's placement keeps the empty rectangle it was given; its one
        // area shows across the whole screen.
        if (area->program()->nProgramFlag == 1 && (place.width <= 0 || place.height <= 0))
            area->ResetGeometry(kFillScreen);
    }
    selectNewNode(tree);
}

void addToSelectedProgram(CProgramTree& tree, QWidget* parent, int kind)
{
    QTreeWidgetItem* programNode = GetAncestorItem(1, tree.tree()->currentItem());
    const ItemIndex program = GetIndicesOfItem(programNode);
    const AreaLimit limit = tree.document().CheckAreaLimit(program.screen, program.program, kind);
    if (limit != kAreaAllowed) {
        tree.prompts().Tell(parent, AreaLimitMessageKey(limit));
        return;
    }
    const std::optional<AreaRect> place = newAreaPlace(tree, programNode, kind);
    if (!place) {
        tree.prompts().Tell(parent, languageKey(u"NoRoomForNewArea"));
        return;
    }
    insertArea(tree, programNode, kind, *place);
}

// The first program node below the selected screen node that takes an area of `kind` and has
// room for it.
QTreeWidgetItem* firstAcceptingProgram(const CProgramTree& tree, int kind)
{
    QTreeWidgetItem* screenNode = GetAncestorItem(0, tree.tree()->currentItem());
    for (int i = 0; screenNode && i < screenNode->childCount(); ++i) {
        QTreeWidgetItem* programNode = screenNode->child(i);
        const ItemIndex program = GetIndicesOfItem(programNode);
        if (tree.document().CheckAreaLimit(program.screen, program.program, kind) == kAreaAllowed &&
            newAreaPlace(tree, programNode, kind))
            return programNode;
    }
    return nullptr;
}

void addToSelectedScreen(CProgramTree& tree, QWidget* parent, int kind)
{
    const CScreen* screen = tree.GetSelectedScreen();
    if (!screen)
        return;
    if (screen->GetProgramCount() == 0)
        AddProgramToSelectedScreen(tree, parent, 0);
    // A program added here becomes the selection and then takes the area as a selected program
    // does, with its messages.
    for (int pass = 0; pass < 2; ++pass) {
        if (tree.GetSelectedIndices().GetLevel() >= 1) {
            addToSelectedProgram(tree, parent, kind);
            return;
        }
        if (QTreeWidgetItem* programNode = firstAcceptingProgram(tree, kind)) {
            insertArea(tree, programNode, kind, *newAreaPlace(tree, programNode, kind));
            return;
        }
        if (pass == 0)
            AddProgramToSelectedScreen(tree, parent, 0);
    }
}

} // namespace

void AddProgramToSelectedScreen(CProgramTree& tree, QWidget* parent, int crossGlobal)
{
    const CScreen* screen = tree.GetSelectedScreen();
    if (!screen)
        return;
    if (screen->GetProgramCount() >= kMaxProgramsPerScreen) {
        tree.prompts().Tell(parent, languageKey(u"NumberOfProgramHasReachedItsMaximum"));
        return;
    }
    const std::optional<ItemIndex> node = tree.AddProgramNode(crossGlobal == 1);
    if (!node)
        return;
    if (CProgram* program = tree.document().AddProgram(node->screen))
        program->nProgramFlag = crossGlobal;
    selectNewNode(tree);
}

void AddAreaToSelection(CProgramTree& tree, QWidget* parent, int kind)
{
    if (kind > kMaxAreaKind)
        return;
    switch (tree.GetSelectedIndices().GetLevel()) {
    case 0:
        addToSelectedScreen(tree, parent, kind);
        break;
    case 1:
    case 2:
        addToSelectedProgram(tree, parent, kind);
        break;
    default:
        break;
    }
}

bool ScreenHasAreaOfKind(const CProgramTree& tree, int screen, int kind)
{
    const CProjectDocument& document = tree.document();
    bool found = false;
    for (int i = 0; i < tree.tree()->topLevelItemCount() && !found; ++i) {
        ForEachInSubtree(tree.tree()->topLevelItem(i), [&](QTreeWidgetItem* item) {
            const ItemIndex index = GetIndicesOfItem(item);
            if (index.screen != screen || index.GetLevel() != 2)
                return;
            const CRegion* area = document.GetArea(index.screen, index.program, index.area);
            found = found || (area && area->kind() == kind);
        });
    }
    return found;
}

SensorTips SensorTipsFor(int kind)
{
    if (kind == kTempHumidityArea)
        return {882, languageKey(u"Temppoint2"), languageKey(u"TempHumidity")};
    return {883, languageKey(u"Temppoint1"), languageKey(u"Temp")};
}

void AddSensorAreaToSelection(CProgramTree& tree, QWidget* parent, int kind)
{
    const int otherKind = kind == kTemperatureArea ? kTempHumidityArea : kTemperatureArea;
    if (ScreenHasAreaOfKind(tree, tree.GetSelectedIndices().screen, otherKind)) {
        tree.prompts().Tell(parent, languageKey(u"TempOrRHExist"));
        return;
    }
    AddAreaToSelection(tree, parent, kind);
}
