#pragma once

// A small, tolerant reader of the HTML that an office program writes for a text document: the
// paragraphs of its body, each with its alignment and, per character, the formats that the
// enclosing tags and their style attributes give it. Enough to compare what two readers made of
// one RTF file; not a general HTML parser.

#include <QRgb>
#include <QString>

#include <optional>
#include <vector>

struct HtmlCharacterStyle
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<QRgb> colour;
    // The first family of the innermost face or font-family; empty when none is given.
    QString face;
    // The innermost font-size in points; nullopt when none is given.
    std::optional<double> points;
};

struct HtmlParagraph
{
    // "left" unless the paragraph says "center", "right" or "justify".
    QString alignment = QStringLiteral("left");
    // The characters as the HTML holds them, entities decoded; <br> is QChar::LineSeparator.
    QString text;
    // One style per UTF-16 unit of text.
    std::vector<HtmlCharacterStyle> styles;
};

std::vector<HtmlParagraph> readHtmlParagraphs(const QString& html);
