#include "editor/toolbar/toolbar_data.h"

#include "controls/editable_tree.h"
#include "controls/user_prompts.h"
#include "editor/preview/preview_frame.h"
#include "editor/tree/program_tree.h"
#include "editor/tree/tree_nodes.h"
#include "model/area/area_search.h"
#include "model/area/region.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "plugin-api/item/item_plugin.h"

#include <QTreeWidgetItem>

#include <functional>

namespace {

// Every program node of the tree, in tree order, with its program.
void forEachProgramNode(const CProgramTree& tree,
                        const std::function<void(QTreeWidgetItem*, CProgram&)>& visit)
{
    const CProjectDocument& document = tree.document();
    for (int i = 0; i < tree.tree()->topLevelItemCount(); ++i) {
        ForEachInSubtree(tree.tree()->topLevelItem(i), [&](QTreeWidgetItem* item) {
            const ItemIndex index = GetIndicesOfItem(item);
            if (index.GetLevel() != 1)
                return;
            if (CProgram* program = document.GetProgram(index.screen, index.program))
                visit(item, *program);
        });
    }
}

// A new record for program `index`, or false with the message that says why there is none.
bool fillFrame(CProgramTree& tree, QWidget* parent, PreviewFrame& frame, const ItemIndex& index,
               CProgram& program, QObject* target)
{
    if (HasOverlappingAreas(program.areas())) {
        // The program's name leads the text, as in every overlap message.
        tree.prompts().TellAfter(parent, tree.GetNodeText(index),
                                 languageKey(u"ContainOverlappingRegions"));
        return false;
    }
    if (!FillPreviewFrame(frame, program, target)) {
        tree.prompts().Tell(parent, languageKey(u"ScreenTooLargeToShow"));
        return false;
    }
    return true;
}

} // namespace

void CommitActiveEditor(const CProjectDocument& document, const ItemIndex& selection)
{
    if (selection.GetLevel() != 2)
        return;
    const CRegion* area = document.GetArea(selection.screen, selection.program, selection.area);
    if (ItemPluginFunctions* table = area ? area->GetPluginTable() : nullptr)
        table->StoreItem();
}

void SyncProgramChecksFromTree(CProgramTree& tree)
{
    const int screen = tree.GetSelectedIndices().screen;
    bool screenTicked = false;
    QTreeWidgetItem* firstOfScreen = nullptr;
    CProgram* firstProgram = nullptr;
    forEachProgramNode(tree, [&](QTreeWidgetItem* item, CProgram& program) {
        const bool ticked = CProgramTree::IsTicked(item);
        program.ProgramCheck = ticked ? 1 : 0;
        if (GetIndicesOfItem(item).screen != screen)
            return;
        screenTicked = screenTicked || ticked;
        if (!firstOfScreen) {
            firstOfScreen = item;
            firstProgram = &program;
        }
    });
    if (!screenTicked && firstOfScreen) {
        tree.SetProgramBox(firstOfScreen, true);
        firstProgram->ProgramCheck = 1;
    }
}

bool CheckExport(CProgramTree& tree, QWidget* parent)
{
    SyncProgramChecksFromTree(tree);
    // Without any screen the tree itself says to open a file.
    const CScreen* screen = tree.GetSelectedScreenChecked();
    if (!screen) {
        if (tree.document().GetScreenCount() != 0)
            tree.prompts().Tell(parent, languageKey(u"SelectScree"));
        return false;
    }
    if (screen->CountSelectedPrograms() == 0) {
        tree.prompts().Tell(parent, languageKey(u"Noarea"));
        return false;
    }
    int program = -1;
    if (screen->FindOverlappingRegions(program)) {
        const QString name = tree.GetNodeText({tree.GetSelectedIndices().screen, program, -1});
        tree.prompts().TellAfter(parent, name, languageKey(u"ContainOverlappingRegions"));
        return false;
    }
    return true;
}

bool FillProgramPreview(CProgramTree& tree, QWidget* parent, PreviewFrame& frame, QObject* target)
{
    const ItemIndex index = tree.GetSelectedProgramIndex();
    CProgram* program = tree.document().GetProgram(index.screen, index.program);
    return program && fillFrame(tree, parent, frame, index, *program, target);
}

bool FillScreenPreview(CProgramTree& tree, QWidget* parent,
                       std::vector<std::shared_ptr<PreviewFrame>>& frames, QObject* target)
{
    const CScreen* screen = tree.GetSelectedScreen();
    if (!screen)
        return false;
    const int screenIndex = tree.GetSelectedIndices().screen;
    frames.clear();
    if (screen->CountSelectedPrograms() == 0) {
        tree.prompts().Tell(parent, languageKey(u"Noarea"));
        return false;
    }
    // Each ticked program gets planes and a picture of its own: together they must fit.
    if (!PreviewFits(*screen, screen->CountSelectedPrograms())) {
        tree.prompts().Tell(parent, languageKey(u"ScreenTooLargeToShow"));
        return false;
    }
    for (int i = 0; i < screen->GetProgramCount(); ++i) {
        CProgram* program = screen->GetProgram(i);
        if (program->ProgramCheck == 0)
            continue;
        auto frame = std::make_shared<PreviewFrame>();
        if (!fillFrame(tree, parent, *frame, {screenIndex, i, -1}, *program, target))
            return false;
        frames.push_back(std::move(frame));
    }
    return !frames.empty();
}
