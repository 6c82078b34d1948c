/*
 * Keeps the Platform pointer through which the core reaches the window system, with a do-nothing
 * platform as its default target. The pointer is read at every call, so a newly installed platform
 * takes effect at once.
 */
#include "core/platform.h"

namespace {

class SilentTimer final : public TimerPort {
 public:
  void SetInterval(int) override {}
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Enabled() const override { return enabled_; }

 private:
  bool enabled_ = false;
};

class SilentPlatform final : public Platform {
 public:
  void ShowMessage(const TString&, const TString&) override {}
  int ScreenDpi() override { return 96; }
  bool CtrlDown() override { return false; }
  std::unique_ptr<TimerPort> CreateTimer(TimerTick, void*) override {
    return std::make_unique<SilentTimer>();
  }
};

SilentPlatform silent_platform;
Platform* installed = &silent_platform;

}  // namespace

Platform& CurrentPlatform() { return *installed; }

// Stored but not owned: the caller keeps the platform alive until another one is installed.
void InstallPlatform(Platform* platform) {
  installed = platform != nullptr ? platform : &silent_platform;
}

void ShowDebugMessage(const TString& text) { installed->ShowMessage(text, "String-Debug"); }
