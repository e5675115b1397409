#pragma once

// FrameToolbarHost: what the item toolbar reaches of the main frame (ItemToolbarHost): the send
// routine for sending the selected screen and setting its controller's clock, and the hooks of
// the USB-disk export dialog and of the preview. The main frame owns it; the toolbar borrows it.

#include "editor/toolbar/item_toolbar_host.h"

class CMainFrame;

class FrameToolbarHost : public ItemToolbarHost
{
public:
    explicit FrameToolbarHost(CMainFrame& frame)
        : m_frame(frame)
    {}

    void RunSendOperation(int operation, bool silent) override;

    // The main frame has no USB-disk export dialog and no preview yet: the toolbar keeps their
    // buttons disabled, and these hooks are where the frame starts them once it has them.
    bool hasExportDialog() const override { return false; }
    void RunExportDialog() override {}
    bool hasPreview() const override { return false; }
    void TogglePreview() override {}

private:
    CMainFrame& m_frame;
};
