// Line segments cut to a box in exact pixel positions, before they are rounded to pixels.
#pragma once

#include <QLineF>
#include <QRectF>

// Cuts the segment to the box (edges included); false when no part of it lies inside.
// Far ends hold few of the digits that matter near the box, so each cut point is reckoned
// from the end nearer to its edge, and the part inside keeps the true line's direction.
bool CutSegment(QLineF& segment, const QRectF& box);
