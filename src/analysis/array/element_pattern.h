// The pattern of one antenna of the array, in the array's plane, as a field level (1 = 0 dB)
// that multiplies the array factor in every direction.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/element/polarisation.h"

struct ElementSource;

enum class ElementKind { Isotropic, Cosine, Table, File };

struct ElementTablePoint {
  double DirectionDeg = 0.0;
  double LevelDb = 0.0;
  bool operator==(const ElementTablePoint&) const = default;
};

struct ElementPattern {
  ElementKind Kind = ElementKind::Isotropic;
  // Cosine: cos^Power of the angle from BoresightDeg in front; BackDb (dB below the peak,
  // >= 0) behind the array and wherever the cosine falls lower.
  double Power = 1.0;
  double BoresightDeg = 0.0;
  double BackDb = 30.0;
  // Table: points sorted by direction in [0, 360); levels between them, and across 360,
  // are interpolated linearly in dB.
  std::vector<ElementTablePoint> Points;
  // File: a solver's far field over the sphere (element_source.h); in the plane its magnitude
  // over its largest anywhere.
  std::shared_ptr<const ElementSource> Source = nullptr;
  // The component shown (polarisation.h): of the file's field, or of the field today's elements
  // radiate over the sphere (element_sphere.h), which in the plane is the level itself in total.
  Polarisation Shown = Polarisation::Total;

  bool operator==(const ElementPattern&) const = default;

  // The level of the component shown in the direction of the plane, 0 < level (at least
  // kLowestElementLevelDb), and of the whole field.
  double Level(double direction_deg) const;
  double TotalLevel(double direction_deg) const;
};

// The levels a table may give, in dB: far beyond any antenna's pattern either way, and within
// them a field level, its square and their sums over an array stay ordinary doubles.
inline constexpr double kLowestElementLevelDb = -200;
inline constexpr double kHighestElementLevelDb = 100;

enum class ElementTableFault { None, NoPoints, FieldCount, NotANumber, SameDirection, LevelOutOfRange };

struct ElementTableReading {
  std::vector<ElementTablePoint> Points;  // empty unless Fault is None
  ElementTableFault Fault = ElementTableFault::None;
  int Line = 0;  // 1-based number of the bad line

  bool Ok() const { return Fault == ElementTableFault::None; }
};

// One point a line: the direction in degrees and the level in dB, separated by ";", ",", a tab
// or spaces, "." as the decimal point; a UTF-8 byte-order mark at the start is skipped. Blank
// lines and lines starting with "#" are skipped. Directions (any finite number) are taken
// modulo 360; two points in one direction are refused, and so is a level outside
// kLowestElementLevelDb ... kHighestElementLevelDb. The first bad line is named.
ElementTableReading ReadElementTable(const std::string& text);
