// The program's networks alone, without the windows beyond them.
#pragma once

#include "support/program_fixture.h"

using ProgramTest = ProgramFixture;
