#include "xml/xml_element_index.h"

#include <algorithm>
#include <cstring>

namespace {

std::unique_ptr<XmlElementRecord[]> allocateRecords(int count)
{
    // Default-initialised: the pages of a generous reservation are not touched until used.
    return std::unique_ptr<XmlElementRecord[]>(new XmlElementRecord[size_t(count)]);
}

} // namespace

void XmlElementIndex::clear()
{
    m_blocks.clear();
    m_capacity = 0;
    m_count = 0;
}

void XmlElementIndex::reset(int expected, int documentLength)
{
    clear();
    int remaining = std::max(expected, 1);
    while (remaining > 0) {
        const int size = std::min(remaining, kBlockSize);
        m_blocks.push_back({allocateRecords(size), size});
        m_capacity += size;
        remaining -= size;
    }
    m_count = 0;
    append();
    at(0).length = documentLength;
}

int XmlElementIndex::append()
{
    if (m_count == m_capacity)
        grow();
    const int index = m_count++;
    std::memset(&at(index), 0, sizeof(XmlElementRecord));
    return index;
}

void XmlElementIndex::grow()
{
    int wanted = std::max(m_capacity + m_capacity / 2, 8);
    // Only the last block, when it is partial, is reallocated; full blocks keep their address.
    if (!m_blocks.empty() && m_blocks.back().capacity < kBlockSize) {
        Block& last = m_blocks.back();
        const int size = std::min(kBlockSize, last.capacity + (wanted - m_capacity));
        auto records = allocateRecords(size);
        std::copy_n(last.records.get(), last.capacity, records.get());
        m_capacity += size - last.capacity;
        last = {std::move(records), size};
    }
    while (m_capacity < wanted) {
        const int size = std::min(kBlockSize, wanted - m_capacity);
        m_blocks.push_back({allocateRecords(size), size});
        m_capacity += size;
    }
}

int XmlElementIndex::lastChild(int parent) const
{
    const int first = at(parent).firstChild;
    return first ? at(first).previousSibling : 0;
}
