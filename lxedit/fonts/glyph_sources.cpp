#include "lxedit/fonts/glyph_sources.h"

#include "lxedit/fonts/private_fonts.h"

#include <QFontInfo>
#include <QTextBoundaryFinder>

namespace {

// Any size: a face's character map does not change with it.
constexpr int kLookupPixelSize = 16;

QFont unmergedFont(const QString& family)
{
    QFont font(family);
    font.setPixelSize(kLookupPixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// The face of `family` as the font database holds it; invalid when the database has no face of
// that name and would draw another in its place.
QRawFont faceOf(const QString& family)
{
    const QFont font = unmergedFont(family);
    if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0)
        return QRawFont();
    return QRawFont::fromFont(font);
}

// Whether `test` holds for every character of `text` (a surrogate pair is one character).
template<typename Test> bool allCharacters(QStringView text, Test test)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!test(character))
            return false;
    }
    return true;
}

bool drawsNothing(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

bool drawsNothing(QStringView cluster)
{
    return allCharacters(cluster, [](char32_t character) { return drawsNothing(character); });
}

bool hasAll(const QRawFont& face, QStringView cluster)
{
    return face.isValid() && allCharacters(cluster, [&face](char32_t character) {
               return face.supportsCharacter(uint(character));
           });
}

} // namespace

QString fallbackFamilyOf(GlyphSource source)
{
    switch (source) {
    case GlyphSource::FallbackFace:
        return QString::fromLatin1(kFallbackFamily);
    case GlyphSource::SecondFallbackFace:
        return QString::fromLatin1(kSecondFallbackFamily);
    case GlyphSource::ProgramFace:
    case GlyphSource::Blank:
        break;
    }
    return QString();
}

QFont fontForGlyphSource(QFont font, GlyphSource source)
{
    if (!isProgramFamily(font.family()))
        return font;
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    if (const QString fallback = fallbackFamilyOf(source); !fallback.isEmpty())
        font.setFamilies({fallback});
    return font;
}

GlyphSources::GlyphSources(const QString& family)
    : m_programFace(isProgramFamily(family))
{
    if (!m_programFace)
        return;
    m_face = faceOf(family);
    m_fallback = faceOf(QString::fromLatin1(kFallbackFamily));
    m_secondFallback = faceOf(QString::fromLatin1(kSecondFallbackFamily));
}

GlyphSource GlyphSources::sourceOf(QStringView cluster) const
{
    if (hasAll(m_face, cluster))
        return GlyphSource::ProgramFace;
    if (hasAll(m_fallback, cluster))
        return GlyphSource::FallbackFace;
    if (hasAll(m_secondFallback, cluster))
        return GlyphSource::SecondFallbackFace;
    return GlyphSource::Blank;
}

std::vector<GlyphRun> GlyphSources::runs(QStringView text) const
{
    std::vector<GlyphRun> runs;
    if (text.isEmpty())
        return runs;
    if (!m_programFace)
        return {{0, text.size(), GlyphSource::ProgramFace}};

    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype start = 0;
    for (qsizetype end = clusters.toNextBoundary(); end > start;
         start = end, end = clusters.toNextBoundary()) {
        const QStringView cluster = text.mid(start, end - start);
        GlyphSource source = GlyphSource::ProgramFace;
        if (!drawsNothing(cluster))
            source = sourceOf(cluster);
        else if (!runs.empty())
            source = runs.back().source;
        if (!runs.empty() && runs.back().source == source)
            runs.back().length += cluster.size();
        else
            runs.push_back({start, cluster.size(), source});
    }
    return runs;
}
