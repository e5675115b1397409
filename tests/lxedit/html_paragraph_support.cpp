#include "tests/lxedit/html_paragraph_support.h"

#include <QColor>
#include <QRegularExpression>
#include <QStringList>

namespace {

// What one open element says about the characters inside it; nullopt leaves the outer value.
struct StyleEffect
{
    QString tag;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<QRgb> colour;
    std::optional<QString> face;
    std::optional<double> points;
};

struct Tag
{
    QString name;
    bool closing = false;
    bool selfClosing = false;
    QString attributes;
};

QString attribute(const QString& attributes, const QString& name)
{
    const QRegularExpression pattern(
        QStringLiteral("(?:^|\\s)%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(attributes);
    if (!match.hasMatch())
        return {};
    for (int group = 1; group <= 3; ++group) {
        if (match.capturedLength(group) > 0)
            return match.captured(group);
    }
    return {};
}

QString firstFamily(const QString& families)
{
    QString first = families.section(u',', 0, 0).trimmed();
    first.remove(u'"');
    first.remove(u'\'');
    return first;
}

std::optional<QRgb> colourOf(const QString& value)
{
    const QColor colour = QColor::fromString(value.trimmed());
    if (!colour.isValid())
        return std::nullopt;
    return qRgb(colour.red(), colour.green(), colour.blue());
}

void applyStyleAttribute(const QString& style, StyleEffect& effect)
{
    for (const QString& declaration : style.split(u';', Qt::SkipEmptyParts)) {
        const QString property = declaration.section(u':', 0, 0).trimmed().toLower();
        const QString value = declaration.section(u':', 1).trimmed().toLower();
        if (property == u"font-weight")
            effect.bold = value == u"bold" || value.toInt() >= 600;
        else if (property == u"font-style")
            effect.italic = value == u"italic" || value == u"oblique";
        else if (property == u"text-decoration" || property == u"text-decoration-line")
            effect.underline = value.contains(u"underline");
        else if (property == u"color")
            effect.colour = colourOf(value);
        else if (property == u"font-family")
            effect.face = firstFamily(declaration.section(u':', 1));
        else if (property == u"font-size" && value.endsWith(u"pt"))
            effect.points = value.chopped(2).toDouble();
    }
}

StyleEffect effectOf(const Tag& tag)
{
    StyleEffect effect;
    effect.tag = tag.name;
    if (tag.name == u"b" || tag.name == u"strong")
        effect.bold = true;
    else if (tag.name == u"i" || tag.name == u"em")
        effect.italic = true;
    else if (tag.name == u"u")
        effect.underline = true;
    if (tag.name == u"font") {
        if (const QString colour = attribute(tag.attributes, QStringLiteral("color"));
            !colour.isEmpty())
            effect.colour = colourOf(colour);
        if (const QString face = attribute(tag.attributes, QStringLiteral("face")); !face.isEmpty())
            effect.face = firstFamily(face);
    }
    applyStyleAttribute(attribute(tag.attributes, QStringLiteral("style")), effect);
    return effect;
}

HtmlCharacterStyle styleOf(const std::vector<StyleEffect>& open)
{
    HtmlCharacterStyle style;
    for (const StyleEffect& effect : open) {
        style.bold = effect.bold.value_or(style.bold);
        style.italic = effect.italic.value_or(style.italic);
        style.underline = effect.underline.value_or(style.underline);
        if (effect.colour)
            style.colour = effect.colour;
        style.face = effect.face.value_or(style.face);
        if (effect.points)
            style.points = effect.points;
    }
    return style;
}

QString decodeEntity(const QString& entity)
{
    if (entity.startsWith(u"#x") || entity.startsWith(u"#X")) {
        const char32_t code = entity.mid(2).toUInt(nullptr, 16);
        return QString::fromUcs4(&code, 1);
    }
    if (entity.startsWith(u'#')) {
        const char32_t code = entity.mid(1).toUInt();
        return QString::fromUcs4(&code, 1);
    }
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QStringLiteral("\u00A0")},
        {QStringLiteral("shy"), QStringLiteral("\u00AD")},
    };
    return named.value(entity, QLatin1Char('&') + entity + QLatin1Char(';'));
}

QString decodeText(QStringView text)
{
    QString decoded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype end = text[i] == u'&' ? text.indexOf(u';', i) : -1;
        if (end > i && end - i <= 10) {
            decoded += decodeEntity(text.sliced(i + 1, end - i - 1).toString());
            i = end;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// The tag that starts at html[position] ('<'); `end` receives the position after its '>'.
Tag readTag(const QString& html, qsizetype position, qsizetype& end)
{
    qsizetype i = position + 1;
    QChar quote;
    for (; i < html.size(); ++i) {
        if (!quote.isNull()) {
            if (html[i] == quote)
                quote = QChar();
        } else if (html[i] == u'"' || html[i] == u'\'') {
            quote = html[i];
        } else if (html[i] == u'>') {
            break;
        }
    }
    end = std::min(i + 1, html.size());
    QString inside = html.mid(position + 1, i - position - 1).trimmed();
    Tag tag;
    tag.closing = inside.startsWith(u'/');
    if (tag.closing)
        inside.remove(0, 1);
    tag.selfClosing = inside.endsWith(u'/');
    if (tag.selfClosing)
        inside.chop(1);
    const qsizetype nameEnd = inside.indexOf(QRegularExpression(QStringLiteral("\\s")));
    tag.name = (nameEnd < 0 ? inside : inside.left(nameEnd)).toLower();
    tag.attributes = nameEnd < 0 ? QString() : inside.mid(nameEnd);
    return tag;
}

bool isParagraphTag(const QString& name)
{
    static const QStringList names = {"p", "h1", "h2", "h3", "h4", "h5", "h6", "li"};
    return names.contains(name);
}

bool isVoidTag(const QString& name)
{
    static const QStringList names = {"br", "img", "meta", "hr", "col", "link", "input", "wbr"};
    return names.contains(name);
}

class HtmlParagraphReader
{
public:
    std::vector<HtmlParagraph> read(const QString& html);

private:
    void handleTag(const Tag& tag);
    void append(const QString& text);
    void endParagraph();

    std::vector<HtmlParagraph> m_paragraphs;
    std::optional<HtmlParagraph> m_current;
    std::vector<StyleEffect> m_open;
    int m_skippedDivisions = 0;
};

std::vector<HtmlParagraph> HtmlParagraphReader::read(const QString& html)
{
    qsizetype position = html.indexOf(QRegularExpression(
        QStringLiteral("<body[\\s>]"), QRegularExpression::CaseInsensitiveOption));
    position = std::max<qsizetype>(position, 0);
    while (position < html.size()) {
        if (html[position] == u'<') {
            if (html.mid(position, 4) == u"<!--") {
                const qsizetype end = html.indexOf(QStringLiteral("-->"), position);
                position = end < 0 ? html.size() : end + 3;
                continue;
            }
            qsizetype end = 0;
            handleTag(readTag(html, position, end));
            position = end;
            continue;
        }
        qsizetype end = html.indexOf(u'<', position);
        end = end < 0 ? html.size() : end;
        append(decodeText(QStringView(html).sliced(position, end - position)));
        position = end;
    }
    endParagraph();
    return m_paragraphs;
}

void HtmlParagraphReader::handleTag(const Tag& tag)
{
    // Page headers and footers come as titled divisions; they are not the document's text.
    if (tag.name == u"div" && m_skippedDivisions > 0) {
        m_skippedDivisions += tag.closing ? -1 : 1;
        return;
    }
    const QString title = attribute(tag.attributes, QStringLiteral("title"));
    if (tag.name == u"div" && !tag.closing && (title == u"header" || title == u"footer")) {
        endParagraph();
        m_skippedDivisions = 1;
        return;
    }
    if (m_skippedDivisions > 0)
        return;
    if (isParagraphTag(tag.name)) {
        endParagraph();
        if (tag.closing)
            return;
        m_current.emplace();
        QString alignment = attribute(tag.attributes, QStringLiteral("align")).toLower();
        const QString style = attribute(tag.attributes, QStringLiteral("style")).toLower();
        const QRegularExpressionMatch textAlign =
            QRegularExpression(QStringLiteral("text-align:\\s*(\\w+)")).match(style);
        if (textAlign.hasMatch())
            alignment = textAlign.captured(1);
        if (!alignment.isEmpty())
            m_current->alignment = alignment;
        return;
    }
    if (tag.name == u"br") {
        append(QString(QChar::LineSeparator));
        return;
    }
    if (tag.closing) {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            if (it->tag == tag.name) {
                m_open.erase(std::next(it).base(), m_open.end());
                break;
            }
        }
        return;
    }
    if (!tag.selfClosing && !isVoidTag(tag.name))
        m_open.push_back(effectOf(tag));
}

void HtmlParagraphReader::append(const QString& text)
{
    if (!m_current || m_skippedDivisions > 0)
        return;
    const HtmlCharacterStyle style = styleOf(m_open);
    m_current->text += text;
    m_current->styles.insert(m_current->styles.end(), size_t(text.size()), style);
}

void HtmlParagraphReader::endParagraph()
{
    if (m_current)
        m_paragraphs.push_back(std::move(*m_current));
    m_current.reset();
    m_open.clear();
}

} // namespace

std::vector<HtmlParagraph> readHtmlParagraphs(const QString& html)
{
    return HtmlParagraphReader().read(html);
}
