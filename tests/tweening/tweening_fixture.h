// Shared pieces of the tweening tests: a driver fixture that records what tweens raise, and a
// module that records what its tween asks of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tests/testing/driver_fixture.h"
#include "tweening/engines/tween_engines.h"
#include "tweening/tween.h"

namespace tweening_test {

using namespace corvane::Tweening::Runtime;

// Writes a line per call; relative modules add 1 to their value per cycle they are
// activated on, like a relative position module moving on from where it stopped.
class RecordingModule final : public ITweenModule {
 public:
  RecordingModule(std::vector<std::string>& log, bool relative = false) : _log(log), _relative(relative) {}

  bool RelativeValues() const override { return _relative; }
  void Activate(Tween&) override {
    ++activations;
    from = value;
    _log.push_back("activate");
  }
  void OnUpdate(float p) override {
    value = from + p;
    _log.push_back(fmt::format("module {}", p));
  }
  void OnLoopCompleted() override { _log.push_back("loop completed"); }
  std::unique_ptr<ITweenModule> Copy() const override { return std::make_unique<RecordingModule>(_log, _relative); }
  ITweenModule* CopyPooled() const override { return nullptr; }
  void Dispose() override { ++disposals; }

  int activations = 0;
  int disposals = 0;
  float from = 0;
  float value = 0;

 private:
  std::vector<std::string>& _log;
  bool _relative;
};

class TweeningTest : public testing_support::DriverTest {
 protected:
  // Records Started, Updated (with the raw progress), NewLoopStarted, PauseChanged and
  // Completed of the handle's tween.
  TweenHandle& Record(TweenHandle& h, const std::string& name = "") {
    std::string prefix = name.empty() ? "" : name + " ";
    h.AddOnStart([this, prefix](ITween&) { events.push_back(prefix + "started"); })
        .AddOnUpdate([this, prefix](Tween& t) { events.push_back(fmt::format("{}updated {}", prefix, t.RawProgress())); })
        .AddOnNewLoop([this, prefix](ITween&) { events.push_back(prefix + "new loop"); })
        .AddOnPauseChanged([this, prefix](ITween&, bool p) { events.push_back(fmt::format("{}paused {}", prefix, p)); })
        .AddOnComplete([this, prefix](ITween&) { events.push_back(prefix + "completed"); });
    return h;
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (auto& e : events) n += e == event;
    return n;
  }
  int CountPrefix(const std::string& prefix) const {
    int n = 0;
    for (auto& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
  }
  ITweenEngine& Engine(UpdateType type) { return TweenEngines::GetEngine(type); }
  // A module that outlives the driver, so the engines may release it at the end of the test.
  RecordingModule& NewModule(bool relative = false, std::vector<std::string>* log = nullptr) {
    modules.push_back(std::make_unique<RecordingModule>(log ? *log : events, relative));
    return *modules.back();
  }

  std::vector<std::string> events;
  std::vector<std::string> scratch;
  std::vector<std::unique_ptr<RecordingModule>> modules;
};

}  // namespace tweening_test
