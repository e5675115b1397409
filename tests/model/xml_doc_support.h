#pragma once

// Helpers of the XML document tests and fuzz target.

#include <QString>

class CXmlDoc;

namespace testsupport {

// Every element of `doc` as the cursor finds it, one line each, indented by depth, with its
// attributes in order and its data: "a x=1 [text]". An index kept right through edits gives the
// same outline as a fresh parse of the edited text. Leaves the cursor reset.
QString xmlOutline(CXmlDoc& doc);

} // namespace testsupport
