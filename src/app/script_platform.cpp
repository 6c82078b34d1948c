/*
 * Stands between the program and Qt so that a script can hold time still, count handled timer
 * ticks and collect message texts. CreateTimer keeps a state for each owner and gives Qt
 * CountingTick with that state in place of the program's handler. The port it returns passes calls
 * on to the Qt timer and removes the state when it is destroyed. The ports refer back to the
 * platform, so the platform must outlive them.
 */
#include "app/script_platform.h"

#include "core/cp1251.h"

namespace {

// Counts a tick once its handler has returned, so a count means the work of the tick is done.
class CountingTimerPort final : public TimerPort {
 public:
  CountingTimerPort(ScriptPlatform& platform, ScriptPlatform::TimerState& state,
                    std::unique_ptr<TimerPort> inner)
      : platform_(platform), state_(state), inner_(std::move(inner)) {
    state_.Port = this;
  }
  ~CountingTimerPort() override { platform_.ForgetTimer(state_.Owner); }
  void SetInterval(int milliseconds) override { inner_->SetInterval(milliseconds); }
  void SetEnabled(bool enabled) override { inner_->SetEnabled(enabled); }
  bool Enabled() const override { return inner_->Enabled(); }

 private:
  ScriptPlatform& platform_;
  ScriptPlatform::TimerState& state_;
  std::unique_ptr<TimerPort> inner_;
};

void CountingTick(void* state_pointer) {
  auto* state = static_cast<ScriptPlatform::TimerState*>(state_pointer);
  // A tick that comes while time stands still is dropped, not put off: neither the handler nor the
  // count sees it.
  if (!*state->TimePasses) return;
  state->Tick(state->Owner);
  ++state->HandledTicks;
}

// Keeps a recorded message on one line. CR, LF and the pair CR LF each become one backslash and n,
// so a Windows line break gives one mark, not two.
std::string ShownLineBreaks(const std::string& text) {
  std::string shown;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\r' || c == '\n') {
      shown += "\\n";
      if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

void ScriptPlatform::ShowMessage(const TString& text, const TString& caption) {
  if (!qt_.AdmitMessage(caption, text)) return;
  messages_.push_back(ShownLineBreaks(Utf8FromCp1251(caption) + ": " + Utf8FromCp1251(text)));
}

std::unique_ptr<TimerPort> ScriptPlatform::CreateTimer(TimerTick tick, void* owner) {
  TimerState& state = timers_[owner];  // std::map keeps the address stable
  // The whole state is replaced, so a new timer starts from zero handled ticks.
  state = TimerState{tick, owner, 0, nullptr, &time_passes_};
  return std::make_unique<CountingTimerPort>(*this, state, qt_.CreateTimer(&CountingTick, &state));
}

std::vector<std::string> ScriptPlatform::TakeMessages() {
  std::vector<std::string> taken;
  taken.swap(messages_);
  return taken;
}

const ScriptPlatform::TimerState* ScriptPlatform::TimerOf(const void* owner) const {
  const auto found = timers_.find(owner);
  return found == timers_.end() ? nullptr : &found->second;
}

std::optional<std::string> ScriptPlatform::AnswerFileDialog() {
  ++dialogs_answered_;
  // An answer serves one dialog. The next one gets an empty text unless the script has set another
  // answer, and is counted all the same.
  std::string answer = file_answer_.value_or(std::string());
  file_answer_.reset();
  return answer;
}

int ScriptPlatform::TakeDialogsAnswered() {
  const int answered = dialogs_answered_;
  dialogs_answered_ = 0;
  return answered;
}
