#pragma once

// Reading the attribute tree out of an XML document, by the rules of the project store
// (XmlTreeStore): the element's "Level" and "Type", its "Attribute", "List" and "Node" children,
// and an element of another name ending the children of a node.
//
// The document is either the UTF-16 text of a file in a legacy encoding or the UTF-8 bytes of a
// file, read as they are, without decoding the whole file first. Both give the same tree: tags are
// found the same way in both encodings, and every value is decoded as CXmlDoc decodes it.

#include "xml/xml_tokenizer.h"

#include <cstddef>

class AttributeNode;

// Reads the first top-level element of the document `text`, and everything below it, as a new
// last child of `holder`. Nothing is read when the document is not well-formed (as CXmlDoc::Parse
// judges it).
// A document of 1 Mi code units or more (a megabyte of UTF-8, two of UTF-16) is read on two
// threads.
template<typename Unit> void readXmlTree(XmlUnits<Unit> text, AttributeNode* holder);
// The same, with the text from the first start tag at or after `secondPartFrom` read on a second
// thread while the text before it is read. The tree, and whether there is one, are those that
// reading on one thread gives. True when what the second thread read was used; it is dropped, and
// read again, when the start tag lay where the second thread could not know how to read it (in a
// comment, in a list, ...) or the document is broken.
template<typename Unit>
bool readXmlTreeOnTwoThreads(XmlUnits<Unit> text, AttributeNode* holder,
                             std::size_t secondPartFrom);
