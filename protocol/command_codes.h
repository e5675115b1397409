#pragma once

// Command codes that the program, the communication library and the simulated controller all
// need: the two frame layouts often number the same command differently, so a command has one
// code for dialects 1/3 (the frame with a zero tail) and one for dialects 0/2 (the sequenced
// frame).

#include "protocol/command_frame.h"

constexpr int NoCommandCode = -1;

struct CommandCodes
{
    int zeroTail = NoCommandCode;  // dialects 1 and 3
    int sequenced = NoCommandCode; // dialects 0 and 2
};

// The code of `codes` in `dialect`; NoCommandCode where the command has none and for a dialect
// outside 0..3.
constexpr int commandCodeIn(int dialect, CommandCodes codes)
{
    if (isZeroTailDialect(dialect))
        return codes.zeroTail;
    if (isSequencedDialect(dialect))
        return codes.sequenced;
    return NoCommandCode;
}

// The Smart settings: one live setting, a new name, the announcement of a parameter block and
// one of its pieces, the query of the controller's block, and leaving the settings.
constexpr CommandCodes SmartSettingCodes{0x15, 0x06};
constexpr CommandCodes SmartDataCodes{0x16, 0x07};
constexpr CommandCodes SmartBlockAnnounceCodes{0x17, 0x09};
constexpr CommandCodes SmartBlockPieceCodes{0x18, 0x10};
constexpr CommandCodes SmartQueryCodes{0x19, 0x11};
constexpr CommandCodes SmartExitCodes{0x1A, 0x12};
