#pragma once

// Where each character of a text drawn in one of the program's LED faces comes from.
//
// A program face draws only its own glyphs. A character it lacks (a Chinese unit or week name, a
// Korean one) comes from the first of two fallback faces that the program names and adds to the
// font database by their files: WenQuanYi Micro Hei, then DejaVu Sans for what the first lacks
// (the Arabic letters of a Persian week name); a character no face has is left blank. Qt's own font
// merging stays off for these faces: it would take the character from whatever face the
// machine's font configuration prefers, and the LEDs a text lights, which the controller
// receives, would depend on the fonts installed on the sender's machine. A face the user
// installed and chose keeps Qt's usual fallback.
//
// The lookups use the faces the font database holds, so the program fonts and the fallback face
// must be in it first (LoadPrivateFonts). Any thread; the font database locks itself.

#include "lxedit/fonts/fallback_faces.h"

#include <QFont>
#include <QRawFont>
#include <QString>
#include <QStringView>

#include <vector>

enum class GlyphSource {
    ProgramFace,        // the program face the text names
    FallbackFace,       // the program's first fallback face
    SecondFallbackFace, // the program's second fallback face
    Blank,              // no face has it: advanced as the program face's missing glyph, never drawn
};

struct GlyphRun
{
    qsizetype start = 0;
    qsizetype length = 0;
    GlyphSource source = GlyphSource::ProgramFace;

    bool operator==(const GlyphRun&) const = default;
};

// The family a fallback source draws in; empty for the program face and a blank.
QString fallbackFamilyOf(GlyphSource source);

// `font` as one run of `source` is drawn: without font merging, and in the fallback's family for
// a fallback source. Fonts of other families come back unchanged.
QFont fontForGlyphSource(QFont font, GlyphSource source);

// The sources of the characters of texts in one family.
class GlyphSources
{
public:
    explicit GlyphSources(const QString& family);

    // Whether the family is a program face; texts in any other family are one ProgramFace run.
    bool splitsText() const { return m_programFace; }
    bool hasFallbackFace() const { return m_fallback.isValid(); }

    // The runs of `text`, each a stretch of whole grapheme clusters of one source; an empty text
    // has none. A cluster comes from the program face when the face has all of its characters,
    // else from the first fallback face that has them all, else it is blank. Characters that draw
    // nothing (line and paragraph separators, controls, format marks) stay in the run before them.
    std::vector<GlyphRun> runs(QStringView text) const;

private:
    GlyphSource sourceOf(QStringView cluster) const;

    bool m_programFace = false;
    QRawFont m_face;
    QRawFont m_fallback;
    QRawFont m_secondFallback;
};
