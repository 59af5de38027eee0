// A path-following agent on the current navigation mesh. It walks the straight path's corners
// at its maximum speed; at a link (stairs, a ledge) it hands the crossing to the routine the
// game supplies, and walks on from the link's end when that routine ends (without one, it
// walks the link straight). A destination set during a crossing is searched from the link's
// end and walked once the crossing is over, so the crossing is never cut short.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/routine.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  using LinkHandler = std::function<Routine(NavMeshAgent&, const PathCorner& from, const PathCorner& to)>;

  float speed = 3.5f;
  float stoppingDistance = 0.0f;

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("speed", &NavMeshAgent::speed).Add("stoppingDistance", &NavMeshAgent::stoppingDistance);
  }

  // Searches a path; false (and no path) when the destination cannot be reached.
  [[nodiscard]] bool SetDestination(const Vector3& destination);
  Vector3 Destination() const { return _destination; }
  bool HasPath() const { return !_corners.empty(); }
  // The destination was reached since the last SetDestination.
  bool Reached() const { return _reached; }
  float RemainingDistance() const;
  void ResetPath();
  Vector3 Velocity() const { return _velocity; }
  float MaxSpeed() const { return speed; }
  void SetMaxSpeed(float v) { speed = v; }
  bool IsStopped() const { return _stopped; }
  void SetIsStopped(bool stopped) { _stopped = stopped; }
  bool IsOnOffMeshLink() const { return _onLink; }
  // The id of the link being crossed (OffMeshLink::Find), 0 when not on a link.
  int CurrentLinkId() const { return _onLink ? _linkId : 0; }
  // Ends a link crossing at the link's end point.
  void CompleteOffMeshLink();
  void Warp(const Vector3& position);
  void SetLinkHandler(LinkHandler handler) { _linkHandler = std::move(handler); }
  const std::vector<PathCorner>& Corners() const { return _corners; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void BeginLink();
  std::vector<PathCorner> _corners;
  std::size_t _next = 0;
  Vector3 _linkEnd;
  int _linkId = 0;
  bool _repathedOnLink = false;
  Vector3 _destination;
  Vector3 _velocity;
  LinkHandler _linkHandler;
  bool _reached = false;
  bool _stopped = false;
  bool _onLink = false;
  bool _handlerRunning = false;
};

}  // namespace engine
