// A long project file is read on two threads, the second reading from a start tag near the middle.
// Wherever that tag lies, the tree (or the lack of one, for a broken file) must be the one a single
// reader gives, with the nodes numbered in the order they stand in the file.

#include "model/tree/attribute_node.h"
#include "model/tree/xml_tree_reader.h"
#include "xml/xml_index_builder.h"

#include "tests/model/project/project_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Every node below `node`, in the file's order.
void collectNodes(const AttributeNode& node, std::vector<const AttributeNode*>& nodes)
{
    nodes.push_back(&node);
    for (const AttributeNode* child : node.children())
        collectNodes(*child, nodes);
}

struct Reading
{
    QString tree; // empty: no tree
    bool numberedInFileOrder = true;
    bool secondPartTaken = false;
};

template<typename Unit> Reading readSplit(XmlUnits<Unit> text, std::size_t secondPartFrom)
{
    Reading reading;
    AttributeNode holder(0, 0);
    reading.secondPartTaken = readXmlTreeOnTwoThreads(text, &holder, secondPartFrom);
    if (holder.children().empty())
        return reading;
    AttributeNode* root = holder.children().front();
    reading.tree = testsupport::treeText(*root);
    std::vector<const AttributeNode*> nodes;
    collectNodes(*root, nodes);
    for (size_t i = 1; i < nodes.size(); ++i)
        reading.numberedInFileOrder &= nodes[i - 1]->order < nodes[i]->order;
    DeleteNodeTree(root);
    return reading;
}

// Reads `text` split at every `stride`th '<' and checks each reading against the one-thread
// reading; returns how many splits used the second thread's part.
template<typename Unit> int checkSplits(XmlUnits<Unit> text, int stride, const char* name)
{
    const Reading whole = readSplit(text, text.size());
    EXPECT_FALSE(whole.secondPartTaken);
    int taken = 0;
    int tags = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != u'<' || tags++ % stride != 0)
            continue;
        const Reading split = readSplit(text, at);
        EXPECT_EQ(split.tree, whole.tree) << name << ", second part from " << at;
        EXPECT_TRUE(split.numberedInFileOrder) << name << ", second part from " << at;
        taken += split.secondPartTaken ? 1 : 0;
    }
    return taken;
}

struct Case
{
    const char* name;
    std::string text;
    bool hasTree;
    bool splitsAnywhere; // some split uses the second thread's part
    int stride = 1;      // of the '<', where the second part begins
};

std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<Node Level=\"" + std::to_string(i) + "\">";
    for (int i = 0; i < depth; ++i)
        text += "</Node>";
    return text;
}

const std::string kProject = "<!--?xml version=\"1.0\" encoding=\"UTF-8\"?-->\r\n"
                             "<Node Level=\"1\" Type=\"0\">\r\n"
                             "<Attribute Name=\"k\">first</Attribute>\r\n"
                             "<List Name=\"L\" Index=\"1\">\r\n<ListItem a=\"1\"/>\r\n"
                             "<ListItem b=\"&lt;\"/>\r\n</List>\r\n"
                             "<Node Level=\"2\" Type=\"1\">\r\n"
                             "<Attribute Name=\"Name\">\xe4\xb8\xad &amp; 1</Attribute>\r\n"
                             "<Node Level=\"3\" Type=\"4\">\r\n"
                             "<Attribute Name=\"x\">1</Attribute>\r\n</Node>\r\n"
                             "<Node Level=\"3\" Type=\"5\"/>\r\n"
                             "</Node>\r\n"
                             "<Node Level=\"2\" Type=\"1\">\r\n"
                             "<Node Level=\"3\" Type=\"6\">\r\n"
                             "<Attribute Name=\"y\">2</Attribute>\r\n</Node>\r\n"
                             "<Attribute Name=\"late\">after a child</Attribute>\r\n"
                             "</Node>\r\n"
                             "<Attribute Name=\"k\">second</Attribute>\r\n"
                             "<List Name=\"L\" Index=\"0\"><ListItem c=\"3\"/></List>\r\n"
                             "</Node>\r\n";

