#pragma once

// ItemIndex: the object that a node of the program tree stands for, by position in the document:
// {screen, -1, -1} a screen, {screen, program, -1} a program, {screen, program, area} an area;
// -1 where a position is not set.

struct ItemIndex
{
    int screen = -1;
    int program = -1;
    int area = -1;

    // 0 a screen, 1 a program, -1 nothing; 2 in every other case (an area, and also an index
    // whose screen is missing while its program or area is set).
    constexpr int GetLevel() const
    {
        if (screen == -1 && program == -1 && area == -1)
            return -1;
        if (screen != -1 && program == -1 && area == -1)
            return 0;
        if (screen != -1 && program != -1 && area == -1)
            return 1;
        return 2;
    }

    constexpr bool operator==(const ItemIndex&) const = default;
};
