#include "xml/xml_doc.h"

#include "tests/model/xml_doc_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using testsupport::xmlOutline;

namespace {

QString outlineOfText(const QString& text)
{
    CXmlDoc doc(text);
    return xmlOutline(doc);
}

// --- Parsing ---

struct ParseCase
{
    const char16_t* text;
    bool wellFormed;
    const char* record; // a result record the parse must log; null for none
    const char16_t* outline;
};

TEST(XmlDoc, ParsesAndReportsWhatIsWrong)
{
    const QString deep256 = u"<a>"_s.repeated(256) + u"</a>"_s.repeated(256);
    const QString deep257 = u"<a>"_s.repeated(257) + u"</a>"_s.repeated(257);
    const ParseCase cases[] = {
        {u"<a><b></a>", false, "<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"6\"/>",
         u"a []\n b []\n"},
        {u"<a><b><c/></a>", false, "unended_start_tag", u"a []\n b []\n c []\n"},
        {u"<a></b></a>", false, "<lone_end_tag tagname=\"b\" offset=\"3\"/>", u"a []\n"},
        {u"", false, "<no_root_element/>", u""},
        {u"<!-- only a comment -->", false, "no_root_element", u""},
        {u"<a/><b/>", false, "root_has_sibling", u"a []\nb []\n"},
        {u"<x v=\"a>b\"/>", true, nullptr, u"x v=a>b []\n"},
        {u"<x v='say \"hi\"' w=bare/>", true, nullptr, u"x v=say \"hi\" w=bare []\n"},
        // A quote inside an unquoted value opens a string that the tag scan skips whole.
        {u"<x a=b\"c d\"e f=1/>", true, nullptr, u"x a=b\"c d\"e f=1 []\n"},
        {u"<?xml version=\"1.0\"?>\r\n<!DOCTYPE r [<!ELEMENT r ANY><!-- ] > -->]>\r\n"
         u"<r><!-- c --><![CDATA[x<y]]>&amp;<?pi?></r>",
         true, nullptr, u"r [x<y&]\n"},
        {u"<a>1 < 2</a>", true, "<first_tag_syntax offset=\"5\"/>", u"a [1 < 2]\n"},
        {u"<a><!x></a>", true, "exclamation_tag_syntax", u"a [<!x>]\n"},
        {u"<a><!-x--></a>", true, "comment_tag_syntax", u"a [<!-x-->]\n"},
        {u"<a><![x]]></a>", true, "cdata_section_syntax", u"a [<![x]]>]\n"},
        {u"<a><!-- never closed", false, "<unterminated_tag_syntax type=\"comment\" offset=\"3\"/>",
         u"a []\n"},
        {u"<a><![CDATA[x", false, "type=\"cdata_section\"", u"a []\n"},
        {u"<a x=\"never closed></a>", false, "type=\"start_tag\"", u""},
        {u"<a></a", false, "type=\"end_tag\"", u"a []\n"},
        {u"<a/><?pi", false, "type=\"processing_instruction\"", u"a []\n"},
        {u"<!DOCTYPE [<a>", false, "type=\"document_type\"", u""},
        {u"<a><", false, "type=\"tag\"", u"a []\n"},
        {reinterpret_cast<const char16_t*>(deep256.utf16()), true, nullptr, nullptr},
        {reinterpret_cast<const char16_t*>(deep257.utf16()), false, "nesting_too_deep", nullptr},
    };
    for (const ParseCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.left(80).toStdString());
        CXmlDoc doc;
        EXPECT_EQ(doc.SetDocument(text), c.wellFormed);
        EXPECT_EQ(doc.IsWellFormed(), c.wellFormed);
        if (c.record) {
            EXPECT_TRUE(doc.GetResult().contains(QLatin1String(c.record)))
                << doc.GetResult().toStdString();
        } else {
            EXPECT_EQ(doc.GetResult(), QString());
        }
        if (c.outline) {
            EXPECT_EQ(xmlOutline(doc), QString::fromUtf16(c.outline));
        }
    }
}

