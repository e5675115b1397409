#include "model/xml_data_access.h"

#include "model/lx_node.h"
#include "model/xml_doc.h"
#include "model/xml_tokenizer.h"
#include "model/xml_utf8_writer.h"
#include "platform/app_folders.h"
#include "platform/atomic_file.h"
#include "platform/crt_text.h"

namespace {

// The first line of every project file: the declaration's text inside a comment.
const char16_t kDeclarationComment[] = u"?xml version=\"1.0\" encoding=\"UTF-8\"?";

// The layout of the file is the one CXmlDoc gives elements added one after another: one element
// per line with CR LF, no indentation, an element without content written as <x/>. The bytes are
// written directly rather than through those edits, as large projects are saved often.
const QLatin1String kCommentEnd("-->\r\n");
const QLatin1String kStartTagEnd(">\r\n");
const QLatin1String kEmptyElementEnd("/>\r\n");

void appendQuoted(XmlUtf8Writer& file, QStringView value)
{
    file.appendAscii(QLatin1String("\""));
    file.appendEscaped(value, XmlEscapeMode::Attribute);
    file.appendAscii(QLatin1String("\""));
}

// "Level" and "Type": missing or empty text reads as -1.
int readTag(const CXmlDoc& doc, int element, QStringView name)
{
    const QString text = doc.GetAttribute(element, name);
    return text.isEmpty() ? -1 : wtoi(text);
}

} // namespace

bool HXmlDataAccess::Save(const QString& path, LXNode* holder)
{
    if (path.isEmpty() || !holder || holder->children().empty())
        return false;
    // The declaration stands in a comment, so the file is UTF-8 without a byte order mark, as
    // CXmlDoc writes a text that declares no encoding.
    QByteArray bytes;
    return WriteTree(*holder->children().front(), bytes) && writeFileAtomically(path, bytes);
}

bool HXmlDataAccess::WriteTree(const LXNode& root, QByteArray& bytes)
{
    XmlUtf8Writer file;
    file.appendAscii(QLatin1String("<!--"));
    file.append(kDeclarationComment);
    file.appendAscii(kCommentEnd);
    file.appendAscii(QLatin1String("<!--"));
    file.append(GetProductVersionName());
    file.appendAscii(kCommentEnd);
    if (!WriteNode(root, file) || !file.isValid())
        return false;
    bytes = file.bytes();
    return true;
}

bool HXmlDataAccess::WriteNode(const LXNode& node, XmlUtf8Writer& file)
{
    file.appendAscii(QLatin1String("<Node Level=\""));
    file.appendNumber(node.level);
    file.appendAscii(QLatin1String("\" Type=\""));
    file.appendNumber(node.type);
    file.appendAscii(QLatin1String("\""));
    if (node.attributes().empty() && node.lists().empty() && node.children().empty()) {
        file.appendAscii(kEmptyElementEnd);
        return true;
    }
    file.appendAscii(kStartTagEnd);
    for (const auto& [name, value] : node.attributes()) {
        file.appendAscii(QLatin1String("<Attribute Name="));
        appendQuoted(file, name);
        file.appendAscii(QLatin1String(">"));
        file.appendEscaped(value, XmlEscapeMode::Text);
        file.appendAscii(QLatin1String("</Attribute>\r\n"));
    }
    for (const auto& [name, list] : node.lists()) {
        file.appendAscii(QLatin1String("<List Name="));
        appendQuoted(file, name);
        file.appendAscii(QLatin1String(" Index=\""));
        file.appendNumber(list.index);
        file.appendAscii(QLatin1String("\""));
        if (list.items.empty()) {
            file.appendAscii(kEmptyElementEnd);
            continue;
        }
        file.appendAscii(kStartTagEnd);
        for (const LXAttributeMap& item : list.items) {
            file.appendAscii(QLatin1String("<ListItem"));
            for (const auto& [key, value] : item) {
                if (!isXmlAttributeName(key))
                    return false;
                file.appendAscii(QLatin1String(" "));
                file.append(key);
                file.appendAscii(QLatin1String("="));
                appendQuoted(file, value);
            }
            file.appendAscii(kEmptyElementEnd);
        }
        file.appendAscii(QLatin1String("</List>\r\n"));
    }
    for (const LXNode* child : node.children()) {
        if (!WriteNode(*child, file))
            return false;
    }
    file.appendAscii(QLatin1String("</Node>\r\n"));
    return true;
}

void HXmlDataAccess::Load(const QString& path, LXNode* holder)
{
    if (path.isEmpty() || !holder)
        return;
    CXmlDoc doc;
    if (doc.Load(path))
        ReadTree(doc, holder);
}

void HXmlDataAccess::ReadTree(CXmlDoc& doc, LXNode* holder)
{
    doc.ResetPos();
    // The element's own name is not examined: the first top-level element is the tree.
    if (holder && doc.FindElement())
        ReadNode(doc, holder);
}

void HXmlDataAccess::ReadNode(CXmlDoc& doc, LXNode* parent)
{
    const int element = doc.GetCurrentElement();
    auto* node = new LXNode(readTag(doc, element, u"Type"), readTag(doc, element, u"Level"));
    parent->AddChild(node);

    doc.IntoElement();
    while (doc.FindElement()) {
        const int child = doc.GetCurrentElement();
        if (doc.HasTagName(child, u"Attribute")) {
            QString name = doc.GetAttribute(child, u"Name");
            if (!name.isEmpty())
                node->SetAttribute(std::move(name), doc.GetElementData(child));
        } else if (doc.HasTagName(child, u"Node")) {
            ReadNode(doc, node);
        } else if (doc.HasTagName(child, u"List")) {
            ReadList(doc, node);
        } else {
            break; // an element of another name ends this node's children
        }
    }
    doc.OutOfElement();
}

void HXmlDataAccess::ReadList(CXmlDoc& doc, LXNode* node)
{
    const int element = doc.GetCurrentElement();
    LXList list;
    list.name = doc.GetAttribute(element, u"Name");
    if (list.name.isEmpty())
        return;
    doc.IntoElement();
    while (doc.FindElement()) {
        LXAttributeMap& item = AppendAttributeMap(list);
        // Of two attributes with one name the first counts, as a look-up by name finds it.
        for (auto& [key, value] : doc.GetAttributes(doc.GetCurrentElement()))
            item.try_emplace(std::move(key), std::move(value));
    }
    doc.OutOfElement();
    const int count = int(list.items.size());
    const int index = wtoi(doc.GetAttribute(element, u"Index"));
    list.index = count == 0 ? -1 : (index >= 0 && index < count ? index : 0);
    const QString name = list.name;
    node->lists().insert_or_assign(name, std::move(list));
}
