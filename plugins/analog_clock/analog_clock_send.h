#pragma once

// The two blocks around the analog clock's face planes in its send data. Block H tells the
// controller the radius, the hands and the time difference; block S the date and week choices and
// the glyph cells it composes the date and the week day from. Numbers are big-endian.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"

#include <QByteArray>
#include <QStringList>

namespace analog_clock {

constexpr int kBlockHSize = 20;
constexpr int kBlockSHeaderSize = 50;

// Block H with `blockSOffset`, the offset of block S from the start of the send data.
QByteArray BuildBlockH(const DialItemParams& params, const RegionDisplayInfo& display,
                       quint32 blockSOffset);

// Block S: its header, then the digit, date-unit, week-name and month-name cells.
QByteArray BuildBlockS(const DialItemParams& params, const RegionDisplayInfo& display);

// The glyph sets of block S, in the order of their items.
QStringList DigitGlyphs();    // "0" .. "9", "/", ":", ","
QStringList DateUnitGlyphs(); // year, month, day
// Whether a cell's text stands centred (else at its left edge): every item but the digits other
// than "1" and the separators "/" and ":", unless the week language is 0.
bool IsCentredGlyph(const QString& item, int weekLanguage);

} // namespace analog_clock
