#include "shell/app/private_fonts.h"

#include <QFileInfo>
#include <QFontDatabase>

PrivateFonts::~PrivateFonts()
{
    for (const int id : m_ids)
        QFontDatabase::removeApplicationFont(id);
}

void PrivateFonts::Load(const QString& appFolder)
{
    static const char* const kFontFiles[] = {"fonts/LX_Font.ttf", "fonts/LX_Ledmosaic.ttf",
                                             "fonts/LX_Symbols.ttf"};
    for (const char* name : kFontFiles) {
        const QString path = appFolder + u'/' + QLatin1String(name);
        if (!QFileInfo::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id >= 0)
            m_ids.append(id);
        else
            qWarning("The font %s cannot be read.", qPrintable(path));
    }
}

QStringList PrivateFonts::families() const
{
    QStringList families;
    for (const int id : m_ids)
        families += QFontDatabase::applicationFontFamilies(id);
    return families;
}
