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

Profile::Profile(const QString& iniPath)
    : m_settings(iniPath.isEmpty() ? std::make_unique<QSettings>()
                                   : std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{}

Profile::~Profile() = default;

int Profile::GetProfileInt(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    const int value = m_settings->value(settingsKey(section, key)).toInt(&ok);
    return ok ? value : defaultValue;
}

void Profile::WriteProfileInt(const QString& section, const QString& key, int value)
{
    m_settings->setValue(settingsKey(section, key), value);
}

QString Profile::GetProfileString(const QString& section, const QString& key,
                                  const QString& defaultValue) const
{
    return m_settings->value(settingsKey(section, key), defaultValue).toString();
}

void Profile::WriteProfileString(const QString& section, const QString& key,
                                 const QString& value)
{
    m_settings->setValue(settingsKey(section, key), value);
}

QByteArray Profile::GetProfileBinary(const QString& section, const QString& key) const
{
    return m_settings->value(settingsKey(section, key)).toByteArray();
}

void Profile::WriteProfileBinary(const QString& section, const QString& key,
                                 const QByteArray& value)
{
    m_settings->setValue(settingsKey(section, key), value);
}

bool Profile::sync()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}
