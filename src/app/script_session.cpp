/*
 * Keeps the program alive between script commands: the constructor builds the scheme and then the
 * instrument on its door, and each command runs against both and is followed by Settle.
 */
#include "app/script_session.h"

#include "app/driven_program.h"
#include "instrument/instrument.h"
#include "scheme/main_scheme.h"
#include "scheme/program_door.h"
#include "ui/thimainform.h"

ScriptSession::ScriptSession(ScriptPlatform& platform)
    : platform_(platform),
      scheme_(std::make_unique<TClassMainForm_3DC1500>()),
      instrument_(std::make_unique<Instrument>(scheme_->Door())) {
  scheme_->Door().MainWindow().StartNetwork();
  Settle();
}

ScriptSession::~ScriptSession() { Close(); }

void ScriptSession::Close() {
  // Makes a second call harmless, as when the destructor runs after main has already closed the
  // session.
  if (!scheme_) return;
  scheme_->Door().MainWindow().Widget()->close();
  Settle();
  // The instrument was built on the scheme's door, so it goes before the scheme.
  instrument_.reset();
  scheme_.reset();
}

std::string ScriptSession::Perform(const ScriptCommand& command, std::string& out) {
  // Needs an open session: after Close there is no scheme or instrument to refer to.
  DrivenProgram program{scheme_->Door(), *instrument_, platform_, mouse_};
  const std::string why = command.perform(program, out);
  Settle();
  return why;
}
