// A one-line entry field.
#pragma once

#include "ui/thiwin.h"

class QLineEdit;

class THIEdit : public THIWin {
 public:
  explicit THIEdit(THIWin* parent);

  void SetInitialText(const TString& text);

  void SetText(TData& data, uint16_t index);
  void SelectAll(TData& data, uint16_t index);
  void Text(TData& data, uint16_t index);  // value point

  TLinkRec TextChanged;   // the text, after every change not made by SetText
  TLinkRec EnterPressed;  // the text; the key goes no further

 protected:
  bool KeyDown(int key_code) override;

 private:
  void ReplaceText(const TString& text);
  TString CurrentText() const;

  QLineEdit* edit_;
  bool writing_ = false;
};