const Case kCases[] = {
    {"a project", kProject, true, true},
    {"a project with a prolog and a comment after it",
     "<?xml version=\"1.0\"?>\r\n<!DOCTYPE x>\r\n" + kProject + "<!-- end -->\r\n", true, true},
    {"markup that looks like tags in comments, CDATA and values",
     "<Screen Level=\"1\">"
     "<!-- <Node Level=\"9\"> --><Attribute Name=\"c\"><![CDATA[<Node>]]>&lt;Node&gt;</Attribute>"
     "<Attribute Name=\"m\">a<!-- <x> -->b<?pi <y>?></Attribute>"
     "<Node Level=\"2\"><Attribute Name=\"t\"><b>no text</b></Attribute></Node>"
     "<Node Level=\"2\"/></Screen>",
     true, true},
    {"a node whose children stop at an element of another name",
     "<Node Level=\"1\"><Node Level=\"2\"><Attribute Name=\"p\">1</Attribute><Extra/>"
     "<Attribute Name=\"lost\">x</Attribute><Node Level=\"3\"/></Node>"
     "<Node Level=\"2\"/><Extra><Node Level=\"7\"/></Extra><Node Level=\"2\"/>"
     "<Attribute Name=\"lost\">y</Attribute></Node>",
     true, true},
    {"elements inside a list",
     "<Node><List Name=\"L\" Index=\"2\"><i a=\"1\"/><i><j/></i><i/>"
     "</List><Node/></Node>",
     true, true},
    {"an end tag of another name", "<Node><Node><Node/></Nodx><Node></Nodx></Node>", false, false},
    {"an element left open", "<Node><Node><Node/></Node><Node><Node/></Node>", false, false},
    {"an end tag too many", "<Node><Node/><Node/></Node></Node>", false, false},
    {"a second top-level element", "<Node><Node/><Node/></Node><Node/>", false, false},
    {"a tag cut off", "<Node><Node/><Node/><Node Level=\"3", false, false},
    // Every 31st tag: a second thread per split is slow under the address sanitizer.
    {"nesting up to the limit", nested(kMaxXmlNestingDepth), true, true, 31},
    {"nesting past the limit", nested(kMaxXmlNestingDepth + 1), false, false, 31},
    // The first reader spends a while in the value before the middle, so the second thread makes
    // its nodes first; they are numbered again when the part is taken.
    {"a long value before the middle",
     "<Node><Attribute Name=\"a\">" + std::string(4 << 20, 'x') +
         "</Attribute><Node Level=\"1\"/><Node Level=\"2\"><Node Level=\"3\"/></Node></Node>",
     true, true},
};

TEST(TreeReaderOnTwoThreads, ReadsWhatOneReaderReadsWhereverTheSecondPartBegins)
{
    for (const Case& c : kCases) {
        const std::u8string utf8(c.text.begin(), c.text.end());
        const int taken = checkSplits(XmlUnits<char8_t>(utf8), c.stride, c.name);
        EXPECT_EQ(taken > 0, c.splitsAnywhere) << c.name;
        EXPECT_EQ(!readSplit(XmlUnits<char8_t>(utf8), utf8.size()).tree.isEmpty(), c.hasTree)
            << c.name;

        // A file in a legacy encoding is read from its UTF-16 text the same way.
        const QString utf16 = QString::fromStdString(c.text);
        checkSplits(xmlUnits(utf16), c.stride, c.name);
    }
}

TEST(TreeReaderOnTwoThreads, ALongProjectIsSplitAtTheNextStartTagAfterTheGivenPlace)
{
    // A split that falls in text is moved on to the next start tag (here a program's), and that
    // part is used, so the second thread does its share.
    const std::u8string text(kProject.begin(), kProject.end());
    const auto middle =
        text.find(u8"<Node Level=\"2\" Type=\"1\">\r\n<Node Level=\"3\" Type=\"6\"");
    ASSERT_NE(middle, std::u8string::npos);
    EXPECT_TRUE(readSplit(XmlUnits<char8_t>(text), middle - 10).secondPartTaken);
}

} // namespace

namespace {

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

} // namespace

TEST(TreeReaderOnTwoThreads, APartThatLeavesOuterElementsKeepsTheNestingLimit)
{
    // The part begins at "<Node/>", inside two elements it does not know of, and nests again
    // after leaving one of them. A run of end tags far past the limit leaves more levels than
    // can ever be open: the part gives up there instead of reading them all.
    struct Row
    {
        const char* name;
        std::string text;
        bool hasTree;
    };
    const Row rows[] = {
        {"nesting up to the limit after leaving an element",
         "<Node><Node><Node/></Node>" + nested(kMaxXmlNestingDepth - 1) + "</Node>", true},
        {"nesting past the limit after leaving an element",
         "<Node><Node><Node/></Node>" + nested(kMaxXmlNestingDepth) + "</Node>", false},
        {"end tags far past the limit", "<Node><Node><Node/>" + repeated("</Node>", 200000), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::u8string text(row.text.begin(), row.text.end());
        const Reading split = readSplit(XmlUnits<char8_t>(text), text.find(u8"<Node/>"));
        EXPECT_EQ(split.tree, readSplit(XmlUnits<char8_t>(text), text.size()).tree);
        EXPECT_EQ(!split.tree.isEmpty(), row.hasTree);
        EXPECT_EQ(split.secondPartTaken, row.hasTree);
    }
}
