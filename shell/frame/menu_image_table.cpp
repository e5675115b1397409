#include "shell/frame/menu_image_table.h"

#include <QFileInfo>

#include <utility>

std::map<unsigned, int> BuildMenuImageTable()
{
    static const std::pair<unsigned, int> kRows[] = {
        {32849, 711}, {57601, 740}, {32881, 719}, {32883, 873}, {57665, 787}, {32787, 790},
        {32788, 791}, {32789, 792}, {32790, 793}, {32791, 747}, {32792, 794}, {32793, 795},
        {32794, 796}, {32795, 797}, {32796, 798}, {32797, 799}, {32798, 800}, {32799, 802},
        {32800, 803}, {32801, 805}, {32880, 806}, {32835, 755}, {32863, 756}, {32802, 807},
        {32842, 751}, {32843, 738}, {32844, 752}, {32845, 757}, {32847, 750}, {32903, 741},
        {32904, 852}, {32906, 864}, {32914, 749}, {32915, 879}, {32894, 872}, {45002, 836},
        {46000, 838}, {45001, 835}, {32923, 884}, {32921, 885}, {32927, 886}, {32925, 754},
        {32930, 888},
    };
    std::map<unsigned, int> table;
    for (const auto& [command, picture] : kRows)
        table.emplace(command, picture); // emplace keeps an existing entry
    return table;
}

QString MenuPicturePath(const QString& imagesFolder, int picture)
{
    for (const char* folder : {"/menu/", "/tree/"}) {
        const QString path = imagesFolder + QLatin1String(folder) + QString::number(picture) +
                             QStringLiteral(".png");
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}
