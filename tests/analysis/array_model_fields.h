// Test data: array models whose antennas carry solver fields, as the element files and lists
// bring them in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/array/array_model.h"
#include "analysis/array/element_source.h"
#include "analysis/array/plane_point.h"
#include "analysis/element/sphere_field.h"

namespace model_fields {

inline std::shared_ptr<const ElementSource> Source(const SphereField& field, double hz = 1e10,
                                                   const std::string& name = "test.ffd") {
  return PickElementSource(name, std::make_shared<const std::vector<SphereField>>(std::vector<SphereField>{field}), hz);
}

inline std::string Cell(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The table's rows at these positions, phases 0.
inline void Place(ArrayModel& model, const std::vector<PlanePoint>& positions) {
  ArrayModel::Batch batch(model);
  model.ClearRows();
  model.InsertRows(0, static_cast<int>(positions.size()));
  for (size_t k = 0; k < positions.size(); ++k)
    model.SetRowCells(static_cast<int>(k), Cell(positions[k].X), Cell(positions[k].Y), "0");
}

inline void UseFile(ArrayModel& model, std::shared_ptr<const ElementSource> source) {
  ElementPattern element;
  element.Kind = ElementKind::File;
  element.Source = std::move(source);
  model.SetElement(element);
}

}  // namespace model_fields
