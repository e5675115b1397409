#include "protocol/sequence_number.h"

#include <QDateTime>

#include <mutex>
#include <random>
#include <utility>

namespace {

std::mutex g_sourceMutex;
SequenceSource g_source; // empty: the clock

} // namespace

std::uint16_t SequenceNumberForSecond(std::int64_t seconds)
{
    // Reseeded from the second, the generator's first value is the number of that second.
    std::minstd_rand generator{std::uint32_t(seconds)};
    return std::uint16_t(generator() % 32768 + 1);
}

std::uint16_t NextSequenceNumber()
{
    SequenceSource source;
    {
        std::lock_guard lock(g_sourceMutex);
        source = g_source;
    }
    if (source)
        return source();
    return SequenceNumberForSecond(QDateTime::currentSecsSinceEpoch());
}

ScopedSequenceSource::ScopedSequenceSource(SequenceSource source)
{
    std::lock_guard lock(g_sourceMutex);
    m_previous = std::exchange(g_source, std::move(source));
}

ScopedSequenceSource::~ScopedSequenceSource()
{
    std::lock_guard lock(g_sourceMutex);
    g_source = std::move(m_previous);
}
