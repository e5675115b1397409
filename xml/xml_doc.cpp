#include "xml/xml_doc.h"

#include "xml/xml_entities.h"
#include "xml/xml_escaping.h"
#include "xml/xml_index_builder.h"
#include "xml/xml_text_file.h"
#include "xml/xml_tokenizer.h"

namespace {

const QLatin1String kLineEnd("\r\n");

// A tag name has to begin like one to be read back as a tag.
bool isValidTagName(QStringView name)
{
    return isXmlAttributeName(name) && isXmlNameStart(name.front().unicode());
}

} // namespace

CXmlDoc::CXmlDoc()
{
    m_index.reset(8, 0);
}

CXmlDoc::CXmlDoc(const QString& text)
{
    SetDocument(text);
}

// --- The whole document ---

bool CXmlDoc::SetDocument(const QString& text)
{
    m_text = text;
    return Parse();
}

bool CXmlDoc::Parse()
{
    m_result.clear();
    ResetPos();
    m_wellFormed = buildXmlElementIndex(m_text, m_index, m_result);
    return m_wellFormed;
}

bool CXmlDoc::Load(const QString& path, qint64 largest)
{
    m_result.clear();
    ResetPos();
    const bool read = readXmlTextFile(m_flags, m_text, path, m_result, largest);
    m_wellFormed = buildXmlElementIndex(m_text, m_index, m_result);
    return read && m_wellFormed;
}

bool CXmlDoc::WriteTextFile(const QString& path)
{
    m_result.clear();
    return writeXmlTextFile(m_flags, m_text, path, m_result);
}

bool CXmlDoc::ReadTextFile(int& flags, QString& text, const QString& path, QString& result)
{
    XmlResultLog log;
    const bool read = readXmlTextFile(flags, text, path, log);
    result = log.text();
    return read;
}

bool CXmlDoc::WriteTextFile(int& flags, const QString& text, const QString& path, QString& result)
{
    XmlResultLog log;
    const bool written = writeXmlTextFile(flags, text, path, log);
    result = log.text();
    return written;
}

// --- The cursor ---

bool CXmlDoc::FindElement(QStringView name)
{
    int candidate = 0;
    if (onNode())
        candidate = m_index.firstChildFrom(m_parent, m_nodeOffset + m_nodeLength);
    else if (m_current)
        candidate = m_index[m_current].nextSibling;
    else
        candidate = m_index[m_parent].firstChild;
    for (; candidate != 0; candidate = m_index[candidate].nextSibling) {
        if (nameMatches(candidate, name)) {
            setCurrent(candidate);
            m_child = 0;
            return true;
        }
    }
    return false;
}

bool CXmlDoc::FindChildElement(QStringView name)
{
    if (!m_current && !FindElement())
        return false;
    int candidate = m_child ? m_index[m_child].nextSibling : m_index[m_current].firstChild;
    for (; candidate != 0; candidate = m_index[candidate].nextSibling) {
        if (nameMatches(candidate, name)) {
            m_child = candidate;
            return true;
        }
    }
    return false;
}

bool CXmlDoc::IntoElement()
{
    if (!m_current)
        return false;
    m_parent = m_current;
    setCurrent(m_child);
    m_child = 0;
    return true;
}

bool CXmlDoc::OutOfElement()
{
    if (!m_parent)
        return false;
    m_child = onNode() ? 0 : m_current;
    setCurrent(m_parent);
    m_parent = m_index[m_parent].parent;
    return true;
}

void CXmlDoc::ResetPos()
{
    m_parent = 0;
    m_child = 0;
    setCurrent(0);
}

void CXmlDoc::ResetChildPos()
{
    m_child = 0;
}

void CXmlDoc::setCurrent(int current)
{
    m_current = current;
    m_nodeType = current ? kNodeElement : kNodeNone;
    m_nodeOffset = 0;
    m_nodeLength = 0;
}

