#include "scheme/export_progress.h"

#include "core/cp1251.h"
#include "core/platform.h"

namespace {
constexpr int kDirections = 360;  // one turn of the export's loop per phase row
}  // namespace

void ExportProgress::Start(TData& data) {
  Platform& platform = CurrentPlatform();
  platform.BeginProgress(Cp1251FromUtf8("Сохранение «Circle.txt»…"), kDirections);
  FireEvent(Export, data);
  platform.EndProgress();
}

void ExportProgress::SaveIfWhole(TData& data) {
  if (!CurrentPlatform().ProgressCancelled()) FireEvent(Save, data);
}