TEST(XmlDoc, UnendedElementsGiveTheirChildrenToTheirParent)
{
    // <b> never ends: <c> and <d> become b's following siblings, and the reader still finds
    // everything that was indexed.
    CXmlDoc doc(u"<a><b><c>1</c><d/></a>"_s);
    EXPECT_FALSE(doc.IsWellFormed());
    EXPECT_EQ(xmlOutline(doc), u"a []\n b []\n c [1]\n d []\n"_s);
    ASSERT_TRUE(doc.FindElement(u"a") && doc.FindChildElement(u"d"));
    EXPECT_EQ(doc.GetTagName(doc.GetChildElement()), u"d"_s);
}

TEST(XmlDoc, DecodesCharacterReferences)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"&#x41;&amp;&bogus;", u"A&&bogus;"},
        // Names are case-sensitive: each case form is its own character, unknown forms stay.
        {u"&eacute;&Eacute;&oslash;&Oslash;&AMP;", u"\u00e9\u00c9\u00f8\u00d8&AMP;"},
        {u"&lt;&gt;&quot;&apos;&nbsp;&euro;&thetasym;", u"<>\"'\u00a0\u20ac\u03d1"},
        {u"&#128512;&#x1F600;&#x10FFFF;", u"\U0001F600\U0001F600\U0010FFFF"},
        // No character: zero, surrogates, past U+10FFFF, no digits, no ';', upper-case X.
        {u"&#0;&#xD800;&#x110000;&#;&#x;&#65 &#X41;", u"&#0;&#xD800;&#x110000;&#;&#x;&#65 &#X41;"},
        // A name longer than any in the table, and a ';' too far away.
        {u"&abcdefghij;&amp", u"&abcdefghij;&amp"},
        {u"&&amp;&#38;amp;", u"&&&amp;"},
    };
    for (const auto& [raw, decoded] : cases) {
        const QString rawText = QString::fromUtf16(raw);
        SCOPED_TRACE(rawText.toStdString());
        CXmlDoc doc(u"<x v=\""_s + rawText + u"\">"_s + rawText + u"</x>"_s);
        ASSERT_TRUE(doc.FindElement());
        EXPECT_EQ(doc.GetAttribute(doc.GetCurrentElement(), u"v"), QString::fromUtf16(decoded));
        EXPECT_EQ(doc.GetData(), QString::fromUtf16(decoded));
    }
}

// --- Escaping and editing, byte for byte ---

TEST(XmlDoc, EscapedValuesReadBackUnchanged)
{
    const char16_t* values[] = {u"<&>\"'",
                                u"1<2",
                                u"]]>",
                                u"a\r\nb\tc",
                                u"  ",
                                u"",
                                u"&amp;&#65;",
                                u"\u4e2d\U0001F600",
                                u"x]]]]><![CDATA[y"};
    for (const char16_t* raw : values) {
        const QString value = QString::fromUtf16(raw);
        SCOPED_TRACE(value.toStdString());
        CXmlDoc doc(u"<r/>"_s);
        ASSERT_TRUE(doc.FindElement() && doc.IntoElement());
        ASSERT_TRUE(doc.AddElement(u"text"));
        const int text = doc.GetCurrentElement();
        ASSERT_TRUE(doc.SetAttribute(text, u"v", value));
        ASSERT_TRUE(doc.SetData(text, value));
        ASSERT_TRUE(doc.AddElement(u"cdata", value, CXmlDoc::kAddCData));
        const int cdata = doc.GetCurrentElement();

        CXmlDoc reread(doc.GetDocument());
        ASSERT_TRUE(reread.IsWellFormed()) << reread.GetResult().toStdString();
        EXPECT_EQ(xmlOutline(reread), xmlOutline(doc));
        EXPECT_EQ(doc.GetAttribute(text, u"v"), value);
        EXPECT_EQ(doc.GetElementData(text), value);
        EXPECT_EQ(doc.GetElementData(cdata), value);
    }
}

