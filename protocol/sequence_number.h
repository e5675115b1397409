#pragma once

// The number that every sequenced frame carries and that identifies a transfer series. The
// controller only needs it to lie in 1..32768; by default it is drawn from the clock's whole
// seconds, so frames built within the same second carry the same number. Nothing compares or
// increments it. Tests and lxtool replace the source to get reproducible frames.

#include <cstdint>
#include <functional>

using SequenceSource = std::function<std::uint16_t()>;

// The next number from the current source: the installed one, else the clock's.
std::uint16_t NextSequenceNumber();

// The clock's number for a calendar time in whole seconds: 1..32768, the same for the same second.
std::uint16_t SequenceNumberForSecond(std::int64_t seconds);

// Installs `source` for the whole process (every thread) for the lifetime of this object; the
// source installed before comes back afterwards. The source should give 1..32768.
class ScopedSequenceSource
{
public:
    explicit ScopedSequenceSource(SequenceSource source);
    ~ScopedSequenceSource();
    ScopedSequenceSource(const ScopedSequenceSource&) = delete;
    ScopedSequenceSource& operator=(const ScopedSequenceSource&) = delete;

private:
    SequenceSource m_previous;
};
