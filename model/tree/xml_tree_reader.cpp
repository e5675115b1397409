#include "model/tree/xml_tree_reader.h"

#include "model/tree/attribute_node.h"
#include "platform/crt_text.h"
#include "xml/xml_entities.h"
#include "xml/xml_index_builder.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// An ASCII name spelt in the code units of a text.
template<typename Unit, std::size_t N> struct SpeltName
{
    constexpr SpeltName(const char (&ascii)[N]) { std::copy_n(ascii, N - 1, units); }
    constexpr operator XmlUnits<Unit>() const { return {units, N - 1}; }

    Unit units[N - 1] = {};
};

// The element and attribute names of the store, in the code units of the text.
template<typename Unit> struct StoreNames
{
    static constexpr SpeltName<Unit, sizeof("Node")> node{"Node"};
    static constexpr SpeltName<Unit, sizeof("Attribute")> attribute{"Attribute"};
    static constexpr SpeltName<Unit, sizeof("List")> list{"List"};
    static constexpr SpeltName<Unit, sizeof("Name")> name{"Name"};
    static constexpr SpeltName<Unit, sizeof("Level")> level{"Level"};
    static constexpr SpeltName<Unit, sizeof("Type")> type{"Type"};
    static constexpr SpeltName<Unit, sizeof("Index")> index{"Index"};
    // How the store writes the name of an <Attribute>, right after the element's name.
    static constexpr SpeltName<Unit, sizeof(" Name=\"")> writtenName{" Name=\""};
};

// A project repeats a few hundred attribute names, and short values such as "0" or "255",
// thousands of times. Each is decoded once and the nodes share its text: fewer small blocks to
// allocate now, and to free when the project is closed. The table is direct-mapped on a hash of
// the raw text, so it stays small whatever the file holds; a collision only costs a decode.
template<typename Unit> class SharedTexts
{
public:
    // The decoded `raw`, as decodeXmlEntities gives it.
    QString get(XmlUnits<Unit> raw)
    {
        Slot& slot = m_slots[hashOf(raw) % kSlots];
        if (slot.text.isNull() || slot.raw != raw) {
            slot.raw = raw;
            slot.text = decodeXmlEntities(raw);
        }
        return slot.text;
    }

private:
    // The length and the first and last eight bytes: names and short values mostly differ in
    // their ends ("LumiValue0", "LumiValue1"), and a hash of every unit cost more than the rest
    // of looking a text up.
    static std::size_t hashOf(XmlUnits<Unit> raw)
    {
        constexpr std::size_t kUnitsPerWord = sizeof(std::uint64_t) / sizeof(Unit);
        const std::size_t count = std::min(raw.size(), kUnitsPerWord);
        const auto word = [count](const Unit* units) {
            std::uint64_t bits = 0;
            if (count == kUnitsPerWord) {
                std::memcpy(&bits, units, sizeof bits); // one load for the usual case
                return bits;
            }
            for (std::size_t i = 0; i < count; ++i)
                bits |= std::uint64_t(units[i]) << (8 * sizeof(Unit) * i);
            return bits;
        };
        std::uint64_t hash = word(raw.data()) * 0x9E3779B97F4A7C15u;
        hash ^= (word(raw.data() + raw.size() - count) + raw.size()) * 0xC2B2AE3D27D4EB4Fu;
        return std::size_t(hash ^ hash >> 29);
    }

    struct Slot
    {
        // A copy: the text met last time lies elsewhere in the file, far from the cache.
        std::basic_string<Unit> raw;
        QString text;
    };
    static constexpr std::size_t kSlots = 1024;
    std::vector<Slot> m_slots = std::vector<Slot>(kSlots);
};

// Values up to this length are shared.
constexpr std::size_t kMaxSharedValueLength = 16;

// Documents from this length on are read on two threads: a second thread costs less than a
// tenth of a millisecond, and reading a megabyte takes about two.
constexpr std::size_t kMinLengthForTwoThreads = std::size_t(1) << 20;

template<typename Unit> class SecondPart;

