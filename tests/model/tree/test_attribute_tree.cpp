#include "model/tree/attribute_node.h"
#include "model/tree/xml_tree_store.h"
#include "platform/app_folders.h"
#include "xml/xml_doc.h"
#include "xml/xml_text_file.h"

#include "tests/model/project/project_support.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;
using testsupport::readFile;
using testsupport::runLxtool;
using testsupport::ToolRun;
using testsupport::writeFile;

namespace {

// Deletes a tree that a test built or loaded.
struct TreeDeleter
{
    void operator()(AttributeNode* root) const { DeleteNodeTree(root); }
};
using Tree = std::unique_ptr<AttributeNode, TreeDeleter>;

class AttributeTree : public ::testing::Test
{
protected:
    QString file(const QString& name) const { return m_folder.filePath(name); }

    // The tree the store reads from `path`; null when it attaches none.
    static Tree load(const QString& path)
    {
        AttributeNode holder(0, 0);
        XmlTreeStore().Load(path, &holder);
        if (holder.children().empty())
            return nullptr;
        EXPECT_EQ(holder.children().size(), 1u);
        AttributeNode* root = holder.children().front();
        holder.RemoveChild(root);
        return Tree(root);
    }

    static bool save(const QString& path, AttributeNode& root)
    {
        AttributeNode holder(0, 0);
        holder.AddChild(&root);
        const bool saved = XmlTreeStore().Save(path, &holder);
        holder.RemoveChild(&root);
        return saved;
    }

    // A screen with attributes set out of name order, a list, and programs with areas.
    static Tree sampleScreen()
    {
        Tree screen(new AttributeNode(0, 1));
        screen->SetAttribute(u"color"_s, u""_s);
        screen->SetAttributeInt(u"CardType"_s, 5);
        screen->SetAttribute(u"\uffff"_s, u"last"_s);
        screen->SetAttribute(u"\U0001F600"_s, u"before U+FFFF in code units"_s);
        screen->SetAttributeInt(u"B"_s, -2);
        StoredList& list = screen->lists()[u"L"_s];
        list.name = u"L"_s;
        list.index = 1;
        AttributeMap& first = AppendAttributeMap(list);
        first[u"b"_s] = u"x\"y"_s;
        first[u"a"_s] = u"1"_s;
        AppendAttributeMap(list);
        screen->lists()[u"E"_s].name = u"E"_s;

        auto* program = new AttributeNode(1, 2);
        program->SetAttribute(u"n"_s, u"<&>\"'\r\nz"_s);
        screen->AddChild(program);
        auto* withArea = new AttributeNode(1, 2);
        screen->AddChild(withArea);
        auto* area = new AttributeNode(4, 3);
        area->SetAttributeInt(u"x"_s, 1);
        withArea->AddChild(area);
        screen->AddChild(new AttributeNode(1, 2));
        return screen;
    }

