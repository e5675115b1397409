#include "tests/lxedit/rtf_test_support.h"

#include <QFile>

QString rtfFixturePath(const QString& name)
{
    return QStringLiteral(LUMEXA_TEST_DATA_DIR "/rtf/") + name;
}

QByteArray readRtfFixture(const QString& name)
{
    QFile file(rtfFixturePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Format& Format::font(const QString& family)
{
    fontFamily = family;
    return *this;
}

Format& Format::size(int halfPointsValue)
{
    halfPoints = halfPointsValue;
    return *this;
}

Format& Format::b()
{
    bold = true;
    return *this;
}

Format& Format::i()
{
    italic = true;
    return *this;
}

Format& Format::ul()
{
    underline = true;
    return *this;
}

Format& Format::colour(QRgb rgb)
{
    RichCharFormat::colour = qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
    return *this;
}

Format& Format::background(QRgb rgb)
{
    RichCharFormat::background = qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
    return *this;
}

Format& Format::strike()
{
    RichCharFormat::strike = true;
    return *this;
}

RichRun run(const QString& text, const RichCharFormat& format)
{
    return {text, format};
}

RichParagraph paragraph(std::vector<RichRun> runs, RichAlignment alignment, int lineSpacing,
                        bool lineSpacingMultiple)
{
    return {alignment, lineSpacing, lineSpacingMultiple, std::move(runs)};
}

RichDocument document(std::vector<RichParagraph> paragraphs, const QString& defaultFamily)
{
    return {std::move(paragraphs), defaultFamily};
}

RichParagraph rightToLeft(RichParagraph paragraph)
{
    paragraph.rightToLeft = true;
    return paragraph;
}

namespace {

std::string printable(const QString& text)
{
    std::string out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += char(c.unicode());
        else
            out += "\\x{" + QString::number(c.unicode(), 16).toStdString() + "}";
    }
    return out;
}

} // namespace

std::string describe(const RichDocument& document)
{
    std::string out = "default font '" + printable(document.defaultFontFamily) + "'\n";
    for (const RichParagraph& paragraph : document.paragraphs) {
        out += "paragraph align " + std::to_string(int(paragraph.alignment)) + " spacing " +
               std::to_string(paragraph.lineSpacing) + (paragraph.lineSpacingMultiple ? "x" : "") +
               (paragraph.rightToLeft ? " rtl" : "") + "\n";
        for (const RichRun& run : paragraph.runs) {
            const RichCharFormat& f = run.format;
            out +=
                "  '" + printable(run.text) + "' font '" + printable(f.fontFamily) + "' " +
                std::to_string(f.halfPoints) + (f.bold ? " b" : "") + (f.italic ? " i" : "") +
                (f.underline ? " ul" : "") + (f.strike ? " strike" : "") +
                (f.colour ? " #" + QString::number(*f.colour, 16).toStdString() : "") +
                (f.background ? " on #" + QString::number(*f.background, 16).toStdString() : "") +
                "\n";
        }
    }
    return out;
}

void PrintTo(const RichDocument& document, std::ostream* out)
{
    *out << "\n" << describe(document);
}
