/*
 * Moves the object along the corners of a path found on the current mesh. SetDestination fills
 * _corners, then Update spends each frame's travel on them; _next is the corner being walked to
 * and _corners[_next - 1] the one last passed. At a link BeginLink may start a handler's routine,
 * and _handlerRunning then holds Update back until CompleteOffMeshLink runs.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/type_registration.h"

namespace engine {

ENGINE_REGISTER_TYPE(NavMeshAgent, "NavMeshAgent");

namespace {
constexpr float ARRIVE = 1e-3f;

Routine CrossThenComplete(NavMeshAgent* agent, Routine crossing) {
  co_await std::move(crossing);
  agent->CompleteOffMeshLink();
}
}  // namespace

bool NavMeshAgent::SetDestination(const Vector3& destination) {
  _destination = destination;
  _reached = false;
  // Only a crossing run by a handler is kept. A link being walked straight is dropped, and the
  // search starts from where the agent stands.
  bool crossing = _onLink && _handlerRunning;
  if (!crossing) _onLink = false;
  _repathedOnLink = crossing;
  // Corner 0 is the point the search began from, so walking starts at corner 1.
  _next = 1;
  NavMesh* mesh = NavMesh::Current();
  Vector3 from = crossing ? _linkEnd : GetTransform().Position();
  if (!mesh || !mesh->FindPath(from, destination, _corners)) {
    _corners.clear();
    return false;
  }
  return true;
}

float NavMeshAgent::RemainingDistance() const {
  if (_corners.empty()) return 0;
  float d = 0;
  Vector3 p = GetTransform().Position();
  // Sums the legs still ahead: 1 unit to the next corner and 2 from there to the last gives 3.
  // stoppingDistance is not taken off.
  for (std::size_t i = _next; i < _corners.size(); ++i) {
    d += Vector3::Distance(p, _corners[i].position);
    p = _corners[i].position;
  }
  return d;
}

void NavMeshAgent::ResetPath() {
  _corners.clear();
  _next = 0;
  _velocity = {};
  _onLink = false;
  _repathedOnLink = false;
}

void NavMeshAgent::Warp(const Vector3& position) {
  ResetPath();
  GetTransform().SetPosition(position);
}

void NavMeshAgent::BeginLink() {
  _onLink = true;
  const PathCorner& from = _corners[_next - 1];
  const PathCorner& to = _corners[_next];
  _linkEnd = to.position;
  _linkId = from.linkId;
  if (_linkHandler) {
    _handlerRunning = true;
    StartRoutine(CrossThenComplete(this, _linkHandler(*this, from, to)));
  }
}

void NavMeshAgent::CompleteOffMeshLink() {
  if (!_onLink) return;
  _onLink = false;
  _handlerRunning = false;
  GetTransform().SetPosition(_linkEnd);
  // After a repath the new corners already begin at the link's end, so walking resumes at corner
  // 1. Otherwise the link's end was _corners[_next] and now counts as passed.
  if (_repathedOnLink) {
    _repathedOnLink = false;
    _next = 1;
  } else if (_next < _corners.size()) {
    ++_next;
  }
  if (!_corners.empty() && _next >= _corners.size()) {
    _corners.clear();
    _reached = true;
  }
}

void NavMeshAgent::Update() {
  _velocity = {};
  if (_corners.empty() || _stopped || _handlerRunning) return;
  // A path of one corner: the destination is where the agent stands already.
  if (_next >= _corners.size()) {
    _reached = true;
    _corners.clear();
    return;
  }
  float budget = speed * Time::DeltaTime();
  Vector3 pos = GetTransform().Position();
  // Travel left over at a corner carries into the next leg: with a budget of 0.35 and a corner 0.2
  // away, 0.15 goes on past it.
  while (budget > 0 && _next < _corners.size()) {
    // The _onLink test stops a link walked without a handler from beginning again while the agent
    // is still within ARRIVE of its start.
    if (!_onLink && _corners[_next - 1].startsLink && Vector3::Distance(pos, _corners[_next - 1].position) < ARRIVE) {
      BeginLink();
      if (_handlerRunning) break;
    }
    Vector3 target = _corners[_next].position;
    float dist = Vector3::Distance(pos, target);
    bool last = _next + 1 == _corners.size();
    float stopAt = last ? stoppingDistance : 0.0f;
    if (dist - stopAt <= budget) {
      Vector3 dir = dist > 0 ? (target - pos) / dist : Vector3{};
      if (dist > 0) _velocity = dir * speed;
      // An agent already inside stoppingDistance gets a step of zero here, not a step backwards.
      pos = pos + dir * std::max(0.0f, dist - stopAt);
      budget -= std::max(0.0f, dist - stopAt);
      if (_onLink) {
        _onLink = false;
      }
      ++_next;
      if (last) {
        _reached = true;
        _corners.clear();
        _velocity = {};
        break;
      }
    } else {
      Vector3 dir = (target - pos) / dist;
      pos = pos + dir * budget;
      _velocity = dir * speed;
      budget = 0;
    }
  }
  GetTransform().SetPosition(pos);
}

void NavMeshAgent::OnDisable() {
  _velocity = {};
  _handlerRunning = false;
}

}  // namespace engine