    QTemporaryDir m_folder;
};

TEST(StoredObject, AttributesReadAsTheCRunTimeReadsThem)
{
    StoredObject data(3, 2);
    EXPECT_EQ(data.type, 3);
    EXPECT_EQ(data.level, 2);
    EXPECT_FALSE(data.SetAttribute(u""_s, u"x"_s));
    EXPECT_TRUE(data.attributes().empty());
    const std::pair<const char16_t*, int> numbers[] = {
        {u"42", 42}, {u"  -12abc", -12},           {u"+7", 7}, {u"2x", 2}, {u"x2", 0},
        {u"", 0},    {u"99999999999", 2147483647},
    };
    for (const auto& [text, value] : numbers) {
        ASSERT_TRUE(data.SetAttribute(u"n"_s, QString::fromUtf16(text)));
        EXPECT_EQ(data.GetAttributeInt(u"n"_s), value) << QString::fromUtf16(text).toStdString();
    }
    data.SetAttributeInt(u"n"_s, -5);
    EXPECT_EQ(data.GetAttribute(u"n"_s), u"-5"_s);
    // Reading an absent name adds it, empty, so that the next save writes it.
    EXPECT_EQ(data.GetAttributeInt(u"absent"_s), 0);
    EXPECT_EQ(data.attributes().count(u"absent"_s), 1u);
    EXPECT_EQ(data.attributes().at(u"absent"_s), QString());
}

TEST(AttributeMap, KeepsNamesInCodeUnitOrderHoweverTheyCome)
{
    // Handed over at once, out of order and with a name twice: the first or the last one stays.
    const std::vector<AttributeMap::value_type> entries{{u"b"_s, u"1"_s}, {u"\uffff"_s, u"2"_s},
                                                        {u"B"_s, u"3"_s}, {u"\U0001F600"_s, u"4"_s},
                                                        {u"b"_s, u"5"_s}, {u"a"_s, u"6"_s}};
    const auto first = AttributeMap::fromEntries(entries, AttributeMap::Duplicates::KeepFirst);
    const auto last = AttributeMap::fromEntries(entries, AttributeMap::Duplicates::KeepLast);
    QStringList names;
    for (const auto& [name, value] : last)
        names += name;
    EXPECT_EQ(names, (QStringList{u"B"_s, u"a"_s, u"b"_s, u"\U0001F600"_s, u"\uffff"_s}));
    EXPECT_EQ(first.at(u"b"), u"1"_s);
    EXPECT_EQ(last.at(u"b"), u"5"_s);
    EXPECT_EQ(first.size(), last.size());

    // Set one at a time, as the records set them.
    AttributeMap map;
    map.insert_or_assign(u"m"_s, u"1"_s);
    map.insert_or_assign(u"c"_s, u"2"_s);
    map[u"z"_s];
    map.insert_or_assign(u"c"_s, u"3"_s);
    EXPECT_EQ(map, (AttributeMap{{u"z"_s, u""_s}, {u"c"_s, u"3"_s}, {u"m"_s, u"1"_s}}));
    map.assign(u"c"_s, u"4");
    map.assign(u"d"_s, u"5");
    map.assign(u"m"_s, u"1");
    EXPECT_EQ(
        map, (AttributeMap{{u"z"_s, u""_s}, {u"c"_s, u"4"_s}, {u"d"_s, u"5"_s}, {u"m"_s, u"1"_s}}));
    EXPECT_EQ(map.find(u"absent"), map.end());
    EXPECT_THROW(map.at(u"absent"), std::out_of_range);
}

TEST(AttributeMap, FindsEachNameInMapsThatHoldItElsewhereOrNotAtAll)
{
    // Maps of one size, as the nodes of several kinds, read in turn with the same names: a place
    // found in one map must never answer for another.
    const std::vector<AttributeMap> maps{
        {{u"a"_s, u"1"_s}, {u"c"_s, u"2"_s}, {u"e"_s, u"3"_s}},
        {{u"b"_s, u"4"_s}, {u"c"_s, u"5"_s}, {u"d"_s, u"6"_s}},
        {{u"c"_s, u"7"_s}, {u"d"_s, u"8"_s}, {u"f"_s, u"9"_s}},
        {{u"a"_s, u"0"_s}, {u"b"_s, u"0"_s}, {u"f"_s, u"0"_s}},
    };
    const QString names[] = {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s, u""_s};
    // A name built in one buffer over and over, as keys with a suffix are.
    QString built;
    for (int round = 0; round < 3; ++round) {
        for (const AttributeMap& map : maps) {
            for (const QString& name : names) {
                const auto expected = std::find_if(
                    map.begin(), map.end(), [&](const auto& entry) { return entry.first == name; });
                EXPECT_EQ(map.find(name), expected) << name.toStdString();
                built.resize(0);
                built.append(name);
                EXPECT_EQ(map.find(built), expected) << name.toStdString();
            }
        }
    }
    // An empty name, as a record may set one, is found by an empty name of either form.
    AttributeMap withEmpty{{u"a"_s, u"1"_s}};
    withEmpty[QString()] = u"2"_s;
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(withEmpty.find(QString()), withEmpty.end());
        EXPECT_EQ(withEmpty.find(u""_s)->second, u"2"_s);
        EXPECT_EQ(withEmpty.find(u"a"_s)->second, u"1"_s);
    }
}