TEST(XmlDoc, EscapesOnlyWhatEachPlaceNeeds)
{
    CXmlDoc doc(u"<x/>"_s);
    ASSERT_TRUE(doc.FindElement());
    const int x = doc.GetCurrentElement();
    ASSERT_TRUE(doc.SetAttribute(x, u"v", u"1<2"));
    EXPECT_EQ(doc.GetDocument(), u"<x v=\"1&lt;2\"/>"_s);
    ASSERT_TRUE(doc.SetAttribute(x, u"v", u"3"));
    EXPECT_EQ(doc.GetDocument(), u"<x v=\"3\"/>"_s);
    ASSERT_TRUE(doc.SetAttribute(x, u"w", u"\"'&>\u00e9"));
    EXPECT_EQ(doc.GetDocument(), u"<x v=\"3\" w=\"&quot;&apos;&amp;&gt;\u00e9\"/>"_s);
    ASSERT_TRUE(doc.SetData(x, u"\"'&<>"));
    EXPECT_EQ(doc.GetDocument(),
              u"<x v=\"3\" w=\"&quot;&apos;&amp;&gt;\u00e9\">\"'&amp;&lt;&gt;</x>"_s);

    CXmlDoc cdata;
    ASSERT_TRUE(cdata.AddElement(u"c", u"a]]>b]]>", CXmlDoc::kAddCData));
    EXPECT_EQ(cdata.GetDocument(), u"<c><![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]></c>\r\n"_s);
}

TEST(XmlDoc, AttributesAreReplacedInPlaceAndAddedAfterTheLast)
{
    const std::tuple<const char16_t*, const char16_t*, const char16_t*> cases[] = {
        {u"<x/>", u"v", u"<x v=\"1\"/>"},
        {u"<x />", u"v", u"<x v=\"1\" />"},
        {u"<x a='0' >t</x>", u"v", u"<x a='0' v=\"1\" >t</x>"},
        {u"<x a='0'/>", u"a", u"<x a=\"1\"/>"},
        {u"<x a=0/>", u"a", u"<x a=\"1\"/>"},
        {u"<x a b='2'/>", u"a", u"<x a=\"1\" b='2'/>"},
        {u"<x\r\n  a=\"0\"\r\n/>", u"a", u"<x\r\n  a=\"1\"\r\n/>"},
    };
    for (const auto& [before, name, after] : cases) {
        SCOPED_TRACE(QString::fromUtf16(before).toStdString());
        CXmlDoc doc(QString::fromUtf16(before));
        ASSERT_TRUE(doc.FindElement());
        ASSERT_TRUE(doc.SetAttribute(doc.GetCurrentElement(), QString::fromUtf16(name), u"1"));
        EXPECT_EQ(doc.GetDocument(), QString::fromUtf16(after));
        EXPECT_EQ(xmlOutline(doc), outlineOfText(doc.GetDocument()));
    }
    CXmlDoc doc(u"<x/>"_s);
    ASSERT_TRUE(doc.FindElement());
    for (const char16_t* badName : {u"", u"a b", u"a=", u"a\"", u"a>"})
        EXPECT_FALSE(doc.SetAttribute(doc.GetCurrentElement(), badName, u"1"));
    EXPECT_FALSE(doc.SetAttribute(0, u"v", u"1"));
    EXPECT_EQ(doc.GetDocument(), u"<x/>"_s);
}

TEST(XmlDoc, WritesOneElementPerLineWithCrLf)
{
    CXmlDoc doc;
    ASSERT_TRUE(doc.AddNode(u"?xml version=\"1.0\" encoding=\"UTF-8\"?"));
    EXPECT_EQ(doc.GetNodeType(), CXmlDoc::kNodeComment);
    EXPECT_EQ(doc.GetNodeName(), u"#comment"_s);
    ASSERT_TRUE(doc.AddElement(u"root"));
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.AddElement(u"a", u"1"));
    ASSERT_TRUE(doc.AddElement(u"b"));
    ASSERT_TRUE(doc.AddElement(u"c", u"x&y"));
    ASSERT_TRUE(doc.OutOfElement());
    EXPECT_EQ(doc.GetDocument(), u"<!--?xml version=\"1.0\" encoding=\"UTF-8\"?-->\r\n"
                                 u"<root>\r\n<a>1</a>\r\n<b/>\r\n<c>x&amp;y</c>\r\n</root>\r\n"_s);
    EXPECT_EQ(xmlOutline(doc), outlineOfText(doc.GetDocument()));
}

