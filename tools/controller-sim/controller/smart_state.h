#pragma once

// A simulated controller's Smart side. It takes live command frames (0x15/0x06) only when their
// count byte matches the 7-byte commands that follow, puts a parameter block together from its
// announcement (0x17/0x09, W1 the number of pieces) and the pieces that follow (0x18/0x10) in the
// order they come, answers the query (0x19/0x11) with the last whole block (a card that has none
// answers with the header of fresh settings, key 0), takes a new name (0x16/0x07, UTF-16
// little-endian) and accepts the exit (0x1A/0x12). Codes: dialects 1/3 first, 0/2 second.

#include "tools/controller-sim/controller/transfer_assembler.h"

#include "comm/frames/frame_reader.h"

#include <QByteArray>
#include <QString>

#include <optional>

class SmartState
{
public:
    struct Step
    {
        int result = 0;
        QByteArray payload;              // the reply's payload (the query's block)
        std::optional<QByteArray> block; // a whole parameter block, when this step ended one
        std::optional<QString> newName;  // the name a rename gave
        QString event;                   // what to report, empty for nothing
    };

    // Whether `code` is a Smart frame in `dialect`.
    static bool isSmartCode(int dialect, int code);
    Step handle(int dialect, const FrameFields& frame);

private:
    Step command(const FrameFields& frame, const ResultCodes& codes) const;
    Step announcement(const FrameFields& frame, const ResultCodes& codes);
    Step piece(const FrameFields& frame, const ResultCodes& codes);
    Step rename(const FrameFields& frame, const ResultCodes& codes) const;
    QByteArray heldBlock() const;

    int m_piecesAnnounced = 0; // 0 while no block is under way
    int m_piecesReceived = 0;
    QByteArray m_assembling;
    QByteArray m_lastBlock; // empty until a whole block came
};
