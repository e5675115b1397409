#pragma once

// Searches among the areas of one program, for the canvas's arrow keys. Rectangles are compared in
// view pixels (CRegion::GetRect). Two ranges "overlap" when the closed intervals meet, so areas
// that only touch count as neighbours. Every search skips `area` itself and lets the first area in
// list order win a tie; null when none qualifies.

#include "model/area/region.h"

// Areas whose left edge lies at or right of the area's right edge, overlapping it vertically:
// the one with the smallest left edge.
CRegion* FindAreaRight(const RegionList& areas, const CRegion* area);
// Areas whose right edge lies strictly left of the area's left edge, overlapping it vertically:
// the one with the largest left edge.
CRegion* FindAreaLeft(const RegionList& areas, const CRegion* area);
// Areas whose top lies at or below the area's bottom, overlapping it horizontally: the one with
// the smallest top.
CRegion* FindAreaBelow(const RegionList& areas, const CRegion* area);
// Areas whose bottom lies strictly above the area's top, overlapping it horizontally: the one
// with the largest top.
CRegion* FindAreaAbove(const RegionList& areas, const CRegion* area);

// True when two areas of the list overlap, compared in LED dots: area j starts strictly between
// x(i) - width(j) and x(i) + width(i) and strictly between y(i) - height(j) and
// y(i) + height(i). Areas that only touch do not overlap.
bool HasOverlappingAreas(const RegionList& areas);
