#pragma once

// CXmlDoc: the one XML reader and writer of the system. Language files, settings, project files,
// config.xml and the bus, FPGA and unit-board files all go through it.
//
// A document is its text (one UTF-16 string) plus an index of the elements over that text. It
// builds no node tree: every edit splices the text and shifts the index, so a file read and
// written back keeps every byte that was not edited.
//
// Elements are addressed by their numbers in the index (0 = none). A cursor of three numbers
// walks the document:
//   - parent:  the element whose children are being walked (0 = the top level);
//   - current: the element found last at that level;
//   - child:   the element found last below the current element.
// A typical reader:
//     CXmlDoc doc;
//     if (doc.Load(path) && doc.FindElement(u"root") && doc.IntoElement()) {
//         while (doc.FindElement())
//             use(doc.GetTagName(doc.GetCurrentElement()), doc.GetData());
//         doc.OutOfElement();
//     }
// A typical writer:
//     CXmlDoc doc;
//     doc.AddNode(u"?xml version=\"1.0\" encoding=\"UTF-8\"?");
//     doc.AddElement(u"root");
//     doc.IntoElement();
//     doc.AddElement(u"key", value);
//     doc.OutOfElement();
//     doc.WriteTextFile(path);
// Documents written this way have no indentation: one element per line, CR LF line ends.
//
// Names are compared exactly (case-sensitive), as whole tokens. No operation throws; operations
// on an element number that names nothing return false or an empty string.

#include "xml/xml_byte_order_mark.h"
#include "xml/xml_element_index.h"
#include "xml/xml_input_file.h"
#include "xml/xml_result_log.h"

#include <QString>

class CXmlDoc
{
public:
    // The kind of node under the cursor.
    enum NodeType {
        kNodeNone = 0,
        kNodeElement = 1,
        kNodeText = 2,
        kNodeWhitespace = 4,
        kNodeCDataSection = 8,
        kNodeProcessingInstruction = 16,
        kNodeComment = 32,
        kNodeDocumentType = 64,
    };
    // Flags of AddElement.
    enum AddFlags {
        kAddCData = 0x1,      // the data is written as a CDATA section
        kAddAsChild = 0x4000, // added under the current element, after the child cursor
    };
    // Document flags: the byte order mark the text was read with, written back the same way.
    enum DocumentFlags {
        kFlagUtf16Le = kXmlFlagUtf16Le,
        kFlagUtf8Bom = kXmlFlagUtf8Bom,
        kFlagUtf16Be = kXmlFlagUtf16Be,
        kByteOrderMarkFlags = kXmlByteOrderMarkFlags,
    };

    CXmlDoc();
    // A document of `text`, parsed at once.
    explicit CXmlDoc(const QString& text);
    CXmlDoc(const CXmlDoc&) = delete;
    CXmlDoc& operator=(const CXmlDoc&) = delete;

    // --- The whole document ---

    // Replaces the text, clears the result log and parses; true when the result is well-formed.
    bool SetDocument(const QString& text);
    // Rebuilds the index from the text and resets the cursor. Ill-formed text still gets an index
    // of what could be read; the result says whether it is well-formed: no markup error that
    // loses structure, exactly one root element, nesting no deeper than kMaxXmlNestingDepth.
    bool Parse();
    // Reads the file with ReadTextFile and parses it: true only when the file was read and the
    // document is well-formed. The byte order mark, if any, is kept in the document flags. A
    // file that is not a regular file, or holds more than `largest` bytes (the caller's format
    // allows), is not read: GetFileReadFault() says why.
    bool Load(const QString& path, qint64 largest = kMaxXmlFileBytes);
    // Writes the text to `path` in the encoding it was read with (see WriteTextFile below);
    // the previous file stays whole when the write fails.
    bool WriteTextFile(const QString& path);

    const QString& GetDocument() const { return m_text; }
    // The records of the last operation, e.g. <lone_end_tag tagname="b" offset="12"/>;
    // diagnostics only.
    const QString& GetResult() const { return m_result.text(); }
    // Why the last Load read no file; None when it read one.
    FileReadFault GetFileReadFault() const { return m_result.fileFault(); }
    // The system's reason the last WriteTextFile could not write its file (a full or read-only
    // disk); empty when it wrote it, or failed before (a character its encoding cannot hold).
    const QString& GetWriteError() const { return m_result.writeError(); }
    bool IsWellFormed() const { return m_wellFormed; }
    int GetDocumentFlags() const { return m_flags; }
    void SetDocumentFlags(int flags) { m_flags = flags; }

    // --- The cursor ---

    // The next element at the current level (the next sibling of the current element, or the
    // first child of the parent when there is none) whose name is `name`; any name when empty.
    // On success it becomes current with no child; on failure the cursor stays.
    bool FindElement(QStringView name = {});
    // The next child of the current element after the child cursor whose name is `name` (any
    // when empty). When there is no current element, FindElement() makes the first one at the
    // current level current first (and it stays current even when no child is found).
    bool FindChildElement(QStringView name = {});
    // Steps into the current element: the child becomes current and the next FindElement walks
    // its siblings (the first child when there is no child).
    bool IntoElement();
    // Steps back out: the element left becomes the child. False at the top level.
    bool OutOfElement();
    // Nothing current; the next search starts at the top level.
    void ResetPos();
    // No child; the next FindChildElement starts at the first child.
    void ResetChildPos();

