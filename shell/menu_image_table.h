#pragma once

// The pictures of the menu items: command id -> picture number. The pictures are the PNG files
// "images/<number>.png" of the resource folder; a command without a picture file is drawn
// without one.

#include <QIcon>

#include <map>

// The table in its fixed order of insertion; a command listed twice keeps its first picture.
std::map<unsigned, int> BuildMenuImageTable();
// The picture of `commandId` from `table`; a null icon when it has none or its file is missing.
QIcon menuImage(const std::map<unsigned, int>& table, unsigned commandId);
