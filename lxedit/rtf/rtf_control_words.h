#pragma once

// The RTF control words that the reader acts on, and what each means to it. A word not found
// here changes nothing, and the text of its group stays.

#include <QByteArrayView>

enum class RtfWord {
    Ansi,
    AnsiCodePage,
    Mac,
    Pc,
    Pca,
    DefaultFont,
    FontTable,
    ColourTable,
    SkippedDestination,
    Plain,
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Colour,
    Background,
    Strike,
    Red,
    Green,
    Blue,
    Charset,
    CodePage,
    ParagraphDefault,
    Paragraph,
    Line,
    Tab,
    RightToLeftParagraph,
    LeftToRightParagraph,
    AlignLeft,
    AlignCentre,
    AlignRight,
    Justify,
    LineSpacing,
    LineSpacingMultiple,
    Unicode,
    UnicodeSkip,
    Binary,
    Character,
};

struct RtfWordMeaning
{
    RtfWord word;
    // The character of RtfWord::Character.
    char16_t character = 0;
};

// The meaning of a control word's letters; null for a word the reader passes by.
const RtfWordMeaning* findRtfWord(QByteArrayView letters);
