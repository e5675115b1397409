#pragma once

// The program's own fonts: "fonts/LX_Font.ttf", "fonts/LX_Ledmosaic.ttf" and
// "fonts/LX_Symbols.ttf" of the resource folder, available to this process only.

#include <QList>
#include <QString>

class PrivateFonts
{
public:
    PrivateFonts() = default;
    // Removes the fonts in the order they were added.
    ~PrivateFonts();
    PrivateFonts(const PrivateFonts&) = delete;
    PrivateFonts& operator=(const PrivateFonts&) = delete;

    // Adds the fonts found under `appFolder`; a missing or unreadable file is skipped.
    void Load(const QString& appFolder);
    // The families that were added.
    QStringList families() const;

private:
    QList<int> m_ids;
};