TEST(AttributeMap, FindsNamesInManyMapsOfOneSizeAndOfOthers)
{
    // Maps drawn from one pool of names, most of one size, looked up with far more names than
    // places are remembered for, each name in its own text and in one buffer used over and over,
    // and maps grown between rounds: a place found in one map must never answer for another.
    std::mt19937 random(7);
    std::vector<QString> pool;
    for (int i = 0; i < 1500; ++i)
        pool.push_back(u"k%1"_s.arg(i));
    std::vector<AttributeMap> maps;
    for (int m = 0; m < 12; ++m) {
        const int size = m < 8 ? 40 : 10 + 13 * m;
        std::vector<AttributeMap::value_type> entries;
        for (int i = 0; i < size; ++i)
            entries.emplace_back(pool[random() % pool.size()], u"v"_s);
        maps.push_back(
            AttributeMap::fromEntries(std::move(entries), AttributeMap::Duplicates::KeepFirst));
    }
    QString built;
    int wrong = 0;
    for (int round = 0; round < 3; ++round) {
        for (const QString& name : pool) {
            built.resize(0);
            built.append(name);
            for (const AttributeMap& map : maps) {
                const auto expected = std::find_if(
                    map.begin(), map.end(), [&](const auto& entry) { return entry.first == name; });
                wrong += map.find(name) != expected ? 1 : 0;
                wrong += map.find(built) != expected ? 1 : 0;
            }
        }
        for (AttributeMap& map : maps)
            map.insert_or_assign(pool[random() % pool.size()], u"w"_s);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(AttributeNode, CopiesTakeAttributesAndANewerOrder)
{
    AttributeNode parent(1, 2);
    auto* child = new AttributeNode(4, 3);
    parent.AddChild(child);
    parent.SetAttribute(u"k"_s, u"v"_s);
    parent.lists()[u"L"_s].name = u"L"_s;
    EXPECT_LT(parent.order, child->order);

    AttributeNode copy(parent);
    EXPECT_GT(copy.order, child->order);
    EXPECT_EQ(copy.type, 1);
    EXPECT_EQ(copy.level, 2);
    EXPECT_EQ(copy.attributes(), parent.attributes());
    EXPECT_TRUE(copy.lists().empty());
    EXPECT_TRUE(copy.children().empty());
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(child->parent(), &parent);
    DeleteNodeTree(child);
    EXPECT_TRUE(parent.children().empty());
}

TEST_F(AttributeTree, SaveWritesTheTreeByteForByte)
{
    Tree screen = sampleScreen();
    const QString path = file(u"screen.lx3"_s);
    ASSERT_TRUE(save(path, *screen));
    const QString expected =
        u"<!--?xml version=\"1.0\" encoding=\"UTF-8\"?-->\r\n"
        u"<!--"_s +
        GetProductVersionName() +
        u"-->\r\n"
        u"<Node Level=\"1\" Type=\"0\">\r\n"
        u"<Attribute Name=\"B\">-2</Attribute>\r\n"
        u"<Attribute Name=\"CardType\">5</Attribute>\r\n"
        u"<Attribute Name=\"color\"></Attribute>\r\n"
        u"<Attribute Name=\"\U0001F600\">before U+FFFF in code units</Attribute>\r\n"
        u"<Attribute Name=\"\uffff\">last</Attribute>\r\n"
        u"<List Name=\"E\" Index=\"-1\"/>\r\n"
        u"<List Name=\"L\" Index=\"1\">\r\n"
        u"<ListItem a=\"1\" b=\"x&quot;y\"/>\r\n"
        u"<ListItem/>\r\n"
        u"</List>\r\n"
        u"<Node Level=\"2\" Type=\"1\">\r\n"
        u"<Attribute Name=\"n\">&lt;&amp;&gt;\"'\r\nz</Attribute>\r\n"
        u"</Node>\r\n"
        u"<Node Level=\"2\" Type=\"1\">\r\n"
        u"<Node Level=\"3\" Type=\"4\">\r\n"
        u"<Attribute Name=\"x\">1</Attribute>\r\n"
        u"</Node>\r\n"
        u"</Node>\r\n"
        u"<Node Level=\"2\" Type=\"1\"/>\r\n"
        u"</Node>\r\n"_s;
    EXPECT_EQ(readFile(path), expected.toUtf8());
}

TEST_F(AttributeTree, WhatIsSavedLoadsBackTheSame)
{
    Tree screen = sampleScreen();
    ASSERT_TRUE(save(file(u"a.lx3"_s), *screen));
    Tree loaded = load(file(u"a.lx3"_s));
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(save(file(u"b.lx3"_s), *loaded));
    EXPECT_EQ(readFile(file(u"b.lx3"_s)), readFile(file(u"a.lx3"_s)));

    EXPECT_EQ(loaded->attributes(), screen->attributes());
    EXPECT_EQ(loaded->lists().at(u"L"_s).index, 1);
    EXPECT_EQ(loaded->lists().at(u"L"_s).items, screen->lists().at(u"L"_s).items);
    EXPECT_EQ(loaded->lists().at(u"E"_s).index, -1);
    ASSERT_EQ(loaded->children().size(), 3u);
    // Loaded nodes are numbered afresh in the order they were saved.
    EXPECT_LT(loaded->children()[0]->order, loaded->children()[1]->order);
    EXPECT_EQ(loaded->children()[0]->attributes().at(u"n"_s), u"<&>\"'\r\nz"_s);
    EXPECT_EQ(loaded->children()[1]->children().front()->type, 4);

    // The developer tool shows the same tree for both files.
    const ToolRun first = runLxtool({u"tree-dump"_s, file(u"a.lx3"_s)});
    const ToolRun second = runLxtool({u"tree-dump"_s, file(u"b.lx3"_s)});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(second.out, first.out);
    const QStringList lines = QString::fromUtf8(first.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], u"Node level=1 type=0 B=\"-2\" CardType=\"5\" color=\"\" "
                        u"\U0001F600=\"before U+FFFF in code units\" \uffff=\"last\""_s);
    EXPECT_EQ(lines[2], u"  List \"L\" index=1"_s);
    EXPECT_EQ(lines[3], u"    [0] a=\"1\" b=\"x\\\"y\""_s);
    EXPECT_EQ(lines[5], u"  Node level=2 type=1 n=\"<&>\\\"'\\r\\nz\""_s);
    EXPECT_EQ(lines[7], u"    Node level=3 type=4 x=\"1\""_s);
}

TEST_F(AttributeTree, ReaderFollowsTheStoresRules)
{
    const QString path = file(u"hand.lx3"_s);
    ASSERT_TRUE(writeFile(path, "<?xml version=\"1.0\"?>\r\n<!-- any name at the top -->\r\n"
                                "<Screen Level=\"1x\">\r\n"
                                "<Attribute>no name</Attribute>\r\n"
                                "<Attribute Name=\"\">empty name</Attribute>\r\n"
                                "<Attribute Name=\"k\">first</Attribute>\r\n"
                                "<Attribute Name=\"k\">second</Attribute>\r\n"
                                "<Attribute Name=\"e\"/>\r\n"
                                "<Attribute Name=\"c\"><![CDATA[<x>]]> &amp;</Attribute>\r\n"
                                "<List Name=\"big\" Index=\"7\"><i a=\"1\"/><i/>"
                                "<i b=\"2\" b=\"3\" c='&lt;'/></List>\r\n"
                                "<List Name=\"ok\" Index=\"1\"><i/><i/></List>\r\n"
                                "<List Name=\"none\" Index=\"0\"></List>\r\n"
                                "<List Index=\"0\"><i/></List>\r\n"
                                "<List Name=\"neg\" Index=\"-2\"><i/></List>\r\n"
                                "<Node Type=\"1\" Level=\"\">\r\n"
                                "<Attribute Name=\"p\">1</Attribute>\r\n"
                                "<Extra/>\r\n"
                                "<Attribute Name=\"lost\">x</Attribute>\r\n"
                                "<Node Level=\"3\" Type=\"1\"/>\r\n"
                                "</Node>\r\n"
                                "<Node Level=\"2\" Type=\"2x\"/>\r\n"
                                "<Extra/>\r\n"
                                "<Node Level=\"2\" Type=\"3\"/>\r\n"
                                "</Screen>\r\n"));
    Tree screen = load(path);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->level, 1);
    EXPECT_EQ(screen->type, -1);
    const AttributeMap attributes{{u"k"_s, u"second"_s}, {u"e"_s, u""_s}, {u"c"_s, u"<x> &"_s}};
    EXPECT_EQ(screen->attributes(), attributes);

    const auto& lists = screen->lists();
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(lists.at(u"big"_s).index, 0);
    const std::vector<AttributeMap> bigItems{
        {{u"a"_s, u"1"_s}}, {}, {{u"b"_s, u"2"_s}, {u"c"_s, u"<"_s}}};
    EXPECT_EQ(lists.at(u"big"_s).items, bigItems);
    EXPECT_EQ(lists.at(u"ok"_s).index, 1);
    EXPECT_EQ(lists.at(u"none"_s).index, -1);
    EXPECT_EQ(lists.at(u"neg"_s).index, 0);

    ASSERT_EQ(screen->children().size(), 2u);
    const AttributeNode& stopped = *screen->children()[0];
    EXPECT_EQ(stopped.level, -1);
    EXPECT_EQ(stopped.type, 1);
    EXPECT_EQ(stopped.attributes(), (AttributeMap{{u"p"_s, u"1"_s}}));
    EXPECT_TRUE(stopped.children().empty());
    EXPECT_EQ(screen->children()[1]->type, 2);
}

