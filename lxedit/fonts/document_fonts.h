#pragma once

// Makes the faces a text names drawable: the program's own faces are added from its font folder
// where the system lacks them. User-interface thread only.

struct RichDocument;

void loadDocumentFonts(const RichDocument& text);
