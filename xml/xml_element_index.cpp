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

int XmlElementIndex::previousSibling(int element) const
{
    const XmlElementRecord& record = at(element);
    return at(record.parent).firstChild == element ? 0 : record.previousSibling;
}

int XmlElementIndex::firstChildFrom(int parent, int position) const
{
    // Walk back from the last child: edits happen mostly at the end of a level.
    int found = 0;
    for (int child = lastChild(parent); child != 0 && at(child).start >= position;
         child = previousSibling(child))
        found = child;
    return found;
}

void XmlElementIndex::markRemoved(int root)
{
    // The element and everything below it leave the document; their numbers name nothing now.
    int node = root;
    for (;;) {
        at(node).flags |= XmlElementRecord::Removed;
        if (at(node).firstChild != 0) {
            node = at(node).firstChild;
            continue;
        }
        while (node != root && at(node).nextSibling == 0)
            node = at(node).parent;
        if (node == root)
            return;
        node = at(node).nextSibling;
    }
}

bool XmlElementIndex::encloses(int ancestor, int element) const
{
    for (int node = element; node != 0; node = at(node).parent) {
        if (node == ancestor)
            return true;
    }
    return false;
}

void XmlElementIndex::linkAfter(int element, int parent, int previous)
{
    XmlElementRecord& record = at(element);
    record.parent = parent;
    const int first = at(parent).firstChild;
    if (previous == 0) {
        record.nextSibling = first;
        record.previousSibling = first ? at(first).previousSibling : element;
        if (first)
            at(first).previousSibling = element;
        at(parent).firstChild = element;
        return;
    }
    const int next = at(previous).nextSibling;
    record.previousSibling = previous;
    record.nextSibling = next;
    at(previous).nextSibling = element;
    if (next)
        at(next).previousSibling = element;
    else
        at(first).previousSibling = element;
}

void XmlElementIndex::unlink(int element)
{
    XmlElementRecord& record = at(element);
    const int parent = record.parent;
    const int first = at(parent).firstChild;
    const int next = record.nextSibling;
    if (element == first) {
        at(parent).firstChild = next;
        if (next)
            at(next).previousSibling = record.previousSibling;
    } else {
        const int previous = record.previousSibling;
        at(previous).nextSibling = next;
        if (next)
            at(next).previousSibling = previous;
        else
            at(first).previousSibling = previous;
    }
    record.nextSibling = 0;
}

void XmlElementIndex::shiftFollowing(int container, int position, int delta)
{
    // Every element that begins at or after the change moves, in document order: the children
    // of `container` from there on, then what follows `container` and each of its ancestors.
    int moving = firstChildFrom(container, position);
    if (moving == 0) {
        for (int node = container; node != 0 && moving == 0; node = at(node).parent)
            moving = at(node).nextSibling;
    }
    while (moving != 0) {
        XmlElementRecord& record = at(moving);
        record.start += delta;
        int next = record.firstChild;
        for (int node = moving; next == 0 && node != 0; node = at(node).parent)
            next = at(node).nextSibling;
        moving = next;
    }
    for (int node = container;; node = at(node).parent) {
        at(node).length += delta;
        if (node == 0)
            break;
    }
}
