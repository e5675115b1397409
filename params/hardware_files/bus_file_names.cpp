#include "params/hardware_files/bus_file_names.h"

#include <QDir>

#include <algorithm>

QString busFolderOf(const QString& baseFolder)
{
    return baseFolder + u"/BusFile";
}

QString busImageFolderOf(const QString& appFolder)
{
    return busFolderOf(appFolder) + u"/BusImage";
}

QStringList busFileNames(const QString& folder)
{
    return fileNamesEndingIn(folder, u".xml");
}

QStringList fileNamesEndingIn(const QString& folder, QStringView suffix)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    names.removeIf(
        [suffix](const QString& name) { return !name.endsWith(suffix, Qt::CaseInsensitive); });
    // QString's operator< compares code units, whatever the locale.
    std::sort(names.begin(), names.end());
    return names;
}
