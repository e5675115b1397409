#include "shell/frame/frame_toolbar_host.h"

#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/send_routine.h"
#include "shell/frame/controller_traffic/usb_export.h"
#include "shell/frame/main_frame.h"

#include <QDockWidget>
#include <QMenuBar>

void FrameToolbarHost::RunSendOperation(int operation, bool silent)
{
    // The routine makes every check of its own and answers to the main frame.
    m_frame.activity().sendRoutine().SendFile(operation, {}, nullptr, silent);
}

void FrameToolbarHost::EnableFramePanes(bool enable)
{
    m_frame.menuBar()->setEnabled(enable);
    for (int pane :
         {CMainFrame::kProgramTreePaneId, CMainFrame::kLogPaneId, CMainFrame::kPropertyPaneId})
        m_frame.pane(pane)->setEnabled(enable);
}

CScreenView* FrameToolbarHost::programView() const
{
    return m_frame.programView();
}

void FrameToolbarHost::RunExportDialog()
{
    RunExportToUDisk(m_frame);
}

void FrameToolbarHost::OnShowPopupMenu(QMenu& menu)
{
    m_frame.commands().popups().OnShowPopupMenu(menu);
}
