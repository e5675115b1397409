#pragma once

// The pictures of the menu items: command id -> picture number.

#include <map>

// The table in its fixed order of insertion; a command listed twice keeps its first picture.
std::map<unsigned, int> BuildMenuImageTable();
