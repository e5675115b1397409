#pragma once

// FrameToolbarHost: what the item toolbar reaches of the main frame (ItemToolbarHost): the send
// routine for sending the selected screen and setting its controller's clock, the USB-disk export
// dialog, for the preview the frame's panes and its program view, and the frame's popup rules for
// the toolbar's menus. The main frame owns it; the toolbar borrows it.

#include "editor/toolbar/item_toolbar_host.h"

class CommandFrame;

class FrameToolbarHost : public ItemToolbarHost
{
public:
    explicit FrameToolbarHost(CommandFrame& frame)
        : m_frame(frame)
    {}

    void RunSendOperation(int operation, bool silent) override;

    bool hasExportDialog() const override { return true; }
    void RunExportDialog() override;

    void EnableFramePanes(bool enable) override;
    CScreenView* programView() const override;
    // In the log pane, after the time, in the colour of the build's notices.
    void LogNotices(const std::vector<ImageNotice>& notices) override;
    // The frame's popup rules (PopupMenus) for the toolbar's menus.
    void OnShowPopupMenu(QMenu& menu) override;

private:
    CommandFrame& m_frame;
};
