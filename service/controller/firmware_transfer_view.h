#pragma once

// FirmwareTransferView: what the main frame's reply handlers tell the open firmware dialog
// while a firmware download runs: log lines, the progress bar's range and position, and the
// end of the transfer. The dialog registers itself with ServiceHost::setFirmwareTransferView
// while its window is open and unregisters when it closes, so that a transfer outliving the
// dialog tells nobody.

#include <QString>

class FirmwareTransferView
{
public:
    virtual ~FirmwareTransferView() = default;

    virtual void AddLogLine(const QString& text) = 0;
    // The bar runs from 1 to `maximum`.
    virtual void SetProgressRange(int maximum) = 0;
    virtual void SetProgressPos(int position) = 0;
    // The transfer stopped, failed or finished: the version can be read again.
    virtual void StopTransfer() = 0;
};
