#pragma once

// The pictures of the menu items: command id -> picture number.

#include <QString>

#include <map>

// The table in its fixed order of insertion; a command listed twice keeps its first picture.
std::map<unsigned, int> BuildMenuImageTable();

// The file of picture `picture` under `imagesFolder` ("<program folder>/images"): the menu's own
// "menu/<n>.png", else the program tree's "tree/<n>.png" of the same number; empty when neither
// is there.
QString MenuPicturePath(const QString& imagesFolder, int picture);
