// A point of the array's plane: an antenna's position, or a point of the pattern curve.
#pragma once

struct PlanePoint {
  double X = 0.0;
  double Y = 0.0;
  bool operator==(const PlanePoint&) const = default;
};