// One pass over the document: tags are taken as the tokenizer finds them and the tree grows with
// them. A tree is read only from a well-formed document, and in a well-formed document every end
// tag closes the innermost open element. Anything else (an end tag of another name, an element
// left open, a second top-level element, nesting past the limit, a construct cut off by the end
// of the text) makes the document broken, and what was read is dropped.
//
// A long document is read in two parts at once. A second reader starts at a start tag near the
// middle and reads to the end, taking that tag to stand among the children of a node whose
// children have not stopped, and each end tag that closes an element opened before it to close
// one more such node further out. Each of those outer levels collects its children, lists and
// attributes on a stand-in node. When the first reader reaches that start tag itself, it checks
// what the second assumed against the elements open there (nodes whose children go on, closed in
// that order, by their names, with nothing left open at the end and the nesting limit kept) and
// then adopts the levels, which gives the tree that one reader would have read. When anything does
// not hold (the tag lay inside a comment, the document is broken, ...), the second part is dropped
// and the first reader reads on alone: what is read, and whether the document is broken, never
// depends on the split.
template<typename Unit> class TreeReader
{
public:
    using Units = XmlUnits<Unit>;
    using Names = StoreNames<Unit>;

    explicit TreeReader(Units text)
        : m_text(text)
    {}
    // The reader of the part of `text` that begins with the start tag at `partStart`.
    TreeReader(Units text, int partStart);
    ~TreeReader();
    TreeReader(const TreeReader&) = delete;
    TreeReader& operator=(const TreeReader&) = delete;

    // The tree of the document, or null when the document is broken. The text from the first
    // start tag at or after `secondPartFrom` is read on a second thread.
    AttributeNode* read(std::size_t secondPartFrom);
    bool secondPartTaken() const { return m_secondPartTaken; }
    // Reads the part to the end of the text, unless `cancelled` is set first.
    void readPart(const std::atomic<bool>& cancelled);

private:
    // What an open element is to the tree.
    enum class Role : quint8 {
        Node,
        Attribute,
        List,
        Skipped, // what the tree does not take, with everything inside it
    };
    struct OpenElement
    {
        int nameStart;
        int nameLength;
        Role role;
    };

    // One level of the part, outside the elements it opened (the first is that of its first tag).
    struct OuterLevel
    {
        AttributeNode* standIn = nullptr; // holds the level's children and lists
        std::vector<AttributeMap::value_type> attributes;
        bool elementOpened = false;
        int closedByStart = 0; // the name of the end tag that closed the level
        int closedByLength = -1;
    };

    bool take(const XmlToken& token);
    bool open(const XmlToken& tag);
    bool roomForAnotherElement();
    Role openInNode(const XmlToken& tag);
    void close(Role role, int contentEnd);
    bool leaveOuterLevel(const XmlToken& endTag);
    QString attributeValue(int contentEnd);
    std::vector<AttributeMap::value_type>& collectedHere();
    std::unique_ptr<SecondPart<Unit>> startSecondPart(std::size_t from) const;
    bool openElementsMayFit() const;
    bool fitsHere(const TreeReader& part) const;
    void adopt(TreeReader& part);
    AttributeNode* finish();
    AttributeNode* broken();

    bool isPart() const { return !m_outer.empty(); }

    Units slice(int start, int length) const
    {
        return m_text.substr(size_t(start), size_t(length));
    }
    Units tagName(const XmlToken& tag) const
    {
        return slice(tag.start + (tag.kind == XmlTokenKind::EndTag ? 2 : 1), tag.nameLength);
    }
    QString attribute(const XmlToken& tag, Units name) const
    {
        const std::optional<Units> raw = findXmlAttributeValue(m_text, tag.start, tag.end(), name);
        return raw ? decodeXmlEntities(*raw) : QString();
    }
    // The raw "Name" of an <Attribute> tag. The store writes it first, as ` Name="..."`, and
    // that spelling is taken without scanning the tag's attributes; any other goes through the
    // scan, which finds the same value for it.
    std::optional<Units> attributeElementName(const XmlToken& tag) const
    {
        const Units written = Names::writtenName;
        const std::size_t at = std::size_t(tag.start) + 1 + std::size_t(tag.nameLength);
        const std::size_t beforeEnd = std::size_t(tag.end()) - 1; // the tag's '>'
        if (at + written.size() <= beforeEnd && m_text.substr(at, written.size()) == written) {
            const std::size_t value = at + written.size();
            const std::size_t quote = std::size_t(findFirstOf<u'"'>(m_text, qsizetype(value)));
            if (quote < beforeEnd)
                return m_text.substr(value, quote - value);
        }
        return findXmlAttributeValue(m_text, tag.start, tag.end(), Units(Names::name));
    }
    // "Level" and "Type": missing or empty text reads as -1.
    int tagNumber(const XmlToken& tag, Units name) const
    {
        const QString text = attribute(tag, name);
        return text.isEmpty() ? -1 : wtoi(text);
    }

    Units m_text;
    std::vector<OpenElement> m_open;
    AttributeNode* m_root = nullptr;
    // The nodes being read, outermost first, each with the attributes met so far: they are
    // collected and sorted once, and a later "Attribute" of a name replaces an earlier one. The
    // room for them is kept from node to node at each depth.
    struct NodeInReading
    {
        AttributeNode* node;
        bool stopped; // an element of another name ended its children
    };
    std::vector<NodeInReading> m_nodes;
    std::vector<std::vector<AttributeMap::value_type>> m_collected;
    // The attribute and the list being read: no other opens inside them.
    std::optional<Units> m_attributeName; // as it is written
    int m_attributeContentStart = 0;
    // What the attribute's content holds: text (with references) at most, other markup among
    // the text, or elements, which leave it without text.
    enum class Content : quint8 { Text, Markup, Elements };
    Content m_attributeContent = Content::Text;
    StoredList m_list;
    int m_listIndex = 0;
    SharedTexts<Unit> m_names;
    SharedTexts<Unit> m_values;
    // Reading a part: where it begins; its levels, the current one last; the nodes it made, in
    // the document's order; how many elements were open at most beyond those open where it
    // begins.
    std::vector<OuterLevel> m_outer;
    int m_partStart = 0;
    std::vector<AttributeNode*> m_created;
    int m_deepest = std::numeric_limits<int>::min();
    bool m_partRead = false; // to the end of the text, without a fault
    bool m_secondPartTaken = false;
};

