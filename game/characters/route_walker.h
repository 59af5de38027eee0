// Walks an AI character from stop to stop of an authored route, round and round, pausing at
// each: the level's stand-in for a shopper until customers come. At every stop it picks up or
// puts down its parcel in turn, so the hands reach for what it holds and let go again.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"

namespace Game::Scripts::Runtime::Characters {

class AiMovement;

class RouteWalker : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_stops", &RouteWalker::_stops).Add("_pauseSeconds", &RouteWalker::_pauseSeconds);
    f.Add("_parcel", &RouteWalker::_parcel).Add("_leftHandle", &RouteWalker::_leftHandle);
    f.Add("_rightHandle", &RouteWalker::_rightHandle);
  }

  int NextStop() const { return _next; }
  bool Carrying() const { return _carrying; }
  int Arrivals() const { return _arrivals; }

 protected:
  void Start() override;

 private:
  void WalkToNext();
  void OnArrived();
  void SetCarrying(bool carrying);

  std::vector<engine::Ref<engine::GameObject>> _stops;
  float _pauseSeconds = 1.0f;
  engine::Ref<engine::GameObject> _parcel;
  engine::Ref<engine::GameObject> _leftHandle;
  engine::Ref<engine::GameObject> _rightHandle;
  int _next = 0;
  int _arrivals = 0;
  bool _carrying = false;
};

}  // namespace Game::Scripts::Runtime::Characters
