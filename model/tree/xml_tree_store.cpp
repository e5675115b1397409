#include "model/tree/xml_tree_store.h"

#include "model/tree/attribute_node.h"
#include "model/tree/xml_tree_reader.h"
#include "platform/app_folders.h"
#include "xml/xml_result_log.h"
#include "xml/xml_text_file.h"
#include "xml/xml_tokenizer.h"
#include "xml/xml_utf8_writer.h"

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

} // namespace

bool XmlTreeStore::Save(const QString& path, AttributeNode* holder)
{
    return holder && SaveFile(path, *holder).ok;
}

FileWriteResult XmlTreeStore::SaveFile(const QString& path, const AttributeNode& holder)
{
    if (path.isEmpty() || holder.children().empty())
        return {};
    // The declaration stands in a comment, so the file is UTF-8 without a byte order mark, as
    // CXmlDoc writes a text that declares no encoding.
    QByteArray bytes;
    if (!WriteTree(*holder.children().front(), bytes))
        return {};
    return writeFileAtomically(path, bytes);
}

bool XmlTreeStore::WriteTree(const AttributeNode& root, QByteArray& bytes)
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
    bytes = file.takeBytes();
    return true;
}

bool XmlTreeStore::WriteNode(const AttributeNode& node, XmlUtf8Writer& file)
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
        for (const AttributeMap& item : list.items) {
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
    for (const AttributeNode* child : node.children()) {
        if (!WriteNode(*child, file))
            return false;
    }
    file.appendAscii(QLatin1String("</Node>\r\n"));
    return true;
}

void XmlTreeStore::Load(const QString& path, AttributeNode* holder)
{
    LoadFile(path, holder);
}

FileReadFault XmlTreeStore::LoadFile(const QString& path, AttributeNode* holder)
{
    if (!holder)
        return FileReadFault::None;
    if (path.isEmpty())
        return FileReadFault::CannotOpen;
    // The file's text is parsed where it lies: a UTF-8 project needs no UTF-16 copy of itself,
    // only of the values it holds.
    int flags = 0;
    XmlFileText text;
    XmlResultLog log;
    if (readXmlFileText(flags, text, path, log))
        ReadTree(text, holder);
    return log.fileFault();
}

void XmlTreeStore::ReadTree(const XmlFileText& text, AttributeNode* holder)
{
    if (!holder)
        return;
    if (text.isUtf8)
        readXmlTree(text.utf8, holder);
    else
        readXmlTree(xmlUnits(text.text), holder);
}
