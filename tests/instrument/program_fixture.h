// The program with its windows beyond the scheme's own, created as the application creates them.
#pragma once

#include <memory>

#include "instrument/instrument.h"
#include "support/program_fixture.h"

class ProgramTest : public ProgramFixture {
 protected:
  void AttachWindows() override { instrument_ = std::make_unique<Instrument>(scheme_->Door()); }
  void DetachWindows() override { instrument_.reset(); }

  std::unique_ptr<Instrument> instrument_;
};
