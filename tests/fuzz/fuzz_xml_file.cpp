// Arbitrary bytes through what opening a project file does: encoding detection, parsing, the
// readers' walk over the document and the attribute tree. What must hold besides "no crash":
//   - the store reads, from the file's bytes and from its decoded text alike, the tree that the
//     store's rules give when they are followed through the document's cursor;
//   - a tree that was read is written and read again unchanged;
//   - edits of a well-formed document keep its index in step with its text.

#include "model/tree/attribute_node.h"
#include "model/tree/xml_tree_reader.h"
#include "model/tree/xml_tree_store.h"
#include "platform/crt_text.h"
#include "xml/xml_doc.h"
#include "xml/xml_result_log.h"
#include "xml/xml_text_file.h"

#include "tests/model/project/project_support.h"
#include "tests/model/xml_doc_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void fail(const char* what, const QString& text)
{
    std::fprintf(stderr, "%s\n%s\n", what, qPrintable(text));
    std::abort();
}

// "Level" and "Type": missing or empty text reads as -1.
int tagNumber(const CXmlDoc& doc, QStringView name)
{
    const QString text = doc.GetAttribute(doc.GetCurrentElement(), name);
    return text.isEmpty() ? -1 : wtoi(text);
}

void readListByCursor(CXmlDoc& doc, AttributeNode* node)
{
    const int element = doc.GetCurrentElement();
    StoredList list;
    list.name = doc.GetAttribute(element, u"Name");
    if (list.name.isEmpty())
        return;
    doc.IntoElement();
    while (doc.FindElement()) {
        AttributeMap& item = AppendAttributeMap(list);
        for (int n = 0;; ++n) {
            const QString key = doc.GetAttributeName(n);
            if (key.isEmpty())
                break;
            if (!item.contains(key))
                item[key] = doc.GetAttribute(doc.GetCurrentElement(), key);
        }
    }
    doc.OutOfElement();
    const int count = int(list.items.size());
    const int index = wtoi(doc.GetAttribute(element, u"Index"));
    list.index = count == 0 ? -1 : (index >= 0 && index < count ? index : 0);
    node->lists()[list.name] = list;
}

// The store's rules, step by step through the cursor of the parsed document: the reference the
// store's one-pass reader is held to.
void readNodeByCursor(CXmlDoc& doc, AttributeNode* parent)
{
    auto* node = new AttributeNode(tagNumber(doc, u"Type"), tagNumber(doc, u"Level"));
    parent->AddChild(node);
    doc.IntoElement();
    while (doc.FindElement()) {
        const int child = doc.GetCurrentElement();
        const QString name = doc.GetTagName(child);
        if (name == u"Attribute") {
            const QString key = doc.GetAttribute(child, u"Name");
            if (!key.isEmpty())
                node->SetAttribute(key, doc.GetElementData(child));
        } else if (name == u"Node") {
            readNodeByCursor(doc, node);
        } else if (name == u"List") {
            readListByCursor(doc, node);
        } else {
            break;
        }
    }
    doc.OutOfElement();
}

// The tree below `holder` as text (empty when there is none), and the tree deleted.
QString takeTree(AttributeNode& holder)
{
    if (holder.children().empty())
        return {};
    AttributeNode* tree = holder.children().front();
    const QString text = testsupport::treeText(*tree);
    DeleteNodeTree(tree);
    return text;
}

XmlFileText settled(const QByteArray& bytes)
{
    XmlFileBytes copy{std::make_unique<char8_t[]>(size_t(bytes.size())), bytes.size()};
    std::copy_n(bytes.constData(), bytes.size(), reinterpret_cast<char*>(copy.data.get()));
    int flags = 0;
    XmlFileText text;
    XmlResultLog log;
    settleXmlFileText(flags, std::move(copy), text, log);
    return text;
}

