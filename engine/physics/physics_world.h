// The physics state of one engine world: registered colliders and bodies, ignored pairs, the
// broad phase and the trigger contacts, with the step that the world's physics-step hook
// runs. Internal to the physics layer; game code uses Physics, the colliders and the bodies.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/physics.h"
#include "engine/physics/shapes.h"

namespace engine {

class Collider;
class CharacterController;
class GameObject;
class PhysicsBody;
class World;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics of the running world, made on first use.
  static PhysicsWorld& Current();
  // The physics of the running world when it has been made, else null.
  static PhysicsWorld* TryCurrent();

  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Forget(const Collider* collider);
  void Add(PhysicsBody* body);
  void Remove(PhysicsBody* body);
  // The nearest enabled body on object or a parent.
  PhysicsBody* BodyOf(const GameObject* object);

  Vector3 Gravity() const { return _gravity; }
  void SetGravity(const Vector3& g) { _gravity = g; }
  void SetCellSize(float size) { _grid.SetCellSize(size); }
  void IgnoreCollision(const Collider* a, const Collider* b, bool ignore);
  bool IsIgnored(const Collider* a, const Collider* b) const;
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool IsLayerIgnored(int layerA, int layerB) const;

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
               std::uint32_t layerMask, QueryTriggers triggers);
  int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, std::uint32_t layerMask,
                    QueryTriggers triggers);
  // The shapes of the non-trigger colliders that may block controller within bounds.
  const std::vector<WorldShape>& Blockers(const CharacterController& controller, const Aabb& bounds);

  void Step();
  std::size_t ContactCount() const { return _contacts.size(); }

 private:
  struct Registered {
    Collider* collider;
    std::uint64_t id;
    bool controller;
  };
  struct Snapshot {
    Collider* collider;
    GameObject* object;
    PhysicsBody* body;
    std::uint64_t id;
    WorldShape shape;
    Aabb bounds;
    int layer;
    bool trigger;
    bool moving;  // has a body or is a controller
  };
  struct Contact {
    std::uint64_t lo, hi;
    Collider* a;  // the collider with id lo
    Collider* b;
    bool operator<(const Contact& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    bool SameAs(const Contact& o) const { return lo == o.lo && hi == o.hi; }
  };
  struct TriggerEvent {
    Collider* a;
    Collider* b;
    int kind;  // 0 enter, 1 stay, 2 exit
  };

  void SnapshotColliders();
  void FindContacts();
  void Pair(std::size_t i, std::size_t j);
  void BuildEvents();
  void Deliver();
  void Notify(Collider* self, Collider* other, int kind);
  bool Passes(const Collider* c, std::uint32_t layerMask, QueryTriggers triggers) const;
  void SortBodyIndex();

  World* _world;
  Subscription _step;  // to the world's physics step
  Vector3 _gravity{0.0f, -9.81f, 0.0f};
  std::vector<Registered> _colliders;  // in registration order
  std::vector<PhysicsBody*> _bodies;   // in registration order
  std::vector<std::pair<const GameObject*, PhysicsBody*>> _bodyIndex;  // by object, then registration
  bool _bodyIndexDirty = false;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> _ignored;  // sorted id pairs
  std::uint32_t _layerIgnore[32] = {};

  UniformGrid _grid;
  std::vector<Snapshot> _snapshot;
  std::vector<std::size_t> _stamp;
  std::vector<Contact> _contacts;  // of the last step, sorted
  std::vector<Contact> _found;
  std::vector<TriggerEvent> _events;
  std::vector<WorldShape> _blockers;
};

}  // namespace engine
