/*
 * Keeps one list of hooks per phase and runs a list in registration order, turning a
 * std::exception from a hook into a logged failure message.
 */
#include "engine/startup.h"

#include <array>
#include <exception>

#include "engine/log.h"

namespace engine {
namespace {
struct Hook {
  std::string name;
  std::function<void()> run;
};
// Built on first use, so static initialisers in other files can register hooks whatever their
// order. The array size must match the number of StartupPhase values, which index it.
std::array<std::vector<Hook>, 3>& Hooks() {
  static std::array<std::vector<Hook>, 3> hooks;
  return hooks;
}
}  // namespace

bool Startup::Register(StartupPhase phase, std::string name, std::function<void()> hook) {
  Hooks()[static_cast<int>(phase)].push_back({std::move(name), std::move(hook)});
  return true;
}

std::vector<std::string> Startup::Run(StartupPhase phase) {
  std::vector<std::string> failures;
  for (auto& hook : Hooks()[static_cast<int>(phase)]) {
    try {
      hook.run();
    } catch (const std::exception& e) {
      Log::Exception(e);
      failures.push_back(hook.name + ": " + e.what());
    }
  }
  return failures;
}

std::vector<std::string> Startup::HookNames(StartupPhase phase) {
  std::vector<std::string> names;
  for (auto& h : Hooks()[static_cast<int>(phase)]) names.push_back(h.name);
  return names;
}

}  // namespace engine
