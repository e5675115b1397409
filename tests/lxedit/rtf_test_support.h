#pragma once

// Short builders of rich documents for the RTF tests, the fixtures of tests/data/rtf, and a
// readable print of a document for failed comparisons.

#include "lxedit/rtf/rich_document.h"

#include <QByteArray>
#include <QString>

#include <ostream>

QString rtfFixturePath(const QString& name);
QByteArray readRtfFixture(const QString& name);

// A character format built in one expression: Format().size(32).b().colour(0xff0000).
struct Format : RichCharFormat
{
    Format& font(const QString& family);
    Format& size(int halfPointsValue);
    Format& b();
    Format& i();
    Format& ul();
    Format& colour(QRgb rgb);
    Format& background(QRgb rgb);
    Format& strike();
};

RichRun run(const QString& text, const RichCharFormat& format = {});
RichParagraph paragraph(std::vector<RichRun> runs, RichAlignment alignment = RichAlignment::Left,
                        int lineSpacing = 0, bool lineSpacingMultiple = false);
RichDocument document(std::vector<RichParagraph> paragraphs, const QString& defaultFamily = {});
RichParagraph rightToLeft(RichParagraph paragraph);

// Paragraphs and runs with their formats, characters outside printable ASCII as \x{hex}.
std::string describe(const RichDocument& document);
void PrintTo(const RichDocument& document, std::ostream* out);
