// Analytics client stand-in: records events with their parameters in order and, when a file
// is set, appends each as one JSON line ({"event": name, "params": {...}, "time": seconds}).
// It has an initialisation step of its own; events sent before it is initialised are refused.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/event.h"

namespace engine {

struct AnalyticsEvent {
  std::string name;
  nlohmann::json params;
};

class Analytics {
 public:
  // Completes the client's start-up and raises Initialized once.
  static void Initialize();
  static bool IsInitialized();
  static Event<>& Initialized();
  // Records an event; false (nothing recorded) before initialisation.
  static bool Send(const std::string& name, nlohmann::json params = nlohmann::json::object());
  static const std::vector<AnalyticsEvent>& Events();
  // Appends every later event to this file as a JSON line (empty path: stop writing).
  static void WriteTo(const std::filesystem::path& file);
};

}  // namespace engine