TEST(XmlDoc, AddingToAnEmptyParentOpensIt)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"<p/>", u"<p>\r\n<a>1</a>\r\n</p>"},
        {u"<p></p>", u"<p>\r\n<a>1</a>\r\n</p>"},
        {u"<p a=\"0\" />", u"<p a=\"0\" >\r\n<a>1</a>\r\n</p>"},
        {u"<p>\r\n</p>", u"<p>\r\n<a>1</a>\r\n</p>"},
        {u"<p><x/></p>", u"<p><x/>\r\n<a>1</a>\r\n</p>"},
        {u"<p//>", u"<p/ >\r\n<a>1</a>\r\n</p>"},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(QString::fromUtf16(before).toStdString());
        CXmlDoc doc(QString::fromUtf16(before));
        ASSERT_TRUE(doc.FindElement() && doc.IntoElement());
        while (doc.FindElement()) {
        }
        ASSERT_TRUE(doc.AddElement(u"a", u"1"));
        EXPECT_EQ(doc.GetDocument(), QString::fromUtf16(after));
        EXPECT_EQ(xmlOutline(doc), outlineOfText(doc.GetDocument()));
    }
    CXmlDoc doc;
    for (const char16_t* badName : {u"", u"1a", u"a b", u"-x", u"a/"})
        EXPECT_FALSE(doc.AddElement(badName));
    EXPECT_EQ(doc.GetDocument(), QString());
}

TEST(XmlDoc, SetDataReplacesTheTextOfLeavesOnly)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"<x/>", u"<x>t&lt;</x>"},
        {u"<x a=\"1\"/>", u"<x a=\"1\">t&lt;</x>"},
        {u"<x>old<!-- c --></x>", u"<x>t&lt;</x>"},
        {u"<x></x>", u"<x>t&lt;</x>"},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(QString::fromUtf16(before).toStdString());
        CXmlDoc doc(QString::fromUtf16(before));
        ASSERT_TRUE(doc.FindElement());
        ASSERT_TRUE(doc.SetData(doc.GetCurrentElement(), u"t<"));
        EXPECT_EQ(doc.GetDocument(), QString::fromUtf16(after));
        EXPECT_EQ(doc.GetData(), u"t<"_s);
    }
    CXmlDoc parent(u"<x><y/></x>"_s);
    ASSERT_TRUE(parent.FindElement());
    EXPECT_FALSE(parent.SetData(parent.GetCurrentElement(), u"t"));
    EXPECT_EQ(parent.GetDocument(), u"<x><y/></x>"_s);
    // The comment under the cursor after AddNode is replaced in its own form.
    CXmlDoc comment;
    ASSERT_TRUE(comment.AddNode(u"old"));
    ASSERT_TRUE(comment.SetData(0, u"new"));
    EXPECT_FALSE(comment.SetData(0, u"a--b"));
    EXPECT_EQ(comment.GetDocument(), u"<!--new-->\r\n"_s);
}

// --- The cursor ---

TEST(XmlDoc, CursorWalksAndStaysPutOnFailure)
{
    CXmlDoc doc(u"<r><a/><b><c/></b><a/></r>"_s);
    EXPECT_FALSE(doc.OutOfElement()); // at the top
    EXPECT_FALSE(doc.IntoElement());  // nothing current yet
    ASSERT_TRUE(doc.FindElement(u"r"));
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.FindElement(u"b"));
    const int b = doc.GetCurrentElement();
    EXPECT_FALSE(doc.FindElement(u"b"));
    EXPECT_EQ(doc.GetCurrentElement(), b);
    ASSERT_TRUE(doc.FindElement());
    EXPECT_FALSE(doc.FindElement()); // after the last sibling
    EXPECT_EQ(doc.GetTagName(doc.GetCurrentElement()), u"a"_s);
    EXPECT_NE(doc.GetCurrentElement(), b);
    ASSERT_TRUE(doc.OutOfElement());
    EXPECT_EQ(doc.GetTagName(doc.GetCurrentElement()), u"r"_s);
    EXPECT_EQ(doc.GetTagName(doc.GetChildElement()), u"a"_s);
    EXPECT_EQ(doc.GetParentElement(), 0);

    // Names match whole tokens only.
    CXmlDoc prefix(u"<r><ab/><a x='1'/></r>"_s);
    ASSERT_TRUE(prefix.FindElement() && prefix.IntoElement() && prefix.FindElement(u"a"));
    EXPECT_EQ(prefix.GetAttribute(prefix.GetCurrentElement(), u"x"), u"1"_s);
}