// The second part of a document, read on a thread of its own while the first part is read.
template<typename Unit> class SecondPart
{
public:
    SecondPart(XmlUnits<Unit> text, int start)
        : m_start(start)
        , m_reader(text, start)
        , m_thread([this] { m_reader.readPart(m_cancelled); })
    {}
    ~SecondPart()
    {
        m_cancelled = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    int start() const { return m_start; }
    // The part's reader once it has read the part.
    TreeReader<Unit>& finished()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_reader;
    }

private:
    int m_start;
    std::atomic<bool> m_cancelled = false;
    TreeReader<Unit> m_reader;
    std::thread m_thread;
};

template<typename Unit>
TreeReader<Unit>::TreeReader(Units text, int partStart)
    : m_text(text)
    , m_partStart(partStart)
{
    m_outer.push_back({new AttributeNode(0, 0), {}});
    m_open.push_back({partStart, 0, Role::Node});
    m_nodes.push_back({m_outer.back().standIn, false});
}

template<typename Unit> TreeReader<Unit>::~TreeReader()
{
    // A part's nodes hang below its stand-ins until they are adopted.
    for (OuterLevel& level : m_outer)
        DeleteNodeTree(level.standIn);
}

template<typename Unit> AttributeNode* TreeReader<Unit>::read(std::size_t secondPartFrom)
{
    if (qsizetype(m_text.size()) > kMaxXmlDocumentLength)
        return nullptr;
    std::unique_ptr<SecondPart<Unit>> secondPart = startSecondPart(secondPartFrom);
    BasicXmlTokenizer<Unit> tokenizer(m_text);
    for (XmlToken token = tokenizer.next(); token.kind != XmlTokenKind::End;
         token = tokenizer.next()) {
        if (secondPart && token.start >= secondPart->start()) {
            if (token.start == secondPart->start() && openElementsMayFit() &&
                fitsHere(secondPart->finished())) {
                adopt(secondPart->finished());
                m_secondPartTaken = true;
                return finish();
            }
            secondPart.reset();
        }
        if (!take(token))
            return broken();
    }
    return finish();
}

