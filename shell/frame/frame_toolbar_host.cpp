#include "shell/frame/frame_toolbar_host.h"

#include "shell/frame/main_frame.h"
#include "shell/frame/send_routine.h"

void FrameToolbarHost::RunSendOperation(int operation, bool silent)
{
    // The one place where the toolbar's operations reach the send routine. The routine runs an
    // operation by its number and answers to the main frame; it takes no parameter, reply window
    // or silent flag of the caller's yet, so `silent` has no effect here.
    Q_UNUSED(silent);
    m_frame.sendRoutine().SendFile(operation);
}
