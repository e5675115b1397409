// Arbitrary bytes through what opening a project file does: encoding detection, parsing, the
// readers' walk over the document and the attribute tree. What must hold besides "no crash":
//   - the store reads the same tree from the file's bytes as from its UTF-16 text;
//   - a tree that was read is written and read again unchanged;
//   - edits of a well-formed document keep its index in step with its text.

#include "model/lx_node.h"
#include "model/xml_data_access.h"
#include "model/xml_doc.h"
#include "model/xml_result_log.h"
#include "model/xml_text_file.h"

#include "tests/model/project_support.h"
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

void checkTreeSurvivesTheStore(CXmlDoc& doc)
{
    LXNode holder(0, 0);
    HXmlDataAccess::ReadTree(doc, &holder);
    if (holder.children().empty())
        return;
    LXNode* tree = holder.children().front();
    const QString before = testsupport::treeText(*tree);
    QByteArray bytes;
    const bool writable = HXmlDataAccess::WriteTree(*tree, bytes);
    DeleteNodeTree(tree);
    // Only a lone surrogate, which a UTF-16 file may hold, has no UTF-8 form.
    if (!writable) {
        if (QStringView(before).isValidUtf16())
            fail("a tree that was read cannot be written", before);
        return;
    }

    const QString written = QString::fromUtf8(bytes);
    CXmlDoc reread(written);
    if (!reread.IsWellFormed())
        fail("the store wrote a broken document", written);
    HXmlDataAccess::ReadTree(reread, &holder);
    if (holder.children().size() != 1)
        fail("the store's document holds no tree", written);
    const QString after = testsupport::treeText(*holder.children().front());
    DeleteNodeTree(holder.children().front());
    if (after != before)
        fail("the tree changed on its way through the store", before + u"\n---\n" + after);
}

// The store parses a UTF-8 file in its bytes; what it reads must be what the document of the
// decoded text gives, a tree or none.
void checkTheBytesReadAsTheText(const QByteArray& bytes, CXmlDoc& doc)
{
    XmlFileBytes copy{std::make_unique<char8_t[]>(size_t(bytes.size())), bytes.size()};
    std::copy_n(bytes.constData(), bytes.size(), reinterpret_cast<char*>(copy.data.get()));
    int flags = 0;
    XmlFileText text;
    XmlResultLog log;
    if (!settleXmlFileText(flags, std::move(copy), text, log))
        fail("bytes that decode were not settled", doc.GetDocument());
    LXNode fromBytes(0, 0);
    HXmlDataAccess::ReadTree(text, &fromBytes);
    LXNode fromText(0, 0);
    if (doc.IsWellFormed())
        HXmlDataAccess::ReadTree(doc, &fromText);
    const auto dump = [](LXNode& holder) {
        QString tree;
        if (!holder.children().empty()) {
            tree = testsupport::treeText(*holder.children().front());
            DeleteNodeTree(holder.children().front());
        }
        return tree;
    };
    const QString expected = dump(fromText);
    const QString read = dump(fromBytes);
    if (read != expected)
        fail("the bytes read otherwise than the text", expected + u"\n---\n" + read);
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
    checkTheBytesReadAsTheText(bytes, doc);
    if (!wellFormed)
        return 0;
    checkTreeSurvivesTheStore(doc);
    checkEditsKeepTheIndex(doc);
    return 0;
}