template<typename Unit> void TreeReader<Unit>::readPart(const std::atomic<bool>& cancelled)
{
    BasicXmlTokenizer<Unit> tokenizer(m_text, m_partStart);
    for (XmlToken token = tokenizer.next(); token.kind != XmlTokenKind::End;
         token = tokenizer.next()) {
        if (cancelled.load(std::memory_order_relaxed) || !take(token))
            return;
    }
    // An element the part opened and left open makes the document broken: the first reader
    // finds that itself.
    m_partRead = m_open.size() == 1;
}

// Takes the next token into the tree; false when it makes the document broken.
template<typename Unit> bool TreeReader<Unit>::take(const XmlToken& token)
{
    if (token.unterminated)
        return false;
    if (token.isStartOfElement()) {
        if (!open(token))
            return false;
        if (token.kind == XmlTokenKind::EmptyElementTag) {
            close(m_open.back().role, token.end());
            m_open.pop_back();
        }
    } else if (token.kind == XmlTokenKind::EndTag) {
        if (isPart() && m_open.size() == 1)
            return leaveOuterLevel(token);
        if (m_open.empty() ||
            tagName(token) != slice(m_open.back().nameStart, m_open.back().nameLength))
            return false;
        close(m_open.back().role, token.start);
        m_open.pop_back();
    } else if (token.kind != XmlTokenKind::Text && !m_open.empty() &&
               m_open.back().role == Role::Attribute) {
        // A comment, a CDATA section, ...: the text lies around it.
        m_attributeContent = std::max(m_attributeContent, Content::Markup);
    }
    return true;
}

template<typename Unit> AttributeNode* TreeReader<Unit>::finish()
{
    if (!m_open.empty() || !m_root)
        return broken();
    return m_root;
}

template<typename Unit> bool TreeReader<Unit>::open(const XmlToken& tag)
{
    if (!roomForAnotherElement())
        return false;
    if (isPart() && m_open.size() == 1)
        m_outer.back().elementOpened = true;
    Role role = Role::Skipped;
    if (m_open.empty()) {
        if (m_root)
            return false; // a second top-level element
        // The element's own name is not examined: the first top-level element is the tree.
        m_root = new AttributeNode(tagNumber(tag, Names::type), tagNumber(tag, Names::level));
        m_nodes.push_back({m_root, false});
        role = Role::Node;
    } else {
        switch (m_open.back().role) {
        case Role::Node:
            role = openInNode(tag);
            break;
        case Role::Attribute:
            m_attributeContent = Content::Elements;
            break;
        case Role::List: {
            // Every element of a list is an item, whatever its name; of two attributes with one
            // name the first counts, as a look-up by name finds it.
            std::vector<AttributeMap::value_type> entries;
            BasicXmlAttributeScanner<Unit> scanner(m_text, tag.start, tag.end());
            for (XmlAttributeSpan span; scanner.next(span);) {
                entries.emplace_back(xmlString(slice(span.nameStart, span.nameLength)),
                                     decodeXmlEntities(slice(span.valueStart, span.valueLength)));
            }
            AppendAttributeMap(m_list) =
                AttributeMap::fromEntries(std::move(entries), AttributeMap::Duplicates::KeepFirst);
            break;
        }
        case Role::Skipped:
            break;
        }
    }
    m_open.push_back({tag.start + 1, tag.nameLength, role});
    return true;
}