TEST_F(AttributeTree, AttributeNamesReadAlikeHoweverTheTagSpellsThem)
{
    // The store's own spelling (Name="..." first) is read without the attribute scan: every
    // other spelling must give what the scan gives.
    const char* const tags[] = {
        "<Attribute Name=\"a\">",
        "<Attribute  Name=\"b\">",
        "<Attribute Name='c'>",
        "<Attribute Other=\"x\" Name=\"d\">",
        "<Attribute Name=\"e\" Name=\"z\">",
        "<Attribute Name=\"f>g\">",
        "<Attribute Name = \"h\">",
        "<Attribute Name=\"i&amp;j\">",
        "<Attribute Name=\"k\"x>",
        "<Attribute Namex=\"l\">",
        "<Attribute Name=\"\">",
    };
    QByteArray text = "<Node Level=\"1\" Type=\"0\">\r\n";
    for (size_t i = 0; i < std::size(tags); ++i)
        text += tags[i] + QByteArray::number(qulonglong(i)) + "</Attribute>\r\n";
    text += "<Attribute Name=\"m\"/>\r\n</Node>\r\n";
    const QString path = file(u"names.lx3"_s);
    ASSERT_TRUE(writeFile(path, text));
    Tree screen = load(path);
    ASSERT_NE(screen, nullptr);
    const AttributeMap expected{
        {u"a"_s, u"0"_s}, {u"b"_s, u"1"_s},   {u"c"_s, u"2"_s}, {u"d"_s, u"3"_s},
        {u"e"_s, u"4"_s}, {u"f>g"_s, u"5"_s}, {u"h"_s, u"6"_s}, {u"i&j"_s, u"7"_s},
        {u"k"_s, u"8"_s}, {u"m"_s, u""_s},
    };
    EXPECT_EQ(screen->attributes(), expected);

    // The same text read as UTF-16 (the reader of other encodings) gives the same tree.
    AttributeNode holder(0, 0);
    XmlFileText utf16;
    utf16.text = QString::fromUtf8(text);
    XmlTreeStore::ReadTree(utf16, &holder);
    ASSERT_EQ(holder.children().size(), 1u);
    Tree fromUtf16(holder.children().front());
    holder.RemoveChild(fromUtf16.get());
    EXPECT_EQ(fromUtf16->attributes(), expected);
}

