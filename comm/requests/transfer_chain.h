#pragma once

// The frames of a transfer that follow the one handed over with it. The link that gets a
// controller's acceptance of a chained frame sends the chain's next frame at once, from the thread
// that read the acceptance, and only then posts the reply: the program is told of every step and
// never asked for the next frame, so no frame waits for the user-interface thread to wake. The
// program cancels the chain when it ends the transfer (a refusal, its time-out, the user); from
// then on nothing more of it is sent. Every call is safe from any thread.

#include "comm/frames/frame_reader.h"
#include "comm/requests/outgoing_request.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <mutex>
#include <optional>

class TransferChain
{
public:
    explicit TransferChain(QList<QByteArray> frames);

    // The next frame, handed out once and shared, not copied; nullopt when none is left or the
    // chain was cancelled.
    std::optional<QByteArray> takeNext();
    // Whether a frame is still to be handed out: false once the last one went, or after cancel().
    bool hasNext() const;
    // Nothing more of the chain is sent; the chain lets go of its frames.
    void cancel();

private:
    mutable std::mutex m_mutex;
    QList<QByteArray> m_frames;
    qsizetype m_next = 0;
    bool m_cancelled = false;
};

// Whether `reply`, read in `dialect`, accepts its frame and so moves a transfer on: the first
// family's 1, the second family's 0 (not "image complete" 171, nor any refusal).
bool acceptsFrame(int dialect, const FrameFields& reply);

// The request that carries the next frame of `answered`'s chain, once `reply` accepted it:
// everything but the frame and its echo as `answered` had it. Nullopt without a chain, for a
// reply that does not accept, or when the chain has nothing more to send.
std::optional<OutgoingRequest> nextInChain(const OutgoingRequest& answered,
                                           const FrameFields& reply);
