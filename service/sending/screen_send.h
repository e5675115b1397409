#pragma once

// What sending a screen builds before its first frame leaves, for the program's send routine and
// for lxtool alike: the compiled image, its data-transfer frames in the screen's dialect, and
// whether the controller's memory takes them; and what a controller's reply to one of those
// frames means for the transfer.

#include "model/image/screen_image.h"
#include "protocol/transfer_series.h"

#include <optional>
#include <vector>

class CScreen;
struct TransferTakersNotice;

struct ScreenSendJob
{
    // The frames in sending order; empty when nothing can be sent.
    TransferSeries series;
    // The image's header length: 200, or 1000 when more than 35 programs are sent.
    int headerLength = 0;
    // Areas and borders the image left out, one log line each.
    std::vector<ImageNotice> notices;
    // Why the screen is not sent; the frames are kept when only their total was too large, so
    // that their size can still be logged.
    std::optional<ImageNotice> refusal;
};

// Compiles `screen` and cuts the image into the frames of `dialect`. Refused with the build's
// own notice (more programs or areas than an image holds), or with "OutOfMemory" when the program
// data pass the controller's memory or the frames together pass it (2 MB, 8 MB for a screen whose
// Memory is set).
ScreenSendJob PrepareScreenSend(CScreen& screen, const ScreenImageInputs& inputs, int dialect);

// Whether the programs of `screen` ticked for sending have neither an area nor a border: its image
// would clear what the sign shows.
bool ShowsNothing(const CScreen& screen);

// The log line of a send: the time prefix, the screen's name, then ":<FileSize text>:<N>KB" with
// N the kilobytes of all frames (at least 1).
QString FileSizeLogText(const QString& screenName, qint64 totalBytes);

// What a reply to a frame of a screen's transfer means: go on with the next frame, the controller
// has the whole image, or the transfer stopped (a refusal or the time-out). Other replies belong
// to no transfer.
enum class TransferStep { Next, Complete, Stopped, Other };
TransferStep ClassifyTransferReply(int dialect, int kind, int result);

// The log lines that name the controllers that took a screen's image sent to several at once
// (`notice`), one each, without the time prefix. `otherModel` marks a controller of another
// model than the screen's (`screenCardType`): the user must hear that it shows this image too.
// Nothing for a notice that does not end a screen's image transfer.
struct ImageTakerLine
{
    QString text;
    bool otherModel = false;
};
std::vector<ImageTakerLine> ImageTakerLines(const TransferTakersNotice& notice, int screenCardType);
