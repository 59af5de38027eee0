// Walks a shopper round an authored route, stop after stop, pausing at each: the level's
// stand-in for customers until they come. It copies the shopper from its template at the
// first stop. At every stop the shopper picks up or puts down its parcel (the child named
// "Parcel", to whose handles its hands are linked) in turn, so the hands reach for what it
// holds and let go again. A camera given to the route follows the shopper.
#pragma once

#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/template.h"

namespace Game::Scripts::Runtime::Characters {

class RouteWalker : public engine::Component {
 public:
  static constexpr const char* PARCEL_NAME = "Parcel";

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_shopper", &RouteWalker::_shopper).Add("_stops", &RouteWalker::_stops);
    f.Add("_pauseSeconds", &RouteWalker::_pauseSeconds).Add("_followCamera", &RouteWalker::_followCamera);
  }

  engine::GameObject* Walker() const { return _walker.Get(); }
  // The index of the stop walked to (or paused at).
  int CurrentStop() const { return _current; }
  bool Carrying() const { return _carrying; }
  int Arrivals() const { return _arrivals; }

 protected:
  void Start() override;

 private:
  void WalkToNext();
  void OnArrived();
  void SetCarrying(bool carrying);

  engine::Ref<engine::Template> _shopper;
  std::vector<engine::Ref<engine::GameObject>> _stops;
  float _pauseSeconds = 1.0f;
  engine::Ref<engine::VirtualCamera> _followCamera;
  engine::Ref<engine::GameObject> _walker;
  engine::Ref<engine::GameObject> _parcel;
  int _current = 0;
  int _arrivals = 0;
  bool _carrying = false;
};

}  // namespace Game::Scripts::Runtime::Characters
