#pragma once

// ItemToolbarHost: what the item toolbar needs of the main window around it: the send routine
// for sending and setting the controller's clock, the USB-disk export dialog, for the preview
// the main window's panes, its program view and its log, and the rules of its menus, which the
// toolbar's menus follow too. The shell implements it over the main frame; a test implements it
// with a few counters. The toolbar never reaches the main frame directly.

#include "model/image/image_notice.h"

#include <vector>

class CScreenView;
class QMenu;

class ItemToolbarHost
{
public:
    virtual ~ItemToolbarHost() = default;

    // Operation numbers of the send routine that the toolbar starts.
    static constexpr int kSetClockOperation = 1;
    static constexpr int kSendProjectOperation = 5;

    // Runs the send routine's `operation` for the selected screen, without a parameter or a
    // reply window of its own; a `silent` operation reports no success of its own. The routine
    // makes its own checks and tells the user.
    virtual void RunSendOperation(int operation, bool silent) = 0;

    // Whether the main window has an export dialog, and runs it modally (with the please-wait
    // window while it prepares) once the toolbar's checks have passed.
    virtual bool hasExportDialog() const = 0;
    virtual void RunExportDialog() = 0;

    // Enables or disables the main window's menu bar, program tree, log pane and property pane
    // together: while a preview runs the user can change nothing that it plays.
    virtual void EnableFramePanes(bool enable) = 0;
    // The program view, whose canvas and canvas toolbar a running preview sets aside and whose
    // canvas shows the frames while no preview window is open. Without one (null) the preview
    // button stays disabled.
    virtual CScreenView* programView() const = 0;
    // Notices of what the preview found (files the areas name that cannot be read), one log line
    // each.
    virtual void LogNotices(const std::vector<ImageNotice>& /*notices*/) {}
    // A menu of the toolbar is about to show: the main window's menu rules apply to it as to its
    // own menus (which items a language offers, the items' pictures).
    virtual void OnShowPopupMenu(QMenu& /*menu*/) {}
};