// What the store reads from the file's bytes and from its decoded text is what the rules give
// for the document parsed from that text: the same tree, or none.
void checkTheStoreReadsByTheRules(const QByteArray& bytes, CXmlDoc& doc)
{
    AttributeNode byCursor(0, 0);
    doc.ResetPos();
    if (doc.IsWellFormed() && doc.FindElement())
        readNodeByCursor(doc, &byCursor);
    const QString expected = takeTree(byCursor);

    const XmlFileText fileText = settled(bytes);
    AttributeNode fromBytes(0, 0);
    XmlTreeStore::ReadTree(fileText, &fromBytes);
    const QString read = takeTree(fromBytes);
    if (read != expected)
        fail("the file's bytes read otherwise than the rules say", expected + u"\n---\n" + read);
    if (fileText.isUtf8) {
        AttributeNode bytesOnTwoThreads(0, 0);
        readXmlTreeOnTwoThreads(XmlUnits<char8_t>(fileText.utf8), &bytesOnTwoThreads,
                                fileText.utf8.size() / 2);
        if (takeTree(bytesOnTwoThreads) != expected)
            fail("the file's bytes read on two threads read otherwise than the rules say",
                 expected);
    }

    XmlFileText text;
    text.text = doc.GetDocument();
    AttributeNode fromText(0, 0);
    XmlTreeStore::ReadTree(text, &fromText);
    if (takeTree(fromText) != expected)
        fail("the decoded text reads otherwise than the rules say", expected);

    // A long file is read on two threads; the text read that way from its middle on.
    AttributeNode onTwoThreads(0, 0);
    const XmlUnits<char16_t> units = xmlUnits(text.text);
    readXmlTreeOnTwoThreads(units, &onTwoThreads, units.size() / 2);
    if (takeTree(onTwoThreads) != expected)
        fail("the text read on two threads reads otherwise than the rules say", expected);
}

void checkTreeSurvivesTheStore(const QByteArray& bytes)
{
    AttributeNode holder(0, 0);
    XmlTreeStore::ReadTree(settled(bytes), &holder);
    if (holder.children().empty())
        return;
    AttributeNode* tree = holder.children().front();
    const QString before = testsupport::treeText(*tree);
    QByteArray written;
    const bool writable = XmlTreeStore::WriteTree(*tree, written);
    DeleteNodeTree(tree);
    // Only a lone surrogate, which a UTF-16 file may hold, has no UTF-8 form.
    if (!writable) {
        if (QStringView(before).isValidUtf16())
            fail("a tree that was read cannot be written", before);
        return;
    }
    if (!CXmlDoc(QString::fromUtf8(written)).IsWellFormed())
        fail("the store wrote a broken document", QString::fromUtf8(written));
    XmlTreeStore::ReadTree(settled(written), &holder);
    if (holder.children().size() != 1)
        fail("the store's document holds no tree", QString::fromUtf8(written));
    const QString after = takeTree(holder);
    if (after != before)
        fail("the tree changed on its way through the store", before + u"\n---\n" + after);
}

void checkEditsKeepTheIndex(CXmlDoc& doc)
{
    doc.ResetPos();
    if (!doc.FindElement())
        return;
    const int root = doc.GetCurrentElement();
    doc.SetAttribute(root, u"fuzz", u"<&\"'>");
    if (doc.FindChildElement()) {
        const int child = doc.GetChildElement();
        doc.SetData(child, u"a]]>b");
        doc.AddElement(u"added", u"x", CXmlDoc::kAddAsChild);
        doc.RemoveElement(child);
    }
    doc.IntoElement();
    doc.AddElement(u"last", u"y&z", CXmlDoc::kAddCData);
    const QString outline = testsupport::xmlOutline(doc);
    CXmlDoc reparsed(doc.GetDocument());
    const QString expected = testsupport::xmlOutline(reparsed);
    if (outline != expected)
        fail("the index went out of step with the text", doc.GetDocument());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int flags = 0;
    QString text;
    XmlResultLog log;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!decodeXmlText(flags, bytes, text, log))
        return 0;
    CXmlDoc doc;
    const bool wellFormed = doc.SetDocument(text);
    // Readers go on with whatever was indexed, well-formed or not.
    testsupport::xmlOutline(doc);
    checkTheStoreReadsByTheRules(bytes, doc);
    if (!wellFormed)
        return 0;
    checkTreeSurvivesTheStore(bytes);
    checkEditsKeepTheIndex(doc);
    return 0;
}