TEST_F(AttributeTree, AUtf8FileGivesTheTreeOfItsUtf16Form)
{
    // A UTF-8 file is read in its bytes, any other encoding as UTF-16 text: the same document
    // gives the same tree either way, whatever its names, values and markup hold.
    QString manyNames = u"<Node Level=\"1\" Type=\"0\">"_s;
    for (int i = 2999; i >= 0; --i)
        manyNames += u"<Attribute Name=\"n%1\">%2</Attribute>"_s.arg(i % 1500).arg(i);
    manyNames += u"</Node>"_s;
    QString documents[] = {
        u"<!--\u6ce8--><Node Level=\"&#50;\" Type=\"1x\">\r\n"
        u"<Attribute Name=\"a&amp;b\">x &lt; y</Attribute>\r\n"
        u"<Attribute Name=\"&#x4e2d;\u6587\">\u00e9\U0001F600 &eacute;&Eacute;</Attribute>\r\n"
        u"<Attribute Name='single'>1</Attribute><Attribute Name=bare>2</Attribute>"
        u"<Attribute  Name = \"spaced\" >3</Attribute>"
        u"<Attribute Name=\"window\">&ab\u00e9\u00e9\u00e9\u00e9;&ab;&#x1F600;&bogus</Attribute>"
        u"<Attribute Name=\"nul\">x@NUL@y</Attribute>"
        u"</Node>"_s,
        u"<Node Level=\"1\" Type=\"0\">"
        u"<Attribute Name=\"cdata\"><![CDATA[<\u4e2d>]]> &amp; <!--note--><?pi x?></Attribute>"
        u"<Attribute Name=\"odd\"><![C\u4e2d\u6587\u5b57\u7b26abcdefgh]]></Attribute>"
        u"<Attribute Name=\"split\"><![C\u4e2d\u6587\u5b57\u7b26\U0001F600b]]></Attribute>"
        u"<Attribute Name=\"bad\">a < b</Attribute>"
        u"<Attribute Name=\"blank\">  <!--x-->  </Attribute>"
        u"<Attribute Name=\"spaces\"> \t </Attribute>"
        u"<Attribute Name=\"child\"><x/>lost</Attribute>"
        u"<List Name=\"\u5217\" Index=\"1\"><i \u952e=\"\u503c&amp;\" b='2' b=\"3\"/><j/></List>"
        u"<Node Level=\"2\" Type=\"1\"><Attribute Name=\"p\">1</Attribute><Extra/>"
        u"<Attribute Name=\"lost\">x</Attribute></Node>"
        u"<Node Level=\"2\" Type=\"2\"/>"
        u"</Node>"_s,
        // U+FEFF inside a document is an ordinary character, at the start of a name or of a
        // value too; only a file's first character is taken as its byte order mark.
        u"<Node Level=\"1\" Type=\"0\"><Attribute Name=\"\ufeffname\">\ufeff<!--x-->v</Attribute>"
        u"<List Name=\"L\" Index=\"0\"><i \ufeffkey=\"\ufeff\" a=\"1\"/\ufeff~/></List>"
        u"</Node>"_s,
        manyNames,
    };
    for (QString& text : documents) {
        text.replace(u"@NUL@"_s, QString(QChar(0)));
        const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        ASSERT_TRUE(writeFile(file(u"utf16.lx3"_s), "\xFF\xFE" + utf16));
        ASSERT_TRUE(writeFile(file(u"utf8.lx3"_s), text.toUtf8()));
        const Tree fromUtf16 = load(file(u"utf16.lx3"_s));
        const Tree fromUtf8 = load(file(u"utf8.lx3"_s));
        ASSERT_NE(fromUtf16, nullptr);
        ASSERT_NE(fromUtf8, nullptr);
        EXPECT_EQ(testsupport::treeText(*fromUtf8), testsupport::treeText(*fromUtf16));
    }

    // What a few of them read as.
    const Tree first = load(file(u"utf8.lx3"_s));
    EXPECT_EQ(first->attributes().size(), 1500u);
    EXPECT_EQ(first->attributes().at(u"n7"), u"7"_s); // the later of "n7" and its twin "1507"
    ASSERT_TRUE(writeFile(file(u"utf8.lx3"_s), documents[0].toUtf8()));
    const Tree second = load(file(u"utf8.lx3"_s));
    EXPECT_EQ(second->level, 2);
    EXPECT_EQ(second->attributes().at(u"a&b"), u"x < y"_s);
    EXPECT_EQ(second->attributes().at(u"\u4e2d\u6587"), u"\u00e9\U0001F600 \u00e9\u00c9"_s);
    EXPECT_EQ(second->attributes().at(u"window"),
              u"&ab\u00e9\u00e9\u00e9\u00e9;&ab;\U0001F600&bogus"_s);
    EXPECT_EQ(second->attributes().at(u"nul"), u"xy"_s);

    // Behind the file's own byte order mark, the U+FEFF characters of the document stay.
    ASSERT_TRUE(writeFile(file(u"utf8.lx3"_s), "\xEF\xBB\xBF" + documents[2].toUtf8()));
    const Tree marked = load(file(u"utf8.lx3"_s));
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->attributes(), (AttributeMap{{u"\ufeffname"_s, u"\ufeffv"_s}}));
    const std::vector<AttributeMap> items{
        {{u"\ufeffkey"_s, u"\ufeff"_s}, {u"a"_s, u"1"_s}, {u"\ufeff~"_s, u""_s}}};
    EXPECT_EQ(marked->lists().at(u"L"_s).items, items);
}

