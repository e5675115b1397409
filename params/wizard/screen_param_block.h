#pragma once

// The screen parameter block: the 50 bytes that a controller takes as its screen's hardware
// settings (send routine operation 13). Sizes and the unit number are big-endian; every other
// entry is the low byte of its field; bytes 21 to 49 are zero.

#include <QByteArray>

struct ScreenInfo;

constexpr int kScreenParamBlockSize = 50;

QByteArray BuildScreenParamBlock(const ScreenInfo& params);