template<typename Unit>
typename TreeReader<Unit>::Role TreeReader<Unit>::openInNode(const XmlToken& tag)
{
    NodeInReading& parent = m_nodes.back();
    if (parent.stopped)
        return Role::Skipped;
    const Units name = tagName(tag);
    if (name == Units(Names::attribute)) {
        m_attributeName = attributeElementName(tag);
        m_attributeContentStart = tag.end();
        m_attributeContent = Content::Text;
        return Role::Attribute;
    }
    if (name == Units(Names::node)) {
        auto* node = new AttributeNode(tagNumber(tag, Names::type), tagNumber(tag, Names::level));
        parent.node->AddChild(node);
        m_nodes.push_back({node, false});
        if (isPart())
            m_created.push_back(node);
        return Role::Node;
    }
    if (name == Units(Names::list)) {
        m_list = {};
        m_list.name = attribute(tag, Names::name);
        if (m_list.name.isEmpty())
            return Role::Skipped;
        m_listIndex = wtoi(attribute(tag, Names::index));
        return Role::List;
    }
    parent.stopped = true; // an element of another name ends the node's children
    return Role::Skipped;
}

template<typename Unit> bool TreeReader<Unit>::roomForAnotherElement()
{
    if (!isPart())
        return m_open.size() < size_t(kMaxXmlNestingDepth);
    // The elements open where the part begins are not known here: how far the part goes beyond
    // them is kept, for the first reader to add them.
    m_deepest = std::max(m_deepest, int(m_open.size()) - int(m_outer.size()));
    return m_deepest < kMaxXmlNestingDepth;
}

template<typename Unit> std::vector<AttributeMap::value_type>& TreeReader<Unit>::collectedHere()
{
    const size_t depth = m_nodes.size() - 1;
    if (m_collected.size() <= depth)
        m_collected.resize(depth + 1);
    return m_collected[depth];
}

template<typename Unit> void TreeReader<Unit>::close(Role role, int contentEnd)
{
    std::vector<AttributeMap::value_type>& collected = collectedHere();
    switch (role) {
    case Role::Node:
        m_nodes.back().node->SetAttributes(AttributeMap::fromEntries(
            {std::make_move_iterator(collected.begin()), std::make_move_iterator(collected.end())},
            AttributeMap::Duplicates::KeepLast));
        collected.clear();
        m_nodes.pop_back();
        break;
    case Role::Attribute:
        if (m_attributeName) {
            // The name before the value: sharing its text (a count changed atomically) waits for
            // the writes before it, and the last value's writes have had the tokenizing since.
            QString name = m_names.get(*m_attributeName);
            if (!name.isEmpty())
                collected.emplace_back(std::move(name), attributeValue(contentEnd));
        }
        break;
    case Role::List: {
        const int count = int(m_list.items.size());
        m_list.index =
            count == 0 ? -1 : (m_listIndex >= 0 && m_listIndex < count ? m_listIndex : 0);
        const QString name = m_list.name;
        m_nodes.back().node->lists().insert_or_assign(name, std::move(m_list));
        break;
    }
    case Role::Skipped:
        break;
    }
}

// The text of the attribute element that ends at `contentEnd`, as CXmlDoc::GetElementData gives
// it.
template<typename Unit> QString TreeReader<Unit>::attributeValue(int contentEnd)
{
    const Units content = slice(m_attributeContentStart, contentEnd - m_attributeContentStart);
    switch (m_attributeContent) {
    case Content::Text:
        return content.size() <= kMaxSharedValueLength ? m_values.get(content)
                                                       : decodeXmlEntities(content);
    case Content::Markup:
        return decodeXmlContent(content);
    case Content::Elements:
        break;
    }
    return {};
}

// An end tag of an element opened before the part began: the level ends, and the next one out
// begins.
template<typename Unit> bool TreeReader<Unit>::leaveOuterLevel(const XmlToken& endTag)
{
    // The first reader never has more elements open than the nesting limit allows, so a part
    // that leaves more levels can never fit; stopping here also bounds what a run of surplus end
    // tags makes the part allocate.
    if (m_outer.size() > size_t(kMaxXmlNestingDepth))
        return false;
    OuterLevel& level = m_outer.back();
    level.attributes = std::exchange(collectedHere(), {});
    level.closedByStart = endTag.start + 2;
    level.closedByLength = endTag.nameLength;
    m_outer.push_back({new AttributeNode(0, 0), {}});
    m_nodes.front() = {m_outer.back().standIn, false};
    return true;
}