TEST_F(AttributeTree, SaveFailsWithoutHarmAndSaysSo)
{
    const QString path = file(u"kept.lx3"_s);
    ASSERT_TRUE(writeFile(path, "previous"));
    AttributeNode holder(0, 0);
    EXPECT_FALSE(XmlTreeStore().Save(path, &holder)); // nothing to save
    auto* screen = new AttributeNode(0, 1);
    holder.AddChild(screen);
    EXPECT_FALSE(XmlTreeStore().Save(QString(), &holder));
    EXPECT_FALSE(XmlTreeStore().Save(file(u"missing/x.lx3"_s), &holder));
    // A lone surrogate has no UTF-8 form: the write fails before the file is touched.
    screen->SetAttribute(u"v"_s, QString(QChar(0xD800)));
    EXPECT_FALSE(XmlTreeStore().Save(path, &holder));
    // A list key that cannot be an XML attribute name.
    screen->SetAttribute(u"v"_s, u"ok"_s);
    StoredList& list = screen->lists()[u"L"_s];
    AppendAttributeMap(list)[u"a b"_s] = u"1"_s;
    EXPECT_FALSE(XmlTreeStore().Save(path, &holder));
    EXPECT_EQ(readFile(path), QByteArray("previous"));
    DeleteNodeTree(screen);

    AttributeNode empty(0, 0);
    XmlTreeStore().Load(QString(), &empty);
    XmlTreeStore().Load(file(u"missing.lx3"_s), &empty);
    EXPECT_TRUE(empty.children().empty());
}

