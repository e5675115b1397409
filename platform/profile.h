#pragma once

// The application profile: what the program keeps between runs outside its own files (the recent
// file list, the frame's workspace state). An INI file in the per-user config folder.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

class Profile
{
public:
    // The profile file "profile.ini" in the user config folder. Without a usable folder the
    // values live in memory for this run only: nothing is written anywhere else.
    Profile();
    explicit Profile(const QString& iniPath);
    ~Profile();

    int GetProfileInt(const QString& section, const QString& key, int defaultValue) const;
    void WriteProfileInt(const QString& section, const QString& key, int value);
    QString GetProfileString(const QString& section, const QString& key,
                             const QString& defaultValue = {}) const;
    void WriteProfileString(const QString& section, const QString& key, const QString& value);
    QByteArray GetProfileBinary(const QString& section, const QString& key) const;
    void WriteProfileBinary(const QString& section, const QString& key, const QByteArray& value);

    // Writes pending changes; false when the file could not be written, or there is no file.
    bool sync();

private:
    QVariant value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> m_settings; // null without a file
    QHash<QString, QVariant> m_memory;
};