// --- Reading ---

QStringView CXmlDoc::tagNameView(int element) const
{
    const XmlElementRecord& record = m_index[element];
    const QStringView tag = QStringView(m_text).sliced(record.start, record.startTagLength);
    return tag.sliced(1, xmlNameLength(tag, 1));
}

bool CXmlDoc::nameMatches(int element, QStringView name) const
{
    if (name.isEmpty())
        return true;
    // The tag begins with the name and the name ends there: no need to measure the tag's name.
    const XmlElementRecord& record = m_index[element];
    const QStringView tag = QStringView(m_text).sliced(record.start + 1, record.startTagLength - 1);
    return tag.size() > name.size() && tag.startsWith(name) &&
           isXmlNameDelimiter(tag[name.size()].unicode());
}

QString CXmlDoc::GetNodeName() const
{
    if (m_nodeType == kNodeComment)
        return QStringLiteral("#comment");
    return GetTagName(m_current);
}

QString CXmlDoc::GetTagName(int element) const
{
    return isElement(element) ? tagNameView(element).toString() : QString();
}

QString CXmlDoc::GetAttributeName(int n) const
{
    if (!isElement(m_current) || n < 0)
        return {};
    const XmlElementRecord& record = m_index[m_current];
    XmlAttributeScanner scanner(m_text, record.start, record.start + record.startTagLength);
    XmlAttributeSpan attribute;
    for (int i = 0; scanner.next(attribute); ++i) {
        if (i == n)
            return m_text.sliced(attribute.nameStart, attribute.nameLength);
    }
    return {};
}

QString CXmlDoc::GetAttribute(int element, QStringView name) const
{
    if (!isElement(element) || name.isEmpty())
        return {};
    const XmlElementRecord& record = m_index[element];
    const auto value = findXmlAttributeValue(xmlUnits(m_text), record.start,
                                             record.start + record.startTagLength, xmlUnits(name));
    return value ? decodeXmlEntities(*value) : QString();
}

QString CXmlDoc::GetElementData(int element) const
{
    if (!isElement(element))
        return {};
    const XmlElementRecord& record = m_index[element];
    if (record.firstChild != 0)
        return {};
    return decodeXmlContent(QStringView(m_text).sliced(
        record.contentStart(), record.contentEnd() - record.contentStart()));
}

// --- Editing ---

bool CXmlDoc::SetAttribute(int element, QStringView name, QStringView value)
{
    if (!isElement(element) || !isXmlAttributeName(name))
        return false;
    const XmlElementRecord& record = m_index[element];
    QString quoted = QStringLiteral("\"");
    appendXmlEscaped(quoted, value, XmlEscapeMode::Attribute);
    quoted += QLatin1Char('"');

    XmlAttributeScanner scanner(m_text, record.start, record.start + record.startTagLength);
    const QStringView text(m_text);
    XmlAttributeSpan attribute;
    int position = 0;
    int removed = 0;
    QString inserted;
    bool found = false;
    while (scanner.next(attribute)) {
        if (text.sliced(attribute.nameStart, attribute.nameLength) != name)
            continue;
        position = attribute.replaceStart;
        removed = attribute.replaceEnd - attribute.replaceStart;
        inserted = attribute.hasValue ? quoted : QLatin1Char('=') + quoted;
        found = true;
        break;
    }
    if (!found) {
        while (scanner.next(attribute)) {
        }
        position = scanner.insertPosition();
        inserted = QLatin1Char(' ') + name + QLatin1Char('=') + quoted;
    }
    if (!splice(element, position, removed, inserted))
        return false;
    m_index[element].startTagLength += int(inserted.size()) - removed;
    return true;
}

