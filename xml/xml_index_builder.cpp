#include "xml/xml_index_builder.h"

#include "xml/xml_element_index.h"
#include "xml/xml_result_log.h"
#include "xml/xml_tokenizer.h"

#include <vector>

namespace {

class IndexBuilder
{
public:
    IndexBuilder(QStringView text, XmlElementIndex& index, XmlResultLog& log)
        : m_text(text)
        , m_index(index)
        , m_log(log)
    {}

    bool run();

private:
    struct OpenElement
    {
        int element;
        int nameLength;
    };

    void markNotWellFormed() { m_index[0].flags |= XmlElementRecord::NotWellFormed; }
    int openElement(const XmlToken& tag);
    void closeByEndTag(const XmlToken& endTag);
    void closeUnended(size_t from, int offset2);
    QString nameOf(const OpenElement& open) const
    {
        return m_text.sliced(m_index[open.element].start + 1, open.nameLength).toString();
    }

    QStringView m_text;
    XmlElementIndex& m_index;
    XmlResultLog& m_log;
    std::vector<OpenElement> m_open;
};

bool IndexBuilder::run()
{
    const int length = int(std::min<qsizetype>(m_text.size(), kMaxXmlDocumentLength));
    m_index.reset(length / 64 + 8, length);
    if (m_text.size() > kMaxXmlDocumentLength) {
        m_log.add("document_too_large", {{"length", m_text.size()}});
        markNotWellFormed();
        return false;
    }

    XmlTokenizer tokenizer(m_text, 0, &m_log);
    for (XmlToken token = tokenizer.next(); token.kind != XmlTokenKind::End;
         token = tokenizer.next()) {
        if (token.unterminated) {
            // The text was cut inside a construct: what it would have held is lost.
            markNotWellFormed();
            break;
        }
        if (token.isStartOfElement()) {
            if (m_open.size() >= size_t(kMaxXmlNestingDepth)) {
                m_log.add("nesting_too_deep", {{"offset", token.start}});
                markNotWellFormed();
                closeUnended(0, token.start);
                return false;
            }
            const int element = openElement(token);
            if (token.kind == XmlTokenKind::StartTag)
                m_open.push_back({element, token.nameLength});
        } else if (token.kind == XmlTokenKind::EndTag) {
            closeByEndTag(token);
        }
    }
    closeUnended(0, length);

    const XmlElementRecord& document = m_index[0];
    if (document.firstChild == 0) {
        m_log.add("no_root_element");
        return false;
    }
    const XmlElementRecord& root = m_index[document.firstChild];
    if (root.nextSibling != 0) {
        m_log.add("root_has_sibling", {{"offset", m_index[root.nextSibling].start}});
        return false;
    }
    return !(document.flags & XmlElementRecord::NotWellFormed);
}

int IndexBuilder::openElement(const XmlToken& tag)
{
    const int parent = m_open.empty() ? 0 : m_open.back().element;
    const int element = m_index.append();
    XmlElementRecord& record = m_index[element];
    record.start = tag.start;
    record.length = tag.length;
    record.startTagLength = tag.length;
    record.parent = parent;

    XmlElementRecord& parentRecord = m_index[parent];
    if (parentRecord.firstChild == 0) {
        parentRecord.firstChild = element;
        record.previousSibling = element;
    } else {
        XmlElementRecord& first = m_index[parentRecord.firstChild];
        const int last = first.previousSibling;
        m_index[last].nextSibling = element;
        record.previousSibling = last;
        first.previousSibling = element;
    }
    return element;
}

void IndexBuilder::closeByEndTag(const XmlToken& endTag)
{
    const QStringView name = m_text.sliced(endTag.start + 2, endTag.nameLength);
    for (size_t i = m_open.size(); i-- > 0;) {
        const OpenElement& open = m_open[i];
        if (open.nameLength != endTag.nameLength ||
            m_text.sliced(m_index[open.element].start + 1, open.nameLength) != name)
            continue;
        closeUnended(i + 1, endTag.start);
        XmlElementRecord& record = m_index[open.element];
        record.length = endTag.end() - record.start;
        record.endTagLength = endTag.length;
        m_open.pop_back();
        return;
    }
    markNotWellFormed();
    if (!m_open.empty())
        m_index[m_open.back().element].flags |= XmlElementRecord::HoldsError;
    m_log.add("lone_end_tag", {{"tagname", name.toString()}, {"offset", endTag.start}});
}

// Closes the open elements from m_open[from] inwards as unended: each keeps only its start tag,
// and the children it was thought to hold follow it as siblings under the element that stays
// open (the document at the end of the text).
void IndexBuilder::closeUnended(size_t from, int offset2)
{
    if (from >= m_open.size())
        return;
    const int keeper = from > 0 ? m_open[from - 1].element : 0;
    markNotWellFormed();
    m_index[keeper].flags |= XmlElementRecord::HoldsError;
    for (size_t i = m_open.size(); i-- > from;) {
        XmlElementRecord& record = m_index[m_open[i].element];
        record.length = record.startTagLength;
        record.flags = (record.flags & ~XmlElementRecord::HoldsError) | XmlElementRecord::Unended;
        m_log.add("unended_start_tag",
                  {{"tagname", nameOf(m_open[i])}, {"offset", record.start}, {"offset2", offset2}});
    }
    // Outermost first: each unended element is the keeper's last child when its turn comes, and
    // its children (ending with the next unended element) are spliced in right after it.
    for (size_t i = from; i < m_open.size(); ++i) {
        const int element = m_open[i].element;
        XmlElementRecord& record = m_index[element];
        const int first = record.firstChild;
        if (first == 0)
            continue;
        const int last = m_index[first].previousSibling;
        for (int child = first; child != 0; child = m_index[child].nextSibling)
            m_index[child].parent = keeper;
        record.firstChild = 0;
        record.nextSibling = first;
        m_index[first].previousSibling = element;
        m_index[m_index[keeper].firstChild].previousSibling = last;
    }
    m_open.resize(from);
}

} // namespace

bool buildXmlElementIndex(QStringView text, XmlElementIndex& index, XmlResultLog& log)
{
    return IndexBuilder(text, index, log).run();
}
