#include "scheme/save_failure_message.h"

#include "core/cp1251.h"
#include "core/platform.h"

void SaveFailureMessage::Show(TData& data) {
  CurrentPlatform().ShowMessage(Cp1251FromUtf8("Не удалось сохранить файл ") + AsString(data) +
                                    Cp1251FromUtf8(".\r\nПрежний файл не изменён."),
                                "Tornavex");
}
