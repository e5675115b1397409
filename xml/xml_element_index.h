#pragma once

// The index of the elements of an XML document: one fixed record per element, addressed by its
// number. Records live in blocks of 65536, so no record moves when the index grows; number 0
// stands for the document itself and its first child is the root element.

#include <QtGlobal>

#include <memory>
#include <vector>

struct XmlElementRecord
{
    enum Flag : quint32 {
        Unended = 0x100000,       // the element has no end tag
        HoldsError = 0x200000,    // a lone end tag inside it, or an unended child
        NotWellFormed = 0x800000, // on record 0 only
        Removed = 0x1000000,      // taken out of the document; the number is never used again
    };

    // No member initialisers: reserved records are left untouched until they are taken.
    int start;  // offset of the '<' of the start tag
    int length; // up to the end of the end tag, or of the start tag when there is none
    int startTagLength;
    int endTagLength; // 0 for <x/> and for an unended element
    quint32 flags;
    int parent;
    int firstChild;      // 0 = none
    int nextSibling;     // 0 = none
    int previousSibling; // the first child's field names the last child

    int end() const { return start + length; }
    int contentStart() const { return start + startTagLength; }
    int contentEnd() const { return start + length - endTagLength; }
};

class XmlElementIndex
{
public:
    static constexpr int kBlockBits = 16;
    static constexpr int kBlockSize = 1 << kBlockBits;

    // Empties the index and reserves room for `expected` records; record 0 is set up for a
    // document of `documentLength` characters.
    void reset(int expected, int documentLength);
    void clear();

    // Takes the next free number, with a record of zeros.
    int append();
    int count() const { return m_count; }
    bool isElement(int index) const
    {
        return index > 0 && index < m_count && !(at(index).flags & XmlElementRecord::Removed);
    }

    XmlElementRecord& operator[](int index) { return at(index); }
    const XmlElementRecord& operator[](int index) const { return at(index); }

    // The last child of `parent`, 0 when it has none.
    int lastChild(int parent) const;
    // The sibling before `element`, 0 for a first child.
    int previousSibling(int element) const;
    // The first child of `parent` that begins at or after `position`, 0 when there is none.
    int firstChildFrom(int parent, int position) const;
    bool encloses(int ancestor, int element) const;

    // --- Upkeep as a document's text is edited ---

    // Links `element` into the children of `parent` after `previous` (first when 0).
    void linkAfter(int element, int parent, int previous);
    void unlink(int element);
    // Flags `root` and everything below it as taken out of the document.
    void markRemoved(int root);
    // The text changed by `delta` characters at `position` inside `container`: every element
    // after the change moves, and `container` and its ancestors grow.
    void shiftFollowing(int container, int position, int delta);

private:
    XmlElementRecord& at(int index) const
    {
        return m_blocks[size_t(index) >> kBlockBits].records[index & (kBlockSize - 1)];
    }
    void grow();

    struct Block
    {
        std::unique_ptr<XmlElementRecord[]> records;
        int capacity = 0;
    };
    std::vector<Block> m_blocks;
    int m_capacity = 0;
    int m_count = 0;
};
