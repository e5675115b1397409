#pragma once

// ProgramTreeToolBar: the toolbar over the program tree: delete the selected node, find the
// controllers (a command of the main frame, asked for through EditorEvents), a spacer, and the
// check-program toggle with its text beside its picture. The pane owns it and does what its
// buttons ask.

#include <QIcon>
#include <QToolBar>

#include <functional>

class EditorEvents;
class QAction;

// A picture of the tree pane: images/tree/<name>.png in the program's folder.
QString treePicturePath(const QString& name);

class ProgramTreeToolBar : public QToolBar
{
public:
    // The commands of its buttons, kept as each action's data.
    static constexpr unsigned kDeleteCommand = 135;
    static constexpr unsigned kFindControllersCommand = 866;
    static constexpr unsigned kCheckProgramCommand = 32916;

    ProgramTreeToolBar(EditorEvents& events, const std::function<void()>& deleteNode,
                       const std::function<void()>& toggleCheckProgram, QWidget* parent);

    QAction* checkProgramAction() const { return m_checkProgramAction; }
    // The toggle's picture: ticked in check-program mode.
    void ShowCheckProgramMode(bool on);
    // The toggle's text and the tooltips again from the language table.
    void LayoutTexts();

private:
    EditorEvents& m_events;
    QAction* m_checkProgramAction = nullptr;
    QIcon m_tickedPicture;
    QIcon m_untickedPicture;
};
