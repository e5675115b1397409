#pragma once

// The rich text in a QTextDocument, for the editor window and the renderer, and back.
//
// Block i is paragraph i and each run is one text fragment. A run's size is a point size of
// halfPoints / 2 (the renderer lays out on a 72-dpi device, so one point is one LED); the automatic
// colour is a run without a foreground. What Qt has no exact word for travels in custom
// properties beside the Qt equivalent: the paragraph's RTF line spacing, the document's default
// face, a run's ordinal (so that two neighbouring runs of one format stay two runs) and the
// format of a paragraph's only, empty run. richDocumentOf reads a custom value only while it still
// agrees with its Qt equivalent, so what the user changed in the editor wins.
//
// A line feed or paragraph separator inside a run would split the block, so it becomes a line
// separator; runs without text are not kept, except the only run of an empty paragraph.

#include "lxedit/rtf/rich_document.h"

#include <QtGlobal>

#include <cstddef>
#include <memory>

class QString;
class QTextDocument;

void fillTextDocument(QTextDocument& target, const RichDocument& text);
RichDocument richDocumentOf(const QTextDocument& source);

// Fills a document with the text as the renderer draws it, as far as the renderer asks, so that it
// lays out no more than a text area can show: every run without antialiasing, hinting or kerning,
// background or strike-out, every paragraph left to right, and in a program face each character
// from its own source (lxedit/fonts/glyph_sources.h), a blank one transparent. Runs without a face
// of their own are in `defaultFamily`. Not for reading back. The document and the text outlive the
// fill.
class RenderDocumentFill
{
public:
    RenderDocumentFill(QTextDocument& target, const RichDocument& text,
                       const QString& defaultFamily);
    RenderDocumentFill(RenderDocumentFill&&) noexcept;
    ~RenderDocumentFill();

    // Adds about `characters` more characters, or the rest of the text: a paragraph break counts
    // as one, and a character is never split from the marks and joiners that belong to it.
    void add(qsizetype characters);
    bool complete() const;
    // The paragraph being filled and how many of its characters are in.
    std::size_t paragraph() const;
    qsizetype paragraphCharacters() const;
    // Fills paragraph `paragraph` with no more than `characters` characters.
    void capParagraph(std::size_t paragraph, qsizetype characters);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
