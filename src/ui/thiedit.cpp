/*
 * Wraps a line edit whose changes by the user fire TextChanged, while texts set by the program
 * stay silent. Both setters go through ReplaceText, which raises writing_ to mute the signal.
 */
#include "ui/thiedit.h"

#include <QLineEdit>
#include <limits>

#include "core/readers.h"
#include "ui/key_codes.h"
#include "ui/qt_text.h"

THIEdit::THIEdit(THIWin* parent) : edit_(new QLineEdit(ParentWidget(parent))) {
  // A field takes a text of any length; Qt's default would cut it at 32767 characters.
  edit_->setMaxLength(std::numeric_limits<int>::max());
  AttachWidget(edit_);
  QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this](const QString& text) {
    if (!writing_) FireString(TextChanged, FromQString(text));
  });
}

void THIEdit::SetInitialText(const TString& text) { ReplaceText(text); }

void THIEdit::SetText(TData& data, uint16_t) { ReplaceText(ReadString(data, TLinkRec{})); }

void THIEdit::SelectAll(TData&, uint16_t) { edit_->selectAll(); }

void THIEdit::Text(TData& data, uint16_t) { SetString(data, CurrentText()); }

bool THIEdit::KeyDown(int key_code) {
  // Other keys are answered with false, as not handled.
  if (key_code != vk_return) return false;
  FireString(EnterPressed, CurrentText());
  return true;
}

void THIEdit::ReplaceText(const TString& text) {
  // The old value is put back rather than false, so a nested call does not end the outer one's
  // silence.
  const bool was_writing = writing_;
  writing_ = true;
  // setText moves the caret to the end, so its place is restored; Qt limits it to the new length,
  // 8 becoming 3 in a text of three characters.
  const int caret = edit_->cursorPosition();
  edit_->setText(ToQString(text));
  edit_->setCursorPosition(caret);
  writing_ = was_writing;
}

TString THIEdit::CurrentText() const { return FromQString(edit_->text()); }
