#include "scheme/engine_column_kinds.h"

#include "elements/column_steps.h"
#include "expr/formula_columns.h"

TColumnCatalog EngineColumnKinds() {
  TColumnCatalog catalog;
  AddElementColumnKinds(catalog);
  AddFormulaColumnKind(catalog);
  return catalog;
}
