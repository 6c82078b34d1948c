// The boxes that say why a layout was not opened, saved or pasted, its unit and frequency headers
// included; Russian, CP1251.
#pragma once

#include <string>
#include <system_error>

#include "analysis/layout_files/layout_reader.h"
#include "analysis/layout_files/layout_writer.h"
#include "core/data.h"
#include "core/file_rewrite.h"

// A path as the boxes name it: as given, in the program's text.
TString DisplayName(const std::string& path);
// Why a file could not be read ("такого файла нет", "это папка, а не файл", ...), for every box
// about a file the program reads as a layout is read.
TString FileReadReason(std::error_code error);
TString UnreadableLayoutText(const TString& name, std::error_code error);
TString BadLayoutFileText(const TString& name, const TLayoutReading& reading);
TString BadClipboardText(const TLayoutReading& reading);
// The table would not fit a layout: too many rows to paste or to save.
TString TooManyPastedRowsText(size_t table_rows, size_t pasted_rows);
TString TooManyRowsToSaveText(const TString& name, size_t rows);
TString UnsavableCellText(const TString& name, const TUnsavableCell& cell);
TString LayoutSaveFailureText(const TString& name, const TFileRewriteResult& result);
// A text as a box shows it: cut to a line's width, characters one cannot see by their code.
TString ShownText(const TString& text);
