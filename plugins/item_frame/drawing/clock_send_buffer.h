#pragma once

// The send record BuildSendData returns. The record keeps its address for the plug-in's lifetime;
// each new build replaces its bytes, and the bytes of the previous build are gone.

#include "plugin-api/item/item_data_records.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace item_frame {

class ClockSendBuffer
{
public:
    ClockSendBuffer() = default;
    ClockSendBuffer(const ClockSendBuffer&) = delete;
    ClockSendBuffer& operator=(const ClockSendBuffer&) = delete;

    // Puts `bytes` into the record (no data for no bytes) and, when `keepTag`, `tag` into its
    // third word; returns the record.
    ItemSendData* replace(const std::vector<std::uint8_t>& bytes, int tag, bool keepTag);
    const ItemSendData& record() const { return m_record; }

private:
    ItemSendData m_record;
    std::unique_ptr<std::uint8_t[]> m_bytes;
};

} // namespace item_frame
