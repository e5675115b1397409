#pragma once

// The edges of a shape as they are read, and their assembly into paths: the edges of one fill
// style chained into closed outlines, the edges of one line style kept in their order. The edges
// are indexed by their start point, so that chaining costs one look-up per edge however many
// edges share a point. The functions own nothing beyond the paths they return.

#include <QPainterPath>
#include <QPoint>

#include <vector>

namespace swf {

// A straight edge has its control point halfway.
struct Edge
{
    QPoint from;
    QPoint control;
    QPoint to;
    bool curved = false;

    Edge reversed() const { return {to, control, from, curved}; }
};

// The elements an edge adds to a path: a curve is stored as a cubic of three.
int pathElements(const Edge& edge);

// Closed outlines that each follow the edges starting where the one before ended, each edge used
// once. `lookups`, when given, is increased by the index entries looked at: never more than the
// edges.
QPainterPath chainOutlines(const std::vector<Edge>& edges, Qt::FillRule rule,
                           qint64* lookups = nullptr);

// The edges in their order, a new subpath wherever one does not start where the last ended.
QPainterPath linePath(const std::vector<Edge>& edges);

} // namespace swf
