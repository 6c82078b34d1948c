#include "plot/segment_cut.h"

#include <cmath>

namespace {

enum : unsigned { beyond_left = 1, beyond_right = 2, beyond_top = 4, beyond_bottom = 8 };

unsigned Outside(QPointF point, const QRectF& box) {
  unsigned sides = 0;
  if (point.x() < box.left()) sides |= beyond_left;
  if (point.x() > box.right()) sides |= beyond_right;
  if (point.y() < box.top()) sides |= beyond_top;
  if (point.y() > box.bottom()) sides |= beyond_bottom;
  return sides;
}

// Where the segment's line meets the vertical x = edge.
QPointF AtX(const QLineF& segment, double edge) {
  const bool first = std::abs(edge - segment.x1()) <= std::abs(edge - segment.x2());
  const QPointF near = first ? segment.p1() : segment.p2();
  return {edge, near.y() + (edge - near.x()) * (segment.dy() / segment.dx())};
}

// Where the segment's line meets the horizontal y = edge.
QPointF AtY(const QLineF& segment, double edge) {
  const bool first = std::abs(edge - segment.y1()) <= std::abs(edge - segment.y2());
  const QPointF near = first ? segment.p1() : segment.p2();
  return {near.x() + (edge - near.y()) * (segment.dx() / segment.dy()), edge};
}

}  // namespace

// Cohen-Sutherland: an end outside is moved onto one edge it lies beyond, until both ends
// are inside or both lie beyond the same edge. Each move settles one side of one end, so a
// handful of moves suffice; the bound only guards against rounding at a corner.
bool CutSegment(QLineF& segment, const QRectF& box) {
  constexpr int kMostMoves = 8;
  for (int move = 0; move <= kMostMoves; ++move) {
    const unsigned first = Outside(segment.p1(), box);
    const unsigned second = Outside(segment.p2(), box);
    if ((first | second) == 0) return true;
    if ((first & second) != 0 || move == kMostMoves) return false;
    const unsigned sides = first != 0 ? first : second;
    QPointF cut;
    if (sides & beyond_left) {
      cut = AtX(segment, box.left());
    } else if (sides & beyond_right) {
      cut = AtX(segment, box.right());
    } else if (sides & beyond_top) {
      cut = AtY(segment, box.top());
    } else {
      cut = AtY(segment, box.bottom());
    }
    if (first != 0) {
      segment.setP1(cut);
    } else {
      segment.setP2(cut);
    }
  }
  return false;
}
