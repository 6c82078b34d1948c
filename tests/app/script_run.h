// Runs tornavex-script as its own process in a fresh working directory.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

struct ScriptRun {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<std::string> Lines() const;
  // The name=value lines by name; the last one wins where a name comes again.
  std::map<std::string, std::string> Named() const;
};

// The same for lines already split.
std::map<std::string, std::string> NamedValues(const std::vector<std::string>& lines);

class ScriptRunner {
 public:
  ScriptRunner();
  // The script is written to "script.txt" in the working directory and passed by name.
  ScriptRun Run(const std::string& script);
  ScriptRun RunWithArguments(const std::vector<std::string>& arguments);
  std::string FileBytes(const std::string& name) const;
  // A variable the driver's process gets beside the test's own environment.
  void SetEnvironment(const std::string& name, const std::string& value);
  // The driver's address space is held to `bytes` (RLIMIT_AS), so memory it cannot get fails
  // its allocation instead of growing; 0 leaves it free.
  void CapAddressSpace(size_t bytes) { address_space_cap_ = bytes; }
  std::string PathOf(const std::string& name) const;

 private:
  QTemporaryDir work_dir_;
  std::vector<std::pair<std::string, std::string>> environment_;
  size_t address_space_cap_ = 0;
};

// A test that runs scripts; every script must run to its end and exit normally.
class ScriptFixture : public ::testing::Test {
 protected:
  ScriptRun Run(const std::string& script) {
    ScriptRun run = runner_.Run(script);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
  }
  ScriptRunner runner_;
};
