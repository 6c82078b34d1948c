/*
 * Shows the sentence it is given in a platform message box.
 */
#include "scheme/save_failure_message.h"

#include "core/platform.h"

void SaveFailureMessage::Show(TData& data) {
  CurrentPlatform().ShowMessage(AsString(data), "Tornavex");
}
