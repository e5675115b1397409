#pragma once

// Byte blobs in node attributes: every byte as exactly three decimal digits, hundreds first
// ({7, 200, 0} is "007200000"). A reader sizes the blob from the text: characters / 3, a
// trailing group of one or two characters dropped.

#include <QByteArray>
#include <QString>

#include <cstdint>

// `text` becomes the digits of `count` bytes; a null `bytes` leaves `text` unchanged.
void BytesToDecimalString(const std::uint8_t* bytes, QString& text, int count);
// Fills bytes[0 .. count-1] from the groups of three characters of `text`: each group (fewer
// characters at the end of the text, none past it) is read as its leading decimal digits, no
// digit giving 0, and stored as its low 8 bits.
void DecimalStringToBytes(int count, std::uint8_t* bytes, QStringView text);

// The two conversions for blobs the program keeps itself, sized from the text.
QString bytesToDecimalText(const QByteArray& bytes);
QByteArray decimalTextToBytes(QStringView text);
