#pragma once

// The lunar tables as the controller receives them at the end of a calendar item's send data:
// the controller computes the live lunar date, solar terms and festivals from them.

#include <QByteArray>

inline constexpr int kLunarTableBlockSize = 1488;

// 05 C6, then five tables, each a big-endian byte count and its big-endian 16-bit entries:
// month lengths, month starts, leap months 2000-2050, month bits 2000-2050, solar-term days of
// 2000-2050.
QByteArray BuildLunarTableBlock();
