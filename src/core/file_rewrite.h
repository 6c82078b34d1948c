// Rewriting a user's file with new bytes: the file keeps its name, links, mode and owner, its
// folder gains nothing, and a failure never leaves the old bytes half overwritten when that
// can be avoided. Shared by every "save" of the program; no window system here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/data.h"

struct TFileRewriteResult {
  bool Ok = false;
  int Error = 0;             // errno of the step that failed
  bool OldFileKept = false;  // a previous file existed and still holds its old bytes
};

// path_utf8 names the file as the system takes it (relative to the working folder).
TFileRewriteResult RewriteFile(const std::string& path_utf8, std::string_view bytes);

// Bytes made piece by piece while they are written, for a file larger than anyone should hold
// in memory: `make` hands each piece to `put` (which answers false when it could not be written:
// stop then) and answers whether it made them all. Giving up writes nothing: the result's Error
// is ECANCELED and the old file, if any, stays whole. Where the file must be rewritten in place
// the bytes are made into a nameless temporary first.
using TFileBytesMaker = std::function<bool(const std::function<bool(std::string_view)>& put)>;
TFileRewriteResult RewriteFileAsMade(const std::string& path_utf8, const TFileBytesMaker& make);

// The CP1251 sentence that tells the user why a rewrite failed, e.g.
// "Не удалось сохранить файл 'Circle.txt': нет доступа." followed, on a new line, by
// "Прежний файл не изменён." when the result says so.
TString SaveFailureText(const TString& display_name_cp1251, const TFileRewriteResult& result);

// Why a file could not be written or read, as a short Russian phrase: "нет доступа".
TString FileErrorReason(int error);
