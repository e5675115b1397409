#pragma once

// The parse pass of an XML document: builds the element index over its text in one pass.

#include <QStringView>

class XmlElementIndex;
class XmlResultLog;

// Deeper nesting than this makes a document broken; nothing in the system nests nearly as deep,
// and the limit keeps every reader of the tree (recursive ones too) within bounds.
constexpr int kMaxXmlNestingDepth = 256;
// Offsets are 32-bit; a longer text is refused whole.
constexpr int kMaxXmlDocumentLength = 1 << 30;

// Rebuilds `index` from `text`, adding what was wrong to `log`. Ill-formed text still yields an
// index (unended elements are closed where the text says they must end); the result is whether
// the document is well-formed: no markup error that loses structure, exactly one root element.
bool buildXmlElementIndex(QStringView text, XmlElementIndex& index, XmlResultLog& log);
