#include "model/tree/lx_value.h"

#include "xml/xml_entities.h"

#include <mutex>
#include <utility>

namespace {

// Decoding is rare after a file is opened and short; one lock for every value is enough.
std::mutex& decodeLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

LXValue LXValue::fromXmlText(std::u8string_view xml)
{
    LXValue value;
    value.m_xml = xml.data();
    value.m_xmlSize = quint32(xml.size());
    value.m_pending.store(true, std::memory_order_relaxed);
    return value;
}

LXValue& LXValue::operator=(const LXValue& other)
{
    if (this != &other) {
        m_text = other.text();
        m_xml = nullptr;
        m_xmlSize = 0;
        m_pending.store(false, std::memory_order_relaxed);
    }
    return *this;
}

LXValue& LXValue::operator=(LXValue&& other) noexcept
{
    if (this != &other)
        takeFrom(other);
    return *this;
}

void LXValue::takeFrom(LXValue& other) noexcept
{
    m_text = std::move(other.m_text);
    m_xml = std::exchange(other.m_xml, nullptr);
    m_xmlSize = std::exchange(other.m_xmlSize, 0);
    // A move has both values to itself: plain loads and stores, not a locked exchange, which
    // made moving the values of a file being read cost more than reading them.
    m_pending.store(other.m_pending.load(std::memory_order_relaxed), std::memory_order_relaxed);
    other.m_pending.store(false, std::memory_order_relaxed);
}

QString& LXValue::edit()
{
    text();
    m_xml = nullptr;
    m_xmlSize = 0;
    return m_text;
}

std::optional<std::u8string_view> LXValue::xmlText() const
{
    if (!m_xml)
        return std::nullopt;
    return std::u8string_view(m_xml, m_xmlSize);
}

void LXValue::decode() const
{
    const std::lock_guard lock(decodeLock());
    if (!m_pending.load(std::memory_order_relaxed))
        return; // another reader was first
    m_text = decodeXmlEntities(XmlUnits<char8_t>(m_xml, m_xmlSize));
    m_pending.store(false, std::memory_order_release);
}
