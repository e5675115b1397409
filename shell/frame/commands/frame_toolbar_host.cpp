#include "shell/frame/commands/frame_toolbar_host.h"

#include "service/reply_texts.h"
#include "shell/frame/commands/command_frame.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/send_routine.h"
#include "shell/frame/controller_traffic/usb_export.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/popup_menus.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>

void FrameToolbarHost::RunSendOperation(int operation, bool silent)
{
    // The routine makes every check of its own and answers to the main frame.
    m_frame.activity().sendRoutine().SendFile(operation, {}, nullptr, silent);
}

void FrameToolbarHost::EnableFramePanes(bool enable)
{
    m_frame.frameWindow().menuBar()->setEnabled(enable);
    for (int pane : {CommandFrame::kProgramTreePaneId, CommandFrame::kLogPaneId,
                     CommandFrame::kPropertyPaneId})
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

void FrameToolbarHost::LogNotices(const std::vector<ImageNotice>& notices)
{
    for (const ImageNotice& notice : notices)
        m_frame.logPane()->AddLogLine(operationTimePrefix() + notice.text(),
                                      ImageNotice::kLogColour);
}

void FrameToolbarHost::OnShowPopupMenu(QMenu& menu)
{
    m_frame.popups().OnShowPopupMenu(menu);
}
