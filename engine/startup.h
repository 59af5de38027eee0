// The three start-up phases, each run once per application run, in this order: types loaded
// (all code and settings assets loaded, no scene), before the first scene, after the first
// scene (its objects exist, before any first frame). Packages register hooks at static
// initialisation; the host (the game or a test driver) runs the phases.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class StartupPhase { TypesLoaded, BeforeFirstScene, AfterFirstScene };

class Startup {
 public:
  // name identifies the hook in failure reports ("Type.Operation").
  static bool Register(StartupPhase phase, std::string name, std::function<void()> hook);
  // Runs every hook of the phase. A failing hook is logged with its name and the phase goes
  // on with the other hooks; the failures are returned as "name: message".
  static std::vector<std::string> Run(StartupPhase phase);
  static std::vector<std::string> HookNames(StartupPhase phase);
};

}  // namespace engine
