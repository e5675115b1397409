#include "plugins/item_frame/drawing/clock_send_buffer.h"

#include <algorithm>

namespace item_frame {

ItemSendData* ClockSendBuffer::replace(const std::vector<std::uint8_t>& bytes, int tag,
                                       bool keepTag)
{
    m_bytes.reset();
    if (!bytes.empty()) {
        m_bytes = std::make_unique<std::uint8_t[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), m_bytes.get());
    }
    m_record.data = m_bytes.get();
    m_record.length = std::int32_t(bytes.size());
    if (keepTag)
        m_record.tag = tag;
    return &m_record;
}

} // namespace item_frame
