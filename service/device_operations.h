#pragma once

// The numbers of the device operations on the selected screen that the main frame's send
// routine runs (ServiceHost::sendFile): the menus, the toolbars, the screen panel and the
// controller dialogs name them, and the send routine's follow-ups 6, 11 and 12 continue a
// running transfer.

namespace deviceop {

enum Operation : int {
    kSetClock = 1,
    kClearDisplay = 2,
    kSendScreen = 5,
    kSendNext = 6,
    kReadBack = 7,
    kFirmwareVersion = 8,
    kManufacturingDate = 9,
    kFirmware = 10,
    kSendNextFirmware = 11,
    kResend = 12,
    kScreenParameters = 13,
    kTimedRestart = 16,
};

} // namespace deviceop
