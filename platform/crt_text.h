#pragma once

// Number conversions with the exact rules the stored files and the controller texts were written
// with: leading white space and an optional sign are accepted, the digits end at the first other
// character, and an empty or non-numeric text reads as 0.

#include <QString>

#include <cstdint>

// Decimal text to int as the C run time reads it: out-of-range values clamp to INT_MAX/INT_MIN.
int wtoi(QStringView text);
// Decimal text to int as the shell's converter reads it: out-of-range values wrap modulo 2^32.
int strToIntW(QStringView text);
// Decimal text to a 32-bit unsigned value with unsigned wrap-around: "-1" reads as 4294967295,
// so a value written with formatUnsigned() reads back to the same bits.
std::uint32_t wcstoul32(QStringView text);

// "%d" and "%u" of a 32-bit value.
QString formatInt(int value);
QString formatUnsigned(std::uint32_t value);