    int GetParentElement() const { return m_parent; }
    int GetCurrentElement() const { return m_current; }
    int GetChildElement() const { return m_child; }
    int GetNodeType() const { return m_nodeType; }

    // --- Reading ---

    // The tag name of the current element, or "#comment" when the cursor is on a comment just
    // added; empty on nothing.
    QString GetNodeName() const;
    QString GetTagName(int element) const;
    // The name of the n-th attribute (from 0) of the current element; empty when there is none.
    QString GetAttributeName(int n) const;
    // The decoded value; empty when the attribute or the element is missing.
    QString GetAttribute(int element, QStringView name) const;
    // The decoded text of an element without child elements: its text runs and the insides of
    // its CDATA sections, joined; runs of white space alone, comments and processing
    // instructions are left out. Empty for an element with children.
    QString GetElementData(int element) const;
    QString GetData() const { return GetElementData(m_current); }
    QString GetChildData() const { return GetElementData(m_child); }

    // --- Editing ---

    // Adds or replaces an attribute (the value is escaped and double-quoted). False for a name
    // that cannot be an attribute name.
    bool SetAttribute(int element, QStringView name, QStringView value);
    // Replaces the text of an element without child elements by `text` (escaped); <x/> becomes
    // <x>text</x>. False when the element has children. With element 0 while the cursor is on a
    // comment just added, replaces the comment's text.
    bool SetData(int element, QStringView text);
    // Replaces everything between the tags of the current element, child elements included, by
    // `text` (escaped).
    bool SetElementContent(QStringView text);
    // Adds <name/> (empty data) or <name>data</name> followed by CR LF as the next sibling of the
    // current element, or as the last child of the parent when nothing is current; it becomes
    // current. A parent written <p/> is opened to <p> CR LF ... </p>. With kAddAsChild the
    // element is added under the current element after the child cursor (last when there is
    // none) and becomes the child. False for a name that cannot be a tag name.
    bool AddElement(QStringView name, QStringView data = {}, int flags = 0);
    // Adds the comment <!--text--> followed by CR LF after the current position; the cursor is
    // then on the comment (node type kNodeComment). False when `text` holds "--" or ends in "-"
    // (the comment could not be read back).
    bool AddNode(QStringView text);
    // Removes the element with all its content (and the line end after it). A cursor on it moves
    // to its previous sibling, so that FindElement goes on with the element after it.
    bool RemoveElement(int element);

    // --- Files ---

    // Reads the whole file into `text`, detecting its encoding: a byte order mark, else the
    // encoding declared by <?xml ... encoding="..."?> or an HTML charset meta tag, else UTF-8
    // when the file begins with '<' or its bytes are valid UTF-8, else the system's ANSI code
    // page. `flags` receives the byte order mark found (kByteOrderMarkFlags). Any failure
    // (missing file, bytes that are not text in the encoding, a UTF-16 file of odd length)
    // returns false with an empty `text`; `result` receives the records of what happened.
    static bool ReadTextFile(int& flags, QString& text, const QString& path, QString& result);
    // Writes `text` to `path`, replacing the file atomically: with the byte order mark of
    // `flags` in its encoding; else in the encoding the text declares, UTF-8 when it declares
    // none. A character that the encoding cannot hold fails the write, and so does an encoding
    // in which the file would not read back (UTF-7, for one).
    static bool WriteTextFile(int& flags, const QString& text, const QString& path,
                              QString& result);

private:
    bool isElement(int element) const { return m_index.isElement(element); }
    QStringView tagNameView(int element) const;
    bool nameMatches(int element, QStringView name) const;
    bool onNode() const { return m_nodeType != kNodeNone && m_nodeType != kNodeElement; }
    void setCurrent(int current);

    // Replaces text[position, position + removed) by `inserted`; elements after the change move
    // and every element that encloses it (`container` and its ancestors) grows. False when the
    // document would become too long.
    bool splice(int container, int position, int removed, QStringView inserted);
    // Makes room for content in `element` written as <x/>: it becomes <x></x>.
    bool openEmptyElement(int element);
    int insertionPointAfter(int end) const;
    // Where a new node goes: after the comment under the cursor (`afterNode`), after the element
    // `after`, or at the end of the content of `parent`. `previous` receives the element the new
    // one follows at that level.
    bool findInsertion(int parent, int after, bool afterNode, int& previous, int& position);
    int insertElement(int parent, int previous, int position, QStringView name, QStringView data,
                      int flags);
    bool replaceContent(int element, QStringView escapedText);

    QString m_text;
    XmlResultLog m_result;
    XmlElementIndex m_index;
    int m_parent = 0;
    int m_current = 0;
    int m_child = 0;
    int m_nodeType = kNodeNone;
    int m_nodeOffset = 0; // the comment under the cursor after AddNode
    int m_nodeLength = 0;
    int m_flags = 0;
    bool m_wellFormed = false;
};
