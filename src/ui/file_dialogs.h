// The dialogs that ask for a file to read or to write; empty when the person cancels.
#pragma once

#include <string>

#include "core/data.h"

class QWidget;

// Paths come as the file system's bytes. `filter` is Qt's "Name (*.a *.b);;…" form.
std::string AskFileToOpen(QWidget* parent, const TString& caption, const TString& filter);
// A name typed without an extension gets `suffix`, or the extension of the type the person
// chose in the dialog; an existing file is confirmed first.
std::string AskFileToSave(QWidget* parent, const TString& caption, const TString& filter,
                          const char* suffix);
// A folder to write into; a name typed in the dialog need not exist yet.
std::string AskFolder(QWidget* parent, const TString& caption);
