#include "lxedit/fonts/private_fonts.h"

#include "lxedit/fonts/fallback_faces.h"
#include "platform/app_folders.h"

#include <QFileInfo>

#include <utility>

namespace {

struct PrivateFontFile
{
    const char* fileName;
    const char* family;
};

// In the order they are added.
constexpr PrivateFontFile kPrivateFontFiles[] = {
    {"LX_Font.ttf", "LX_Font"},
    {"LX_Ledmosaic.ttf", "LX_Ledmosaic"},
    {"LX_Symbols.ttf", "LX_Symbols"},
};

// Installed faces, added by their files when the database lacks them.
constexpr PrivateFontFile kFallbackFaceFiles[] = {
    {kFallbackFaceFile, kFallbackFamily},
    {kSecondFallbackFaceFile, kSecondFallbackFamily},
};

// The database's families by name alone: it tells two foundries' families of one name apart
// as "Name [Foundry]".
QStringList databaseFamilies()
{
    QStringList families = QFontDatabase::families();
    for (QString& family : families) {
        const qsizetype foundry = family.lastIndexOf(QLatin1String(" ["));
        if (foundry > 0 && family.endsWith(QLatin1Char(']')))
            family.truncate(foundry);
    }
    return families;
}

} // namespace

bool isProgramFamily(const QString& family)
{
    for (const PrivateFontFile& file : kPrivateFontFiles) {
        if (family.compare(QLatin1String(file.family), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool PrivateFontCollection::contains(const QString& family) const
{
    return m_families.contains(family, Qt::CaseInsensitive);
}

PrivateFontLoader::PrivateFontLoader(QString folder, AddFont addFont)
    : m_folder(std::move(folder))
    , m_addFont(std::move(addFont))
{}

const PrivateFontCollection* PrivateFontLoader::load(const QString& family)
{
    const QStringList present = databaseFamilies();
    if (!isProgramFamily(family) && !m_collection.contains(family) &&
        present.contains(family, Qt::CaseInsensitive))
        return nullptr;

    QStringList provided;
    for (const PrivateFontFile& file : kPrivateFontFiles) {
        const QString fileFamily = QLatin1String(file.family);
        if (present.contains(fileFamily, Qt::CaseInsensitive)) {
            provided += fileFamily;
            continue;
        }
        const QString path = m_folder + QLatin1Char('/') + QLatin1String(file.fileName);
        if (QFileInfo::exists(path))
            provided += addFile(path);
    }
    // The characters the program faces lack come from the fallback faces alone.
    for (const PrivateFontFile& fallback : kFallbackFaceFiles) {
        if (!present.contains(QLatin1String(fallback.family), Qt::CaseInsensitive))
            addFile(QString::fromLatin1(fallback.fileName));
    }
    provided.removeDuplicates();
    m_collection.m_families = provided;
    return &m_collection;
}

QStringList PrivateFontLoader::addFile(const QString& path)
{
    const int id = QFileInfo::exists(path) ? m_addFont(path) : -1;
    if (id >= 0)
        return QFontDatabase::applicationFontFamilies(id);
    if (!m_reportedFiles.contains(path)) {
        // What asks for this face is drawn without it; say why once.
        m_reportedFiles += path;
        qWarning("The font %s cannot be read.", qPrintable(path));
    }
    return {};
}

QString privateFontFolder()
{
    return GetAppDirectory() + QStringLiteral("/fonts");
}

const PrivateFontCollection* LoadPrivateFonts(const QString& family)
{
    static PrivateFontLoader loader(privateFontFolder());
    return loader.load(family);
}
