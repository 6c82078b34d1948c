#include "scheme/engine_column_kinds.h"

#include "elements/column_steps.h"
#include "expr/formula_columns.h"
#include "ui/thistringtable.h"

TColumnCatalog EngineColumnKinds() {
  TColumnCatalog catalog;
  AddElementColumnKinds(catalog);
  AddFormulaColumnKind(catalog);
  // The table's matrix point answers the same handle every time.
  catalog.PureValues.push_back(EntryOf<&THIStringTable::Matrix>());
  return catalog;
}
