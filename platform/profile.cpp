#include "platform/profile.h"

#include "platform/app_folders.h"

#include <QSettings>

namespace {

QString settingsKey(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

QString defaultProfilePath()
{
    const QString folder = GetUserConfigDirectory();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/profile.ini");
}

} // namespace

Profile::Profile()
    : Profile(defaultProfilePath())
{}

// QSettings without a file name would pick a place of its own from HOME, which may be the root
// folder or a relative path; so without a file the values stay in memory.
Profile::Profile(const QString& iniPath)
    : m_settings(iniPath.isEmpty() ? nullptr
                                   : std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{}

Profile::~Profile() = default;

QVariant Profile::value(const QString& section, const QString& key) const
{
    const QString name = settingsKey(section, key);
    return m_settings ? m_settings->value(name) : m_memory.value(name);
}

void Profile::setValue(const QString& section, const QString& key, const QVariant& value)
{
    const QString name = settingsKey(section, key);
    if (m_settings)
        m_settings->setValue(name, value);
    else
        m_memory.insert(name, value);
}

int Profile::GetProfileInt(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    const int number = value(section, key).toInt(&ok);
    return ok ? number : defaultValue;
}

void Profile::WriteProfileInt(const QString& section, const QString& key, int number)
{
    setValue(section, key, number);
}

QString Profile::GetProfileString(const QString& section, const QString& key,
                                  const QString& defaultValue) const
{
    const QVariant stored = value(section, key);
    return stored.isValid() ? stored.toString() : defaultValue;
}

void Profile::WriteProfileString(const QString& section, const QString& key, const QString& text)
{
    setValue(section, key, text);
}

QByteArray Profile::GetProfileBinary(const QString& section, const QString& key) const
{
    return value(section, key).toByteArray();
}

void Profile::WriteProfileBinary(const QString& section, const QString& key,
                                 const QByteArray& bytes)
{
    setValue(section, key, bytes);
}

bool Profile::sync()
{
    if (!m_settings)
        return false;
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}
