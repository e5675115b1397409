#pragma once

// IniFile: a read-only INI file that keeps its sections and keys in file order, for files written
// on Windows that the program reads the way their authors' tools did (the maker's notices file
// among them). QSettings sorts keys and cannot say which key came first, which these files rely on.
//
// Reading rules: section and key names compare without regard to case; names and values are
// trimmed; a value in matching double or single quotes loses them; lines that start with ';' or
// '#', lines without '=' and lines before the first section are passed over. A section named twice
// continues where it left off; a key named twice keeps its first value. Text is UTF-8 or UTF-16
// with a byte-order mark or strict UTF-8 without one; text that is neither is read line by line,
// each line as strict UTF-8, else in a legacy code page (that of the locale unless the caller
// names one), else as Latin-1. Damage costs only what it touches: a bad UTF-16 unit reads as
// U+FFFD, and a bad byte only its own line.

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class IniFile
{
public:
    // A single value comes back as at most 259 characters and a key list holds only the names
    // that fit in 5000 characters with one terminator each, as the writers of these files expect.
    static constexpr qsizetype kValueBufferChars = 260;
    static constexpr qsizetype kKeyListBufferChars = 5000;
    // Larger files are not read at all: nothing sensible of this kind is that big.
    static constexpr qsizetype kMaxFileBytes = 1024 * 1024;

    // The legacy code page of the user's locale.
    static constexpr int kLocaleCodePage = 0;

    IniFile() = default;
    static IniFile fromBytes(QByteArrayView bytes, int legacyCodePage = kLocaleCodePage);
    // Nullopt when the file is missing, unreadable or larger than kMaxFileBytes.
    static std::optional<IniFile> load(const QString& path);

    // The key names of `section` in file order; empty for a missing section.
    QStringList keys(const QString& section) const;
    // The first key of `section`; empty for a missing or empty section.
    QString firstKey(const QString& section) const;
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    // The whole value however long, for files of the program's own that no Windows tool reads;
    // nullopt when the key is missing.
    std::optional<QString> wholeValue(const QString& section, const QString& key) const;
    // The value read as a decimal number (leading digits, "12px" is 12, "abc" is 0); `fallback`
    // only when the key is missing.
    int integer(const QString& section, const QString& key, int fallback) const;
    // The values of every key of `section` (as keys() lists them), in file order.
    QStringList values(const QString& section) const;

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QList<Entry> entries;
        QHash<QString, qsizetype> indexByKey; // folded key name -> index in entries
    };

    const Section* findSection(const QString& name) const;
    const Entry* findEntry(const QString& section, const QString& key) const;
    void addLine(QStringView line, Section*& current);

    QList<Section> m_sections;
    QHash<QString, qsizetype> m_indexBySection; // folded section name -> index in m_sections
};
