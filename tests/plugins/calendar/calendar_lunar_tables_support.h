#pragma once

// The lunar tables that end a calendar item's send data, as the controller's calendar states them:
// month lengths and starts, leap months, the months' day bits and the solar-term days of
// 2000-2050.

#include <QByteArray>

namespace calendarref {

// The 1488-byte block of lunar tables that ends the send data.
QByteArray lunarTableBlock();

} // namespace calendarref
