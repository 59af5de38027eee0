// The hand-over between the publisher's start-up flow and the scene flow. Before the first
// scene, the interrupter stops the scene flow from starting by itself; the flow starts when
// an ExecuteCorvaneInitSequence component is created, in a scene that is loaded once the
// publisher's flow has finished.
//
// Decision: this build has no authoring tool, so every run is the shipped application and the
// interrupter always clears the flag.
#pragma once

namespace corvane::PeltaIntegration {

class CorvaneInitBuildInterrupter {
 public:
  // Before-first-scene hook.
  static void ModifySettings();
};

}  // namespace corvane::PeltaIntegration
