#include "plugins/analog_clock/analog_clock_shapes.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

namespace analog_clock {

namespace {

void plot(QImage& picture, int x, int y, QRgb color)
{
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        return;
    reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = color;
}

void horizontalSpan(QImage& picture, int y, int x0, int x1, QRgb color)
{
    if (y < 0 || y >= picture.height())
        return;
    const int from = std::max(std::min(x0, x1), 0);
    const int to = std::min(std::max(x0, x1), picture.width() - 1);
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = from; x <= to; ++x)
        row[x] = color;
}

void verticalSpan(QImage& picture, int x, int y0, int y1, QRgb color)
{
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        plot(picture, x, y, color);
}

// Floor of num / den for den > 0.
long long floorDivide(long long num, long long den)
{
    const long long quotient = num / den;
    return (num % den != 0 && num < 0) ? quotient - 1 : quotient;
}

// Where the edge from `p` to `q` (not level) crosses row y, rounded half up.
int crossing(QPoint p, QPoint q, int y)
{
    long long num = (long long)(y - p.y()) * (q.x() - p.x());
    long long den = q.y() - p.y();
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // p.x + num / den + 1/2, floored.
    return p.x() + int(floorDivide(2 * num + den, 2 * den));
}

} // namespace

void FillDisc(QImage& picture, QPoint centre, int radius, QRgb color)
{
    const int cx = centre.x();
    const int cy = centre.y();
    verticalSpan(picture, cx, cy - radius, cy + radius, color);
    horizontalSpan(picture, cy, cx - radius, cx + radius, color);
    int x = 0;
    int y = radius;
    int decision = 1 - radius;
    while (x < y) {
        if (decision < 0) {
            decision += 2 * x + 3;
        } else {
            decision += 2 * (x - y) + 5;
            --y;
        }
        ++x;
        verticalSpan(picture, cx + x, cy - y, cy + y, color);
        verticalSpan(picture, cx - x, cy - y, cy + y, color);
        horizontalSpan(picture, cy + x, cx - y, cx + y, color);
        horizontalSpan(picture, cy - x, cx - y, cx + y, color);
    }
}

void DrawPixelLine(QImage& picture, QPoint from, QPoint to, QRgb color)
{
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int stepX = x < to.x() ? 1 : -1;
    const int stepY = y < to.y() ? 1 : -1;
    int error = dx + dy;
    while (true) {
        plot(picture, x, y, color);
        if (x == to.x() && y == to.y())
            return;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void FillTriangle(QImage& picture, QPoint a, QPoint b, QPoint c, QRgb color)
{
    const std::array<std::array<QPoint, 2>, 3> edges = {{{a, b}, {b, c}, {c, a}}};
    const int top = std::max(std::min({a.y(), b.y(), c.y()}), 0);
    const int bottom = std::min(std::max({a.y(), b.y(), c.y()}), picture.height() - 1);
    for (int y = top; y <= bottom; ++y) {
        int left = INT_MAX;
        int right = INT_MIN;
        const auto take = [&](int x) {
            left = std::min(left, x);
            right = std::max(right, x);
        };
        for (const auto& [p, q] : edges) {
            if (y < std::min(p.y(), q.y()) || y > std::max(p.y(), q.y()))
                continue;
            if (p.y() == q.y()) {
                take(p.x());
                take(q.x());
            } else {
                take(crossing(p, q, y));
            }
        }
        if (left <= right)
            horizontalSpan(picture, y, left, right, color);
    }
}

} // namespace analog_clock
