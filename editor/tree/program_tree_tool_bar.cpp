#include "editor/tree/program_tree_tool_bar.h"

#include "editor/editor_events.h"
#include "model/settings/language_table.h"
#include "platform/app_folders.h"

#include <QToolButton>

namespace {

constexpr int kToolImageSize = 16;

} // namespace

QString treePicturePath(const QString& name)
{
    return GetAppDirectory() + QStringLiteral("/images/tree/") + name + QStringLiteral(".png");
}

ProgramTreeToolBar::ProgramTreeToolBar(EditorEvents& events,
                                       const std::function<void()>& deleteNode,
                                       const std::function<void()>& toggleCheckProgram,
                                       QWidget* parent)
    : QToolBar(parent)
    , m_events(events)
    , m_tickedPicture(treePicturePath(QStringLiteral("tree-ticked")))
    , m_untickedPicture(treePicturePath(QStringLiteral("tree-unticked")))
{
    setObjectName(QStringLiteral("FileViewToolBar"));
    setIconSize(QSize(kToolImageSize, kToolImageSize));
    setMovable(false);
    setFloatable(false);

    QAction* remove =
        addAction(QIcon(treePicturePath(QStringLiteral("tree-delete"))), QString(), deleteNode);
    remove->setData(kDeleteCommand);
    QAction* find = addAction(QIcon(treePicturePath(QStringLiteral("tree-find"))), QString(),
                              [this] { m_events.frameCommandRequested(kFindControllersCommand); });
    find->setData(kFindControllersCommand);
    // A spacer picture with no command of its own.
    QAction* blank = addAction(QIcon(treePicturePath(QStringLiteral("tree-blank"))), QString());
    blank->setEnabled(false);
    m_checkProgramAction = addAction(QString(), toggleCheckProgram);
    m_checkProgramAction->setData(kCheckProgramCommand);
    if (auto* button = widgetForAction(m_checkProgramAction))
        static_cast<QToolButton*>(button)->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void ProgramTreeToolBar::ShowCheckProgramMode(bool on)
{
    m_checkProgramAction->setIcon(on ? m_tickedPicture : m_untickedPicture);
}

void ProgramTreeToolBar::LayoutTexts()
{
    m_checkProgramAction->setText(languageText(u"CheckProgram"));
    for (QAction* action : actions()) {
        if (action->data().toUInt() == kDeleteCommand) {
            action->setToolTip(languageText(u"delete"));
        } else if (action->data().toUInt() == kFindControllersCommand) {
            action->setToolTip(languageText(u"FindScree"));
            // The search works once the main frame offers it.
            action->setEnabled(m_events.frameCommandEnabled(kFindControllersCommand));
        }
    }
}