template<typename Unit>
std::unique_ptr<SecondPart<Unit>> TreeReader<Unit>::startSecondPart(std::size_t from) const
{
    const auto size = qsizetype(m_text.size());
    for (qsizetype at = findFirstOf<u'<'>(m_text, qsizetype(std::min(from, m_text.size())));
         at + 1 < size; at = findFirstOf<u'<'>(m_text, at + 1)) {
        if (!isXmlNameStart(char16_t(m_text[size_t(at) + 1])))
            continue;
        try {
            return std::make_unique<SecondPart<Unit>>(m_text, int(at));
        } catch (const std::system_error&) {
            return nullptr; // no thread to be had: this reader reads it all
        }
    }
    return nullptr;
}

// Whether the elements open here are all nodes whose children go on, as a part assumes: checked
// before waiting for the part, which is dropped at once when they are not.
template<typename Unit> bool TreeReader<Unit>::openElementsMayFit() const
{
    for (size_t out = 0; out < m_open.size(); ++out) {
        if (m_open[m_open.size() - 1 - out].role != Role::Node ||
            m_nodes[m_nodes.size() - 1 - out].stopped)
            return false;
    }
    return true;
}

// Whether `part`, read from the token this reader has reached, read what this reader would read
// from there, where openElementsMayFit(): the part closes the elements open here, innermost first,
// by their names, opens nothing after the last, and stays within the nesting limit.
template<typename Unit> bool TreeReader<Unit>::fitsHere(const TreeReader& part) const
{
    const size_t open = m_open.size();
    if (!part.m_partRead || part.m_outer.size() != open + 1 || part.m_outer.back().elementOpened ||
        int(open) + part.m_deepest >= kMaxXmlNestingDepth)
        return false;
    for (size_t out = 0; out < open; ++out) {
        const OpenElement& element = m_open[open - 1 - out];
        const OuterLevel& level = part.m_outer[out];
        if (slice(element.nameStart, element.nameLength) !=
            slice(level.closedByStart, level.closedByLength))
            return false;
    }
    return true;
}

// Takes over what `part` read, which fitsHere(): each level's children, lists and attributes
// join the open node they belong to, which then closes.
template<typename Unit> void TreeReader<Unit>::adopt(TreeReader& part)
{
    // Numbered as if this reader had made them now, after the nodes before the part.
    for (AttributeNode* node : part.m_created)
        node->renewOrder();
    for (size_t out = 0; !m_open.empty(); ++out) {
        OuterLevel& level = part.m_outer[out];
        AttributeNode* node = m_nodes.back().node;
        node->takeChildrenOf(*level.standIn);
        for (auto& [name, list] : level.standIn->lists())
            node->lists().insert_or_assign(name, std::move(list));
        std::vector<AttributeMap::value_type>& collected = collectedHere();
        collected.insert(collected.end(), std::make_move_iterator(level.attributes.begin()),
                         std::make_move_iterator(level.attributes.end()));
        close(Role::Node, 0);
        m_open.pop_back();
    }
}

template<typename Unit> AttributeNode* TreeReader<Unit>::broken()
{
    DeleteNodeTree(m_root);
    return nullptr;
}

} // namespace

template<typename Unit> void readXmlTree(XmlUnits<Unit> text, AttributeNode* holder)
{
    readXmlTreeOnTwoThreads(text, holder,
                            text.size() >= kMinLengthForTwoThreads ? text.size() / 2 : text.size());
}

template<typename Unit>
bool readXmlTreeOnTwoThreads(XmlUnits<Unit> text, AttributeNode* holder, std::size_t secondPartFrom)
{
    TreeReader<Unit> reader(text);
    if (AttributeNode* root = reader.read(secondPartFrom))
        holder->AddChild(root);
    return reader.secondPartTaken();
}

template void readXmlTree(XmlUnits<char16_t>, AttributeNode*);
template void readXmlTree(XmlUnits<char8_t>, AttributeNode*);
template bool readXmlTreeOnTwoThreads(XmlUnits<char16_t>, AttributeNode*, std::size_t);
template bool readXmlTreeOnTwoThreads(XmlUnits<char8_t>, AttributeNode*, std::size_t);
