// Replacing a file safely: the bytes go to a neighbour file first, which then takes the
// target's place in one step, so a failure never leaves a half-written file behind.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "core/data.h"

struct TFileRewriteResult {
  bool ok = false;
  std::error_code error;
};

TFileRewriteResult RewriteFile(const std::string& path_utf8, std::string_view bytes);
// Why the file was not saved, in Russian, ending with "Прежний файл не изменён.".
TString SaveFailureText(const TString& display_name_cp1251, const TFileRewriteResult& result);