TEST(XmlDoc, FindChildElementStartsAtTheTopWhenNothingIsCurrent)
{
    CXmlDoc doc(u"<!-- c --><r><k>1</k><x/><k>2</k></r>"_s);
    ASSERT_TRUE(doc.FindChildElement(u"k"));
    EXPECT_EQ(doc.GetTagName(doc.GetCurrentElement()), u"r"_s);
    EXPECT_EQ(doc.GetChildData(), u"1"_s);
    ASSERT_TRUE(doc.FindChildElement(u"k"));
    EXPECT_EQ(doc.GetChildData(), u"2"_s);
    const int second = doc.GetChildElement();
    EXPECT_FALSE(doc.FindChildElement(u"k")); // no wrapping
    EXPECT_EQ(doc.GetChildElement(), second);
    doc.ResetChildPos();
    ASSERT_TRUE(doc.FindChildElement(u"k"));
    EXPECT_EQ(doc.GetChildData(), u"1"_s);
    ASSERT_TRUE(doc.IntoElement());
    EXPECT_EQ(doc.GetData(), u"1"_s);
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(doc.GetTagName(doc.GetCurrentElement()), u"x"_s);

    doc.ResetPos();
    EXPECT_EQ(doc.GetCurrentElement(), 0);
    EXPECT_EQ(doc.GetParentElement(), 0);
    EXPECT_EQ(doc.GetNodeName(), QString());
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(doc.GetTagName(doc.GetCurrentElement()), u"r"_s);
}

TEST(XmlDoc, AddAsChildGoesAfterTheChildCursor)
{
    CXmlDoc doc(u"<r><a/><c/></r>"_s);
    ASSERT_TRUE(doc.FindChildElement(u"a"));
    ASSERT_TRUE(doc.AddElement(u"b", u"2", CXmlDoc::kAddAsChild));
    EXPECT_EQ(doc.GetTagName(doc.GetChildElement()), u"b"_s);
    doc.ResetChildPos();
    ASSERT_TRUE(doc.AddElement(u"z", {}, CXmlDoc::kAddAsChild));
    EXPECT_EQ(doc.GetDocument(), u"<r><a/>\r\n<b>2</b>\r\n<c/>\r\n<z/>\r\n</r>"_s);
    EXPECT_EQ(xmlOutline(doc), outlineOfText(doc.GetDocument()));
}

TEST(XmlDoc, RemoveElementTakesItsContentAndLineAlong)
{
    CXmlDoc doc(u"<r>\r\n<a/>\r\n<b><c/><d/></b>\r\n<e/>\r\n</r>"_s);
    ASSERT_TRUE(doc.FindElement() && doc.IntoElement());
    ASSERT_TRUE(doc.FindElement(u"b"));
    const int b = doc.GetCurrentElement();
    ASSERT_TRUE(doc.FindChildElement(u"c"));
    const int c = doc.GetChildElement();
    ASSERT_TRUE(doc.RemoveElement(b));
    EXPECT_EQ(doc.GetDocument(), u"<r>\r\n<a/>\r\n<e/>\r\n</r>"_s);
    // A loop that removes what it finds goes on with the element after it.
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(doc.GetTagName(doc.GetCurrentElement()), u"e"_s);
    // The numbers of the removed elements name nothing any more.
    EXPECT_EQ(doc.GetTagName(b), QString());
    EXPECT_EQ(doc.GetTagName(c), QString());
    EXPECT_FALSE(doc.RemoveElement(c));
    EXPECT_FALSE(doc.SetAttribute(b, u"v", u"1"));
    EXPECT_EQ(xmlOutline(doc), outlineOfText(doc.GetDocument()));

    // Removing the element the cursor is inside moves the cursor out.
    CXmlDoc inside(u"<r><a><b/></a><c/></r>"_s);
    ASSERT_TRUE(inside.FindElement() && inside.IntoElement() && inside.FindElement(u"a"));
    const int a = inside.GetCurrentElement();
    ASSERT_TRUE(inside.IntoElement() && inside.FindElement());
    ASSERT_TRUE(inside.RemoveElement(a));
    EXPECT_EQ(inside.GetDocument(), u"<r><c/></r>"_s);
    ASSERT_TRUE(inside.FindElement());
    EXPECT_EQ(inside.GetTagName(inside.GetCurrentElement()), u"c"_s);
}

