#pragma once

// The program's own LED fonts, which the text, hypertext and clock-type items draw with. They
// live in the resource folder's fonts/ (LX_Font.ttf, LX_Ledmosaic.ttf, LX_Symbols.ttf), are
// never installed on the system, and are added to this process's font database when an item
// first asks for a family the system does not have; with them the faces that draw the characters
// they lack (glyph_sources.h).
//
// User-interface thread only: the font database is filled from there.

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// The families the program's font files provide in this process.
class PrivateFontCollection
{
public:
    QStringList families() const { return m_families; }
    // Case-insensitive, as the font database matches names.
    bool contains(const QString& family) const;

private:
    friend class PrivateFontLoader;
    QStringList m_families;
};

// Adds the program's font files of one folder to the font database, each file once. Whether a
// file is in already is read from the database, not remembered here, so several libraries of one
// process, each with a loader of its own, never add a file twice.
class PrivateFontLoader
{
public:
    // Adds one font file; the font database's id, -1 when the file cannot be read.
    using AddFont = std::function<int(const QString& path)>;

    explicit PrivateFontLoader(QString folder,
                               AddFont addFont = &QFontDatabase::addApplicationFont);

    // Null when `family` is installed on the system: the item draws with that one. Otherwise adds
    // the files whose families are not in the database yet, the fallback faces among them, and
    // returns what the program's files provide; a file that is missing or unreadable is left out
    // and tried again at the next call. The collection stays valid until the next call.
    const PrivateFontCollection* load(const QString& family);

private:
    // The families of one file, none when it cannot be added.
    QStringList addFile(const QString& path);

    QString m_folder;
    AddFont m_addFont;
    PrivateFontCollection m_collection;
    QStringList m_reportedFiles;
};

// The program's face for documents that name none.
inline constexpr const char* kDefaultRenderFamily = "LX_Font";

// LX_Font, LX_Ledmosaic or LX_Symbols, in any case.
bool isProgramFamily(const QString& family);

// The resource folder's fonts/, never the current folder.
QString privateFontFolder();

// load() of the process's loader over privateFontFolder().
const PrivateFontCollection* LoadPrivateFonts(const QString& family);
