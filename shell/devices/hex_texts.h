#pragma once

// Small conversions of the device and parameter code: hexadecimal texts and the narrow texts
// that controllers report. Address texts are read by protocol/network_address_text.h.

#include <QString>

#include <string>

// Each character is a hexadecimal digit weighted by its distance from the end; a character that
// is no hexadecimal digit counts as 0.
int HexStringToInt(const std::string& text);
// Each byte becomes one character of the same value.
QString StdStringToCString(const std::string& text);
// Through the system's code page; a character the code page lacks is left out.
std::string WideToAnsi(const QString& text);
// Through the system's code page into `buffer`, cut to `length` - 1 characters and terminated.
// Nothing is written when `length` is 0.
void AnsiToWide(const char* text, char16_t* buffer, unsigned length);
// The digits 0-9 and dots of `text`, in order.
QString KeepDigitsAndDots(const QString& text);
// The hexadecimal digits and minus signs of `text`, in order.
QString KeepHexDigits(const QString& text);
bool IsEmptyText(const QString& text);