bool CXmlDoc::SetData(int element, QStringView text)
{
    if (element == 0 && m_nodeType == kNodeComment) {
        if (text.contains(u"--") || text.endsWith(u'-'))
            return false;
        const QString comment = QLatin1String("<!--") + text + QLatin1String("-->");
        if (!splice(m_parent, m_nodeOffset, m_nodeLength, comment))
            return false;
        m_nodeLength = int(comment.size());
        return true;
    }
    if (!isElement(element) || m_index[element].firstChild != 0)
        return false;
    return replaceContent(element, escapeXml(text, XmlEscapeMode::Text));
}

bool CXmlDoc::SetElementContent(QStringView text)
{
    if (!isElement(m_current))
        return false;
    const QString escaped = escapeXml(text, XmlEscapeMode::Text);
    const XmlElementRecord& record = m_index[m_current];
    const int contentLength = record.contentEnd() - record.contentStart();
    const qsizetype endTagRoom = tagNameView(m_current).size() + 3;
    if (m_text.size() - contentLength + escaped.size() + endTagRoom > kMaxXmlDocumentLength)
        return false;
    for (int child = record.firstChild; child != 0; child = m_index[child].nextSibling)
        m_index.markRemoved(child);
    m_index[m_current].firstChild = 0;
    m_child = 0;
    return replaceContent(m_current, escaped);
}

bool CXmlDoc::replaceContent(int element, QStringView escapedText)
{
    const XmlElementRecord record = m_index[element];
    if (record.endTagLength != 0) {
        if (!splice(element, record.contentStart(), record.contentEnd() - record.contentStart(),
                    escapedText))
            return false;
        m_index[element].flags &= ~XmlElementRecord::HoldsError;
        return true;
    }
    const QStringView name = tagNameView(element);
    const QString endTag = QLatin1String("</") + name + QLatin1Char('>');
    if (record.flags & XmlElementRecord::Unended) {
        // <x> without an end tag: the content and the end tag go right after the start tag.
        if (!splice(element, record.contentStart(), 0, QString(escapedText + endTag)))
            return false;
    } else {
        // <x/>: the slash goes, the content and the end tag follow. Of <x//> one slash stays
        // and a space keeps the tag from still reading as empty.
        const int slash = record.start + record.startTagLength - 2;
        const bool doubled = m_text[slash - 1] == u'/';
        const QLatin1String tagEnd(doubled ? " >" : ">");
        if (!splice(element, slash, 2, QString(tagEnd + escapedText + endTag)))
            return false;
        m_index[element].startTagLength -= doubled ? 0 : 1;
    }
    XmlElementRecord& changed = m_index[element];
    changed.endTagLength = int(endTag.size());
    changed.flags &= ~(XmlElementRecord::Unended | XmlElementRecord::HoldsError);
    return true;
}

bool CXmlDoc::openEmptyElement(int element)
{
    const XmlElementRecord& record = m_index[element];
    if (element == 0 || record.endTagLength != 0)
        return true;
    if (record.flags & XmlElementRecord::Unended)
        return false; // where its content would end is unknown
    return replaceContent(element, {});
}

bool CXmlDoc::AddElement(QStringView name, QStringView data, int flags)
{
    if (!isValidTagName(name))
        return false;
    const bool asChild = flags & kAddAsChild;
    if (asChild && !isElement(m_current))
        return false;
    const int parent = asChild ? m_current : m_parent;
    int previous = 0;
    int position = 0;
    if (!findInsertion(parent, asChild ? m_child : m_current, !asChild && onNode(), previous,
                       position))
        return false;
    const int element = insertElement(parent, previous, position, name, data, flags);
    if (element == 0)
        return false;
    if (asChild) {
        m_child = element;
    } else {
        setCurrent(element);
        m_child = 0;
    }
    return true;
}

