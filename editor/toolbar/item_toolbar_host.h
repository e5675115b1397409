#pragma once

// ItemToolbarHost: what the item toolbar needs of the main window around it: the send routine
// for sending and setting the controller's clock, the USB-disk export dialog and the preview.
// The shell implements it over the main frame; a test implements it with a few counters. The
// toolbar never reaches the main frame directly.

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

    // Whether the main window can preview, and starts or stops the preview.
    virtual bool hasPreview() const = 0;
    virtual void TogglePreview() = 0;
};
