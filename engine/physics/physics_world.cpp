/*
 * Keeps the enabled colliders and bodies of one World, answers queries straight from the collider
 * list, and finds trigger contacts once per physics step. A step moves the bodies, snapshots the
 * colliders into the grid, collects overlapping pairs and merges them with the previous step's
 * contacts into events. The event list is complete before the first callback runs, so callbacks
 * may register or remove colliders while it is being walked. Creation ids order the contacts and
 * key the ignored pairs, which makes results independent of memory addresses.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/statics.h"
#include "engine/world.h"

namespace engine {
namespace {

struct CurrentWorld {
  std::unique_ptr<PhysicsWorld> world;
};
std::unique_ptr<PhysicsWorld>& Slot() { return StaticState<CurrentWorld>().world; }

// Smaller id first, so both argument orders give one key: ids 7 and 3 become {3, 7} either way.
std::pair<std::uint64_t, std::uint64_t> Key(const Collider* a, const Collider* b) {
  std::uint64_t x = a->CreationSequence(), y = b->CreationSequence();
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

bool Live(const Collider* c) { return !c->IsDestroyed() && c->IsActiveAndEnabled(); }

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : _world(&world), _step(world.onPhysicsStep.Subscribe<&PhysicsWorld::Step>(this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
  World& world = World::Current();
  auto& slot = Slot();
  // Created on first use and replaced once another World is current; the old registrations,
  // ignored pairs and contacts go with it.
  if (!slot || slot->_world != &world) slot = std::make_unique<PhysicsWorld>(world);
  return *slot;
}

PhysicsWorld* PhysicsWorld::TryCurrent() {
  auto& slot = Slot();
  // Unlike Current, this creates nothing and gives null when the slot is empty or belongs to
  // another World.
  return slot && slot->_world == World::TryCurrent() ? slot.get() : nullptr;
}

// Registration

void PhysicsWorld::Add(Collider* collider) {
  // The controller cast is done once here, so the step only reads a flag.
  _colliders.push_back({collider, collider->CreationSequence(), dynamic_cast<CharacterController*>(collider) != nullptr});
}

void PhysicsWorld::Remove(Collider* collider) {
  std::erase_if(_colliders, [collider](const Registered& r) { return r.collider == collider; });
  // With the contact gone, BuildEvents sees no ended pair and sends no exit. Erasing keeps the
  // remaining contacts sorted, as its merge requires.
  std::erase_if(_contacts, [collider](const Contact& c) { return c.a == collider || c.b == collider; });
}

void PhysicsWorld::Forget(const Collider* collider) {
  std::uint64_t id = collider->CreationSequence();
  std::erase_if(_ignored, [id](const auto& p) { return p.first == id || p.second == id; });
}

void PhysicsWorld::Add(PhysicsBody* body) {
  _bodies.push_back(body);
  // The index is sorted at the next lookup, so a run of registrations costs one sort.
  _bodyIndexDirty = true;
}

void PhysicsWorld::Remove(PhysicsBody* body) {
  std::erase(_bodies, body);
  _bodyIndexDirty = true;
}

// Sorts by object address for the binary search in BodyOf. std::less is used because plain < on
// unrelated pointers has no guaranteed order.
void PhysicsWorld::SortBodyIndex() {
  _bodyIndex.clear();
  for (PhysicsBody* b : _bodies) _bodyIndex.emplace_back(b->GetGameObject(), b);
  // Stable: of two bodies on one object, the first registered is found.
  std::stable_sort(_bodyIndex.begin(), _bodyIndex.end(),
                   [](const auto& x, const auto& y) { return std::less<const GameObject*>()(x.first, y.first); });
  _bodyIndexDirty = false;
}

PhysicsBody* PhysicsWorld::BodyOf(const GameObject* object) {
  if (_bodies.empty()) return nullptr;
  if (_bodyIndexDirty) SortBodyIndex();
  // Walking upwards makes the first match the nearest body. Parents are read live, so reparenting
  // does not make the index stale.
  for (const GameObject* o = object; o; o = o->Parent()) {
    auto it = std::lower_bound(_bodyIndex.begin(), _bodyIndex.end(), o, [](const auto& entry, const GameObject* key) {
      return std::less<const GameObject*>()(entry.first, key);
    });
    if (it != _bodyIndex.end() && it->first == o) return it->second;
  }
  return nullptr;
}

// Ignoring

void PhysicsWorld::IgnoreCollision(const Collider* a, const Collider* b, bool ignore) {
  auto key = Key(a, b);
  // Inserting at the lower bound keeps the list sorted and free of duplicates, which IsIgnored's
  // binary search relies on.
  auto it = std::lower_bound(_ignored.begin(), _ignored.end(), key);
  bool present = it != _ignored.end() && *it == key;
  if (ignore && !present) _ignored.insert(it, key);
  if (!ignore && present) _ignored.erase(it);
}

bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
  if (_ignored.empty()) return false;
  return std::binary_search(_ignored.begin(), _ignored.end(), Key(a, b));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // Sets one direction; calling it both ways keeps the table symmetric, so a lookup reads a single
  // row. For layers 2 and 5 it changes bit 5 of row 2 and bit 2 of row 5.
  auto set = [&](int x, int y) {
    if (ignore)
      _layerIgnore[x] |= 1u << y;
    else
      _layerIgnore[x] &= ~(1u << y);
  };
  set(layerA & 31, layerB & 31);
  set(layerB & 31, layerA & 31);
}

bool PhysicsWorld::IsLayerIgnored(int layerA, int layerB) const {
  return (_layerIgnore[layerA & 31] >> (layerB & 31)) & 1u;
}

// Queries

bool PhysicsWorld::Passes(const Collider* c, std::uint32_t layerMask, QueryTriggers triggers) const {
  if (c->IsTrigger() && triggers == QueryTriggers::Ignore) return false;
  // Bit n of the mask admits layer n: mask 5 lets layers 0 and 2 through.
  return (layerMask >> (c->Layer() & 31)) & 1u;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) {
  Vector3 dir = direction.Normalized();
  // The negated comparison rejects a NaN distance as well as a negative one.
  if (dir == Vector3::Zero() || !(maxDistance >= 0.0f)) return false;
  bool found = false;
  float best = maxDistance;
  for (const Registered& r : _colliders) {
    if (!Passes(r.collider, layerMask, triggers)) continue;
    float distance;
    Vector3 normal;
    // Passing best as the reach shortens the ray with each hit, so farther colliders drop out.
    if (!Geometry::Raycast(r.collider->GetWorldShape(), origin, dir, best, distance, normal)) continue;
    // On a tie the collider registered first wins. The found test still lets a first hit at
    // exactly maxDistance count.
    if (found && distance >= best) continue;
    found = true;
    best = distance;
    hit.distance = distance;
    hit.normal = normal;
    hit.point = origin + dir * distance;
    hit.collider = r.collider;
  }
  return found;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                                std::uint32_t layerMask, QueryTriggers triggers) {
  results.clear();
  // A negative radius is treated as 0, which tests a single point.
  WorldShape sphere = WorldShape::Sphere(center, std::max(radius, 0.0f));
  Aabb bounds = sphere.Bounds();
  for (const Registered& r : _colliders) {
    if (!Passes(r.collider, layerMask, triggers)) continue;
    WorldShape shape = r.collider->GetWorldShape();
    if (shape.Bounds().Overlaps(bounds) && Geometry::Overlap(sphere, shape)) results.push_back(r.collider);
  }
  return static_cast<int>(results.size());
}

// The result refers to a shared buffer that the next call overwrites, so a caller must be done
// with it by then.
const std::vector<WorldShape>& PhysicsWorld::Blockers(const CharacterController& controller, const Aabb& bounds) {
  _blockers.clear();
  const GameObject* self = controller.GetGameObject();
  int layer = controller.Layer();
  for (const Registered& r : _colliders) {
    const Collider* c = r.collider;
    if (c == &controller || c->IsTrigger()) continue;
    const GameObject* o = c->GetGameObject();
    if (o == self || o->IsChildOf(self)) continue;
    if (IsLayerIgnored(layer, c->Layer()) || IsIgnored(&controller, c)) continue;
    WorldShape shape = c->GetWorldShape();
    if (shape.Bounds().Overlaps(bounds)) _blockers.push_back(shape);
  }
  return _blockers;
}

// The step

void PhysicsWorld::Step() {
  // Colliders and bodies find their physics world through the current World, so stepping under
  // another one would mix the two.
  if (World::TryCurrent() != _world) return;
  // Must precede the snapshot, which reads the transforms these calls write.
  for (PhysicsBody* b : _bodies) b->BeginStep();
  SnapshotColliders();
  FindContacts();
  BuildEvents();
  Deliver();
}

void PhysicsWorld::SnapshotColliders() {
  _snapshot.clear();
  _grid.Clear();
  for (const Registered& r : _colliders) {
    Snapshot s;
    s.collider = r.collider;
    s.object = r.collider->GetGameObject();
    s.body = BodyOf(s.object);
    s.id = r.id;
    s.shape = r.collider->GetWorldShape();
    s.bounds = s.shape.Bounds();
    s.layer = s.object->Layer();
    s.trigger = r.collider->IsTrigger();
    s.moving = r.controller || s.body;
    // The size before push_back is the index this snapshot is about to get; FindContacts uses the
    // grid's items as such indices.
    _grid.Insert(static_cast<int>(_snapshot.size()), s.bounds);
    _snapshot.push_back(s);
  }
  _grid.Finish();
}

void PhysicsWorld::FindContacts() {
  _found.clear();
  // _stamp[j] holds the last i whose query visited j, which filters repeat visits without clearing
  // between queries. The start value -1 matches no index.
  _stamp.assign(_snapshot.size(), static_cast<std::size_t>(-1));
  for (std::size_t i = 0; i < _snapshot.size(); ++i) {
    if (!_snapshot[i].moving) continue;
    _grid.Query(_snapshot[i].bounds, [&](int item) {
      auto j = static_cast<std::size_t>(item);
      if (j == i || _stamp[j] == i) return;
      _stamp[j] = i;
      // A pair of two moving colliders is taken from the first of them.
      if (_snapshot[j].moving && j < i) return;
      Pair(i, j);
    });
  }
  std::sort(_found.begin(), _found.end());
}

void PhysicsWorld::Pair(std::size_t i, std::size_t j) {
  const Snapshot& a = _snapshot[i];
  const Snapshot& b = _snapshot[j];
  if (!a.trigger && !b.trigger) return;
  // The null check matters: two colliders without a body must not count as sharing one.
  if (a.object == b.object || (a.body && a.body == b.body)) return;
  if (IsLayerIgnored(a.layer, b.layer) || IsIgnored(a.collider, b.collider)) return;
  // The box test is cheap and discards the extra candidates from hash collisions before the exact
  // test.
  if (!a.bounds.Overlaps(b.bounds) || !Geometry::Overlap(a.shape, b.shape)) return;
  // Ordering by id lets a pair compare equal from step to step, whichever side found it.
  if (a.id < b.id)
    _found.push_back({a.id, b.id, a.collider, b.collider});
  else
    _found.push_back({b.id, a.id, b.collider, a.collider});
}

void PhysicsWorld::BuildEvents() {
  _events.clear();
  _events.reserve(_contacts.size() + _found.size());
  // Both lists are sorted: merge walks tell ended, new and continuing contacts apart, one
  // walk per kind so that exits come first, then enters, then stays.
  for (int kind : {2, 0, 1}) {
    // Kind 2 is ended, 0 new and 1 continuing. With old contacts P, Q and found Q, R, the three
    // walks emit P as 2, R as 0, then Q as 1.
    std::size_t p = 0, c = 0;
    while (p < _contacts.size() || c < _found.size()) {
      if (c == _found.size() || (p < _contacts.size() && _contacts[p] < _found[c])) {
        if (kind == 2) _events.push_back({_contacts[p].a, _contacts[p].b, 2});
        ++p;
      } else if (p == _contacts.size() || _found[c] < _contacts[p]) {
        if (kind == 0) _events.push_back({_found[c].a, _found[c].b, 0});
        ++c;
      } else {
        if (kind == 1) _events.push_back({_found[c].a, _found[c].b, 1});
        ++p;
        ++c;
      }
    }
  }
  // The found pairs become the baseline for the next step, and the old buffer is reused. This
  // happens before Deliver, so a Remove from a callback edits the list that the next step
  // compares.
  _contacts.swap(_found);
}

void PhysicsWorld::Deliver() {
  for (const TriggerEvent& e : _events) {
    // A callback may have disabled or destroyed either side: its contacts ended silently.
    if (!Live(e.a) || !Live(e.b)) continue;
    Notify(e.a, e.b, e.kind);
    // Checked again because the first Notify ran callbacks that may have ended the contact.
    if (!Live(e.a) || !Live(e.b)) continue;
    Notify(e.b, e.a, e.kind);
  }
}

void PhysicsWorld::Notify(Collider* self, Collider* other, int kind) {
  GameObject* object = self->GetGameObject();
  _world->SendTrigger(object, kind, other);
  // The body is looked up after the first send, so changes made by that callback count, and both
  // sides must still be live.
  if (PhysicsBody* body = BodyOf(object); body && body->GetGameObject() != object && Live(self) && Live(other))
    _world->SendTrigger(body->GetGameObject(), kind, other);
}

}  // namespace engine
