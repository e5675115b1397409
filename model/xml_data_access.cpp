#include "model/xml_data_access.h"

#include "model/lx_node.h"
#include "model/xml_doc.h"
#include "platform/app_folders.h"
#include "platform/crt_text.h"

namespace {

// The first line of every project file: the declaration's text inside a comment.
const char16_t kDeclarationComment[] = u"?xml version=\"1.0\" encoding=\"UTF-8\"?";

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
    CXmlDoc doc;
    return WriteTree(doc, *holder->children().front()) && doc.WriteTextFile(path);
}

bool HXmlDataAccess::WriteTree(CXmlDoc& doc, const LXNode& root)
{
    return doc.AddNode(kDeclarationComment) && doc.AddNode(GetProductVersionName()) &&
           WriteNode(doc, root);
}

bool HXmlDataAccess::WriteNode(CXmlDoc& doc, const LXNode& node)
{
    if (!doc.AddElement(u"Node"))
        return false;
    const int element = doc.GetCurrentElement();
    if (!doc.SetAttribute(element, u"Level", formatInt(node.level)) ||
        !doc.SetAttribute(element, u"Type", formatInt(node.type)) || !doc.IntoElement())
        return false;
    for (const auto& [name, value] : node.attributes()) {
        if (!doc.AddElement(u"Attribute"))
            return false;
        const int attribute = doc.GetCurrentElement();
        if (!doc.SetAttribute(attribute, u"Name", name) || !doc.SetData(attribute, value))
            return false;
    }
    for (const auto& [name, list] : node.lists()) {
        if (!doc.AddElement(u"List"))
            return false;
        const int listElement = doc.GetCurrentElement();
        if (!doc.SetAttribute(listElement, u"Name", name) ||
            !doc.SetAttribute(listElement, u"Index", formatInt(list.index)) || !doc.IntoElement())
            return false;
        for (const LXAttributeMap& item : list.items) {
            if (!doc.AddElement(u"ListItem"))
                return false;
            const int itemElement = doc.GetCurrentElement();
            for (const auto& [key, value] : item) {
                if (!doc.SetAttribute(itemElement, key, value))
                    return false;
            }
        }
        doc.OutOfElement();
    }
    for (const LXNode* child : node.children()) {
        if (!WriteNode(doc, *child))
            return false;
    }
    return doc.OutOfElement();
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
        const QString tag = doc.GetTagName(child);
        if (tag == u"Node") {
            ReadNode(doc, node);
        } else if (tag == u"Attribute") {
            const QString name = doc.GetAttribute(child, u"Name");
            if (!name.isEmpty())
                node->SetAttribute(name, doc.GetElementData(child));
        } else if (tag == u"List") {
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
