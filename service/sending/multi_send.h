#pragma once

// The logic of the multi-screen send window (multi_send_dialog.h), which a test drives without the
// window: which screens it lists in each mode, the packets it sends, and the rows in flight with
// what each controller reply means for its row.
//
// Every frame goes out in the relay dialect, addressed by the row's relay address, with the row
// number as the packet's tag; the library answers WM_MULTI_SEND_REPLY to the window. A row's
// first frame is handed over with the rest of its frames as a chained transfer: the library sends
// each next frame itself as soon as the controller accepted the one before, and the window is only
// told of each step.

#include "comm/requests/transfer_chain.h"
#include "protocol/packet_type.h"
#include "protocol/transfer_series.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CProjectDocument;
struct CNetworkDevice;
struct ScreenInfo;

enum class MultiSendMode { DirectConnect = 0, Broadcast = 1 };

// One screen the broadcast mode may take its image from, with its index in the document.
struct MultiSendSource
{
    int screen = -1;
    QString name;
};

// One row of the window's list: the screen whose controller it reaches (its index is the row's
// item data) and the name it shows (the source screen's in the broadcast mode).
struct MultiSendEntry
{
    int screen = -1;
    QString name;
    QByteArray address;
};

using ScreenNameOf = std::function<QString(int screen)>;

// The screens that may be a broadcast's source: all but those reached over Ethernet directly.
std::vector<MultiSendSource> multiSendSources(const CProjectDocument& document,
                                              const ScreenNameOf& nameOf);

// The rows of `mode`: in the direct mode the screens reached through a relay, in the broadcast
// mode also those on Ethernet; each needs a relay address and a program ticked for sending. The
// broadcast mode lists nothing without a source.
std::vector<MultiSendEntry> multiSendEntries(const CProjectDocument& document, MultiSendMode mode,
                                             const std::optional<MultiSendSource>& source,
                                             const ScreenNameOf& nameOf);

// Why the controller at `address` must not take the image of `imageScreen` (for the row's
// status): a found controller there that does not fit the screen (controller_fit.h). Empty when it
// may take it, also when the program knows no controller there.
QString multiSendRefusal(const ScreenInfo& imageScreen, const QByteArray& address,
                         std::span<const CNetworkDevice> foundCards);

// A frame of row `row` for the controller at `address`, answered to `window`.
PacketType multiSendPacket(const QByteArray& frame, WindowHandle window, const QByteArray& address,
                           int row);

// WM_MULTI_SEND_REPLY's second parameter: the row above the low byte, the result in it.
struct MultiSendReply
{
    int row = -1;
    int result = 0;
};
MultiSendReply decodeMultiSendReply(LPARAM lParam);

// A row whose first frame has gone with the rest of its frames, which the library sends.
struct MultiSendRow
{
    int row = -1;
    // The frames after the first, handed to the library with it.
    std::shared_ptr<TransferChain> rest;
    // Frames of `rest` the library has not sent yet: each accepted frame sends one.
    qsizetype unsent = 0;
    QByteArray address;
};

// Row `row` of `frames` (a whole series) for the controller at `address`: the first frame is the
// caller's to hand over, together with the row's `rest`.
MultiSendRow multiSendRow(int row, const FrameQueue& frames, const QByteArray& address);

// What a reply does to its row, for the window to show and act on.
struct MultiSendStep
{
    enum Kind {
        Ignored,   // no such row running (late, or never started)
        Continue,  // accepted: the library has sent the row's next frame
        Waiting,   // answered, nothing left to send until the closing reply
        Completed, // the closing frame was answered (also when the controller refused it)
        Failed,    // the controller refused a frame: the row stops
    };
    Kind kind = Ignored;
    // The row's status text, with its time prefix; empty for Ignored and Waiting.
    QString status;
    bool success = true;
};

// The rows of one send, on the user-interface thread: each is registered before its first frame
// goes out, so that however fast the controller answers, its reply finds the row. A row that
// stops (a refusal, its time-out, the end of the send) cancels its chain: nothing more of it goes
// out.
class MultiSendRows
{
public:
    MultiSendRows() = default;
    // Stops the rows still running.
    ~MultiSendRows();
    MultiSendRows(const MultiSendRows&) = delete;
    MultiSendRows& operator=(const MultiSendRows&) = delete;
    // Stops the rows still running and forgets every row.
    void clear();
    void add(MultiSendRow row);
    MultiSendStep onReply(int command, int row, int result);
    // The row's time-out: false when it was no longer running.
    bool timeOut(int row);

    int started() const { return int(m_rows.size()); }
    int completed() const { return m_completed; }
    // Rows whose transfer neither ended nor stopped.
    int running() const;
    bool isRunning(int row) const;

private:
    enum class State { Running, Completed, Stopped };
    struct Entry
    {
        MultiSendRow row;
        State state = State::Running;
    };
    Entry* find(int row);
    const Entry* find(int row) const;
    // Ends a running row's transfer: the library sends nothing more of it.
    static void stop(Entry& entry, State state);

    std::vector<Entry> m_rows;
    int m_completed = 0;
};
