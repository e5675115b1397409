#pragma once

// What the program editor's tests share: prompts that answer from a script and record which
// texts were shown, a project folder of the test's own, and the pane over a document with the
// English or Chinese texts of the source tree.

#include "controls/editable_tree.h"
#include "controls/user_prompts.h"
#include "editor/editor_events.h"
#include "editor/tree/program_tree.h"
#include "model/project/project_document.h"
#include "tests/support/test_support.h"

#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace testsupport {

// Loads a language file of the source tree ("English", "Chinese") into the program's table.
void loadLanguage(const QString& name);

class RecordingPrompts : public UserPrompts
{
public:
    void Tell(QWidget*, const QString& key, const QString& detail) override;
    void TellAfter(QWidget*, const QString& lead, const QString& key) override;
    bool AskYesNo(QWidget*, const QString& key, const QString&) override;
    PromptAnswer AskYesNoCancel(QWidget*, const QString& key) override;
    QString ChooseFileToOpen(QWidget*, const QString& start, const QString&) override;
    QString ChooseFileToSave(QWidget*, const QString& proposed, const QString&) override;

    QStringList told;  // the keys of Tell and TellAfter, in order
    QStringList details; // the details of Tell, in order
    QStringList leads; // the leads of TellAfter, in order
    QStringList asked; // the keys of AskYesNo and AskYesNoCancel
    bool answer = true;
    PromptAnswer threeWayAnswer = PromptAnswer::Cancel;
    QString fileAnswer;  // what the next file dialog returns ("" = cancelled)
    QString dialogStart; // where the last file dialog started
};

// A project folder of its own (XDG_DATA_HOME), the document, the events and the pane.
class TreeFixture
{
public:
    TreeFixture();

    // A screen node and its screen, programs (with nodes) and areas of the given kinds in
    // program 0; returns the screen index.
    int addScreen(bool cross = false, int programs = 1, const std::vector<int>& areaKinds = {});
    QTreeWidgetItem* node(const ItemIndex& index) const { return view.FindTreeItem(index); }
    void select(const ItemIndex& index) { view.SelectItem(index); }
    // Every node's index names an object of its level, and every object has one node.
    void expectTreeMatchesDocument() const;

    QTemporaryDir dataHome;
    ScopedEnvironment environment;
    CProjectDocument document;
    EditorEvents events;
    RecordingPrompts prompts;
    CProgramTree view;
};

} // namespace testsupport