TEST(XmlDoc, SetElementContentReplacesChildrenToo)
{
    CXmlDoc doc(u"<r><k><a/><b>1</b></k><z/></r>"_s);
    ASSERT_TRUE(doc.FindElement() && doc.IntoElement() && doc.FindElement(u"k"));
    ASSERT_TRUE(doc.FindChildElement(u"b"));
    const int b = doc.GetChildElement();
    ASSERT_TRUE(doc.SetElementContent(u"x<y"));
    EXPECT_EQ(doc.GetDocument(), u"<r><k>x&lt;y</k><z/></r>"_s);
    EXPECT_EQ(doc.GetData(), u"x<y"_s);
    EXPECT_EQ(doc.GetChildElement(), 0);
    EXPECT_EQ(doc.GetTagName(b), QString());
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(doc.GetTagName(doc.GetCurrentElement()), u"z"_s);
    ASSERT_TRUE(doc.SetElementContent(u"v"));
    EXPECT_EQ(doc.GetDocument(), u"<r><k>x&lt;y</k><z>v</z></r>"_s);
    EXPECT_EQ(xmlOutline(doc), outlineOfText(doc.GetDocument()));
}

TEST(XmlDoc, EditsKeepTheIndexInStepWithTheText)
{
    // A run of mixed edits at every level. After each one, the index must describe the text
    // exactly as a fresh parse of it does. Each prefix of the run starts from a fresh document,
    // as looking at the whole document moves the cursor.
    struct Marks
    {
        int a = 0;
        int b = 0;
        int c = 0;
    };
    using Step = std::function<bool(CXmlDoc&, Marks&)>;
    const Step steps[] = {
        [](CXmlDoc& doc, Marks& m) {
            const bool found = doc.FindElement() && doc.IntoElement() && doc.FindElement(u"a");
            m.a = doc.GetCurrentElement();
            return found && doc.IntoElement() && doc.FindElement(u"b");
        },
        [](CXmlDoc& doc, Marks& m) {
            m.b = doc.GetCurrentElement();
            return doc.AddElement(u"b2", u"two");
        },
        [](CXmlDoc& doc, Marks& m) {
            return doc.SetAttribute(m.b, u"long", u"a much longer value than before");
        },
        [](CXmlDoc& doc, Marks& m) { return doc.SetAttribute(m.a, u"x", u""); },
        [](CXmlDoc& doc, Marks& m) { return doc.SetData(m.b, u"text of b"); },
        [](CXmlDoc& doc, Marks& m) {
            const bool found = doc.OutOfElement() && doc.FindElement(u"c");
            m.c = doc.GetCurrentElement();
            return found && doc.AddElement(u"c2");
        },
        [](CXmlDoc& doc, Marks& m) { return doc.SetData(m.c, u"filled"); },
        [](CXmlDoc& doc, Marks& m) { return doc.RemoveElement(m.a); },
        [](CXmlDoc& doc, Marks&) {
            return doc.FindElement(u"d") && doc.AddElement(u"e", u"<>", CXmlDoc::kAddCData);
        },
        [](CXmlDoc& doc, Marks& m) { return doc.SetAttribute(m.c, u"y", u"2"); },
        [](CXmlDoc& doc, Marks&) { return doc.OutOfElement() && doc.AddNode(u" last "); },
        [](CXmlDoc& doc, Marks&) { return doc.AddElement(u"after"); },
    };
    for (size_t count = 1; count <= std::size(steps); ++count) {
        SCOPED_TRACE(count);
        CXmlDoc doc(u"<?xml version=\"1.0\"?>\r\n<r><a x=\"1\"><b/>t</a><c></c><d/></r>"_s);
        Marks marks;
        for (size_t i = 0; i < count; ++i)
            ASSERT_TRUE(steps[i](doc, marks)) << i;
        EXPECT_EQ(xmlOutline(doc), outlineOfText(doc.GetDocument()))
            << doc.GetDocument().toStdString();
    }
}

} // namespace
