#pragma once

// The byte order mark an XML text was read with, as bits of a document's flags
// (CXmlDoc::GetDocumentFlags): the text is written back with the same mark. The text file layer
// (xml_text_file.h) sets and reads them; CXmlDoc names them as its own.

enum XmlByteOrderMarkFlags : int {
    kXmlFlagUtf16Le = 0x1,
    kXmlFlagUtf8Bom = 0x4,
    kXmlFlagUtf16Be = 0x80,
    kXmlByteOrderMarkFlags = kXmlFlagUtf16Le | kXmlFlagUtf8Bom | kXmlFlagUtf16Be,
};
