#include "ui/resources.h"

#include <QtGlobal>

#include "ui/qt_text.h"

// Outside any namespace: the macro declares the resource's initialiser where it stands.
static void RegisterResources() { Q_INIT_RESOURCE(resources); }

QString ResourcePath(const TString& name) {
  static const bool registered = (RegisterResources(), true);
  (void)registered;
  return ":/" + ToQString(name);
}