TEST_F(AttributeTree, RoundTripToolKeepsTheDocumentsMeaning)
{
    const QString in = file(u"e.xml"_s);
    const QString out = file(u"o.xml"_s);
    ASSERT_TRUE(writeFile(in, "<x v=\"&#x41;&amp;&bogus;\"/>"));
    const ToolRun run = runLxtool({u"xml-roundtrip"_s, in, out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(readFile(out), readFile(in));
    CXmlDoc doc;
    ASSERT_TRUE(doc.Load(out));
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(doc.GetAttribute(doc.GetCurrentElement(), u"v"), u"A&&bogus;"_s);

    // A windows-1252 file comes back byte for byte.
    const QByteArray latin = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<a>caf\xE9</a>";
    ASSERT_TRUE(writeFile(in, latin));
    ASSERT_EQ(runLxtool({u"xml-roundtrip"_s, in, out}).exitCode, 0);
    EXPECT_EQ(readFile(out), latin);

    const ToolRun broken = runLxtool(
        {u"xml-roundtrip"_s, testsupport::dataFile(u"xml-broken/lone-end-tag.xml"_s), out});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains("lone_end_tag")) << broken.err.toStdString();
    EXPECT_EQ(
        runLxtool({u"tree-dump"_s, testsupport::dataFile(u"xml-broken/two-roots.lx3"_s)}).exitCode,
        1);
}

} // namespace
