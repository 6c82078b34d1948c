/*
 * Writes the bytes to a neighbour named after the target plus ".saving" and renames it over the
 * target only once writing and closing have succeeded. A failure is returned as an error code,
 * which SaveFailureText turns into a message for the user.
 */
#include "scheme/layout_file_rewrite.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/cp1251.h"

namespace fs = std::filesystem;

TFileRewriteResult RewriteFile(const std::string& path_utf8, std::string_view bytes) {
  const fs::path target(path_utf8);
  fs::path temporary = target;
  temporary += ".saving";
  std::error_code error;
  if (fs::is_directory(target, error)) {
    error = std::make_error_code(std::errc::is_a_directory);
  } else {
    // Cleared so that an older error is not reported as this one's; if the stream fails without
    // setting errno, EIO is used.
    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, and a full disk may show only then, so the state is tested after
    // it.
    out.close();
    error = out.fail() ? std::error_code(errno != 0 ? errno : EIO, std::generic_category())
                       : std::error_code();
    if (!error) fs::rename(temporary, target, error);
  }
  if (!error) return TFileRewriteResult{true, {}};
  // A separate variable keeps the original reason from being overwritten by the clean-up.
  std::error_code ignored;
  fs::remove(temporary, ignored);
  return TFileRewriteResult{false, error};
}

TString SaveFailureText(const TString& display_name_cp1251, const TFileRewriteResult& result) {
  TString reason;
  if (result.error == std::errc::permission_denied) reason = Cp1251FromUtf8("нет прав на запись");
  else if (result.error == std::errc::no_such_file_or_directory) reason = Cp1251FromUtf8("нет такой папки");
  else if (result.error == std::errc::is_a_directory) reason = Cp1251FromUtf8("это папка, а не файл");
  else reason = Cp1251FromUtf8(result.error.message());
  return Cp1251FromUtf8("Не удалось сохранить файл «") + display_name_cp1251 +
         Cp1251FromUtf8("»: ") + reason + Cp1251FromUtf8(".\r\nПрежний файл не изменён.");
}
