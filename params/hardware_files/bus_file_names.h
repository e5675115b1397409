#pragma once

// Where bus files lie and in which order they are read.

#include <QString>
#include <QStringList>

// <base>/BusFile, for the resource folder and the per-user data folder alike.
QString busFolderOf(const QString& baseFolder);
// <resource folder>/BusFile/BusImage, where the boards' pictures lie.
QString busImageFolderOf(const QString& appFolder);

// The names of the files directly in `folder` whose name ends in ".xml" in any case, sorted by
// UTF-16 code unit, so that every start reads them in the same order. Empty for a missing folder.
QStringList busFileNames(const QString& folder);
// The same for names ending in `suffix` in any case.
QStringList fileNamesEndingIn(const QString& folder, QStringView suffix);
