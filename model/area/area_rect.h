#pragma once

// A rectangle given by its left, top, width and height, in LED dots or in view pixels (dots times
// the screen's zoom) as the function that hands it out says.

struct AreaRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    // The half-open test of a point: the right and bottom edges lie outside.
    bool contains(int px, int py) const
    {
        return px >= x && px < right() && py >= y && py < bottom();
    }
    // True when the two rectangles share an inner point; an empty rectangle shares none.
    bool intersects(const AreaRect& other) const
    {
        return width > 0 && height > 0 && other.width > 0 && other.height > 0 &&
               x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
    }
    bool operator==(const AreaRect&) const = default;
};
