#include "lxedit/fonts/document_fonts.h"

#include "lxedit/fonts/private_fonts.h"
#include "lxedit/render/text_renderer.h"
#include "lxedit/rtf/rich_document.h"

#include <QSet>

void loadDocumentFonts(const RichDocument& text)
{
    QSet<QString> families{text.defaultFontFamily.isEmpty()
                               ? QString::fromLatin1(kDefaultRenderFamily)
                               : text.defaultFontFamily};
    for (const RichParagraph& paragraph : text.paragraphs) {
        for (const RichRun& run : paragraph.runs) {
            if (!run.format.fontFamily.isEmpty())
                families.insert(run.format.fontFamily);
        }
    }
    for (const QString& family : families)
        LoadPrivateFonts(family);
}
