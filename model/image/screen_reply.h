#pragma once

// The controller's "HS" status reply: the screen parameters a card reports when they are read
// back, laid out as the screen image writes them.

#include <string>

struct ScreenInfo;

// Fills `out` from an "HS" reply. False, with `out` unchanged, when the reply is shorter than
// 27 bytes or does not begin with "HS". Bytes and sizes are unsigned; 16-bit values are
// big-endian. A card type of 22 reads as 24. The cross-screen fields are read only from a reply
// of 225 bytes or more.
bool ParseScreenReply(std::string reply, ScreenInfo* out);
