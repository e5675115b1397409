#include "swf/playing/edge_chain.h"

#include <optional>
#include <unordered_map>

namespace swf {

namespace {

constexpr int CubicElements = 3;

using StartIndex = std::unordered_map<quint64, std::vector<size_t>>;

quint64 pointKey(QPoint point)
{
    return (quint64(quint32(point.x())) << 32) | quint32(point.y());
}

void addSegment(QPainterPath& path, const Edge& edge)
{
    if (edge.curved)
        path.quadTo(edge.control, edge.to);
    else
        path.lineTo(edge.to);
}

// The edges by start point, each list last edge first, so that taking from the back follows the
// order the edges were drawn in.
StartIndex indexByStart(const std::vector<Edge>& edges)
{
    StartIndex byStart;
    for (size_t i = edges.size(); i-- > 0;)
        byStart[pointKey(edges[i].from)].push_back(i);
    return byStart;
}

// Takes the next unused edge starting at `point` off the index. Every entry is taken off once,
// used or not, so that no entry is looked at twice.
std::optional<size_t> takeUnused(StartIndex& byStart, QPoint point, const std::vector<bool>& used,
                                 qint64* lookups)
{
    const auto found = byStart.find(pointKey(point));
    if (found == byStart.end())
        return std::nullopt;
    std::vector<size_t>& starting = found->second;
    while (!starting.empty()) {
        const size_t index = starting.back();
        starting.pop_back();
        if (lookups)
            ++*lookups;
        if (!used[index])
            return index;
    }
    return std::nullopt;
}

} // namespace

int pathElements(const Edge& edge)
{
    return edge.curved ? CubicElements : 1;
}

QPainterPath chainOutlines(const std::vector<Edge>& edges, Qt::FillRule rule, qint64* lookups)
{
    StartIndex byStart = indexByStart(edges);
    std::vector<bool> used(edges.size(), false);
    QPainterPath path;
    path.setFillRule(rule);
    for (size_t first = 0; first < edges.size(); ++first) {
        if (used[first])
            continue;
        path.moveTo(edges[first].from);
        std::optional<size_t> current = first;
        while (current) {
            used[*current] = true;
            addSegment(path, edges[*current]);
            current = takeUnused(byStart, edges[*current].to, used, lookups);
        }
        path.closeSubpath();
    }
    return path;
}

QPainterPath linePath(const std::vector<Edge>& edges)
{
    QPainterPath path;
    for (const Edge& edge : edges) {
        if (path.elementCount() == 0 || path.currentPosition() != QPointF(edge.from))
            path.moveTo(edge.from);
        addSegment(path, edge);
    }
    return path;
}

} // namespace swf
