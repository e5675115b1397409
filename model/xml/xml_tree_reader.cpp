#include "model/xml/xml_tree_reader.h"

#include "model/tree/lx_node.h"
#include "xml/xml_entities.h"
#include "xml/xml_index_builder.h"
#include "platform/crt_text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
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

// One pass over the document: tags are taken as the tokenizer finds them and the tree grows with
// them. A tree is read only from a well-formed document, and in a well-formed document every end
// tag closes the innermost open element. Anything else (an end tag of another name, an element
// left open, a second top-level element, nesting past the limit, a construct cut off by the end
// of the text) makes the document broken, and what was read is dropped.
template<typename Unit> class TreeReader
{
public:
    using Units = XmlUnits<Unit>;
    using Names = StoreNames<Unit>;

    explicit TreeReader(Units text)
        : m_text(text)
    {}

    // The tree of the document, or null when the document is broken.
    LXNode* read();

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

    bool open(const XmlToken& tag);
    Role openInNode(const XmlToken& tag);
    void close(Role role, int contentEnd);
    QString attributeValue(int contentEnd);
    LXNode* broken();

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
    LXNode* m_root = nullptr;
    // The nodes being read, outermost first, each with the attributes met so far: they are
    // collected and sorted once, and a later "Attribute" of a name replaces an earlier one. The
    // room for them is kept from node to node at each depth.
    struct NodeInReading
    {
        LXNode* node;
        bool stopped; // an element of another name ended its children
    };
    std::vector<NodeInReading> m_nodes;
    std::vector<std::vector<LXAttributeMap::value_type>> m_collected;
    // The attribute and the list being read: no other opens inside them.
    std::optional<Units> m_attributeName; // as it is written
    int m_attributeContentStart = 0;
    // What the attribute's content holds: text (with references) at most, other markup among
    // the text, or elements, which leave it without text.
    enum class Content : quint8 { Text, Markup, Elements };
    Content m_attributeContent = Content::Text;
    LXList m_list;
    int m_listIndex = 0;
    SharedTexts<Unit> m_names;
    SharedTexts<Unit> m_values;
};

template<typename Unit> LXNode* TreeReader<Unit>::read()
{
    if (qsizetype(m_text.size()) > kMaxXmlDocumentLength)
        return nullptr;
    BasicXmlTokenizer<Unit> tokenizer(m_text);
    for (XmlToken token = tokenizer.next(); token.kind != XmlTokenKind::End;
         token = tokenizer.next()) {
        if (token.unterminated)
            return broken();
        if (token.isStartOfElement()) {
            if (!open(token))
                return broken();
            if (token.kind == XmlTokenKind::EmptyElementTag) {
                close(m_open.back().role, token.end());
                m_open.pop_back();
            }
        } else if (token.kind == XmlTokenKind::EndTag) {
            if (m_open.empty() ||
                tagName(token) != slice(m_open.back().nameStart, m_open.back().nameLength))
                return broken();
            close(m_open.back().role, token.start);
            m_open.pop_back();
        } else if (token.kind != XmlTokenKind::Text && !m_open.empty() &&
                   m_open.back().role == Role::Attribute) {
            // A comment, a CDATA section, ...: the text lies around it.
            m_attributeContent = std::max(m_attributeContent, Content::Markup);
        }
    }
    if (!m_open.empty() || !m_root)
        return broken();
    return m_root;
}

template<typename Unit> bool TreeReader<Unit>::open(const XmlToken& tag)
{
    if (m_open.size() >= size_t(kMaxXmlNestingDepth))
        return false;
    Role role = Role::Skipped;
    if (m_open.empty()) {
        if (m_root)
            return false; // a second top-level element
        // The element's own name is not examined: the first top-level element is the tree.
        m_root = new LXNode(tagNumber(tag, Names::type), tagNumber(tag, Names::level));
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
            std::vector<LXAttributeMap::value_type> entries;
            BasicXmlAttributeScanner<Unit> scanner(m_text, tag.start, tag.end());
            for (XmlAttributeSpan span; scanner.next(span);) {
                entries.emplace_back(xmlString(slice(span.nameStart, span.nameLength)),
                                     decodeXmlEntities(slice(span.valueStart, span.valueLength)));
            }
            AppendAttributeMap(m_list) = LXAttributeMap::fromEntries(
                std::move(entries), LXAttributeMap::Duplicates::KeepFirst);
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
        auto* node = new LXNode(tagNumber(tag, Names::type), tagNumber(tag, Names::level));
        parent.node->AddChild(node);
        m_nodes.push_back({node, false});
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

template<typename Unit> void TreeReader<Unit>::close(Role role, int contentEnd)
{
    const size_t depth = m_nodes.size() - 1;
    if (m_collected.size() <= depth)
        m_collected.resize(depth + 1);
    std::vector<LXAttributeMap::value_type>& collected = m_collected[depth];
    switch (role) {
    case Role::Node:
        m_nodes.back().node->SetAttributes(LXAttributeMap::fromEntries(
            {std::make_move_iterator(collected.begin()), std::make_move_iterator(collected.end())},
            LXAttributeMap::Duplicates::KeepLast));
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

template<typename Unit> LXNode* TreeReader<Unit>::broken()
{
    DeleteNodeTree(m_root);
    return nullptr;
}

} // namespace

template<typename Unit> void readXmlTree(XmlUnits<Unit> text, LXNode* holder)
{
    if (LXNode* root = TreeReader<Unit>(text).read())
        holder->AddChild(root);
}

template void readXmlTree(XmlUnits<char16_t>, LXNode*);
template void readXmlTree(XmlUnits<char8_t>, LXNode*);