bool CXmlDoc::findInsertion(int parent, int after, bool afterNode, int& previous, int& position)
{
    if (afterNode) {
        position = insertionPointAfter(m_nodeOffset + m_nodeLength);
        const int following = m_index.firstChildFrom(parent, position);
        previous = following ? m_index.previousSibling(following) : m_index.lastChild(parent);
        return true;
    }
    if (after) {
        previous = after;
        position = insertionPointAfter(m_index[after].end());
        return true;
    }
    if (!openEmptyElement(parent))
        return false;
    previous = m_index.lastChild(parent);
    position = m_index[parent].contentEnd();
    return true;
}

int CXmlDoc::insertionPointAfter(int end) const
{
    const QStringView text(m_text);
    if (text.sliced(end).startsWith(kLineEnd))
        return end + 2;
    if (end < text.size() && text[end] == u'\n')
        return end + 1;
    return end;
}

int CXmlDoc::insertElement(int parent, int previous, int position, QStringView name,
                           QStringView data, int flags)
{
    QString markup;
    if (position > 0 && m_text[position - 1] != u'\n')
        markup += kLineEnd;
    const int prefixLength = int(markup.size());
    markup += QLatin1Char('<') + name;
    int startTagLength = 0;
    int endTagLength = 0;
    if (data.isEmpty()) {
        markup += QLatin1String("/>");
        startTagLength = int(name.size()) + 3;
    } else {
        markup += QLatin1Char('>');
        startTagLength = int(name.size()) + 2;
        if (flags & kAddCData)
            appendCDataSections(markup, data);
        else
            appendXmlEscaped(markup, data, XmlEscapeMode::Text);
        markup += QLatin1String("</") + name + QLatin1Char('>');
        endTagLength = int(name.size()) + 3;
    }
    const int length = int(markup.size()) - prefixLength;
    markup += kLineEnd;
    if (!splice(parent, position, 0, markup))
        return 0;

    const int element = m_index.append();
    XmlElementRecord& record = m_index[element];
    record.start = position + prefixLength;
    record.length = length;
    record.startTagLength = startTagLength;
    record.endTagLength = endTagLength;
    m_index.linkAfter(element, parent, previous);
    return element;
}

bool CXmlDoc::AddNode(QStringView text)
{
    if (text.contains(u"--") || text.endsWith(u'-'))
        return false;
    int previous = 0;
    int position = 0;
    if (!findInsertion(m_parent, m_current, onNode(), previous, position))
        return false;
    QString markup;
    if (position > 0 && m_text[position - 1] != u'\n')
        markup += kLineEnd;
    const int prefixLength = int(markup.size());
    markup += QLatin1String("<!--") + text + QLatin1String("-->");
    const int length = int(markup.size()) - prefixLength;
    markup += kLineEnd;
    if (!splice(m_parent, position, 0, markup))
        return false;
    setCurrent(0);
    m_child = 0;
    m_nodeType = kNodeComment;
    m_nodeOffset = position + prefixLength;
    m_nodeLength = length;
    return true;
}

bool CXmlDoc::RemoveElement(int element)
{
    if (!isElement(element))
        return false;
    const XmlElementRecord record = m_index[element];
    const int end = insertionPointAfter(record.end());
    const int previous = m_index.previousSibling(element);

    if (m_index.encloses(element, m_parent)) {
        m_parent = record.parent;
        setCurrent(previous);
        m_child = 0;
    } else if (m_current == element) {
        setCurrent(previous);
        m_child = 0;
    } else if (m_child == element) {
        m_child = previous;
    } else if (onNode()) {
        setCurrent(m_current); // the comment may move; the cursor leaves it
    }

    m_index.unlink(element);
    m_index.markRemoved(element);
    splice(record.parent, record.start, end - record.start, {});
    return true;
}

bool CXmlDoc::splice(int container, int position, int removed, QStringView inserted)
{
    const int delta = int(inserted.size()) - removed;
    if (m_text.size() + delta > kMaxXmlDocumentLength)
        return false;
    m_text.replace(position, removed, inserted.data(), inserted.size());
    if (delta != 0)
        m_index.shiftFollowing(container, position, delta);
    return true;
}
