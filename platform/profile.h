#pragma once

// The application profile: what the program keeps between runs outside its own files (the recent
// file list, the frame's workspace state). An INI file in the per-user config folder.

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;

class Profile
{
public:
    // The profile file "profile.ini" in the user config folder; a profile without a usable
    // folder keeps its values in memory only.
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

    // Writes pending changes; false when the file could not be written.
    bool sync();

private:
    std::unique_ptr<QSettings> m_settings;
};
