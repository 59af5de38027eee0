/*
 * Stores animation parameters by name hash and runs one current state per layer. Play is the
 * single path for changing state: it notifies the old state's behaviours, replaces the state, then
 * notifies the new one's. Awake starts idle layers in the first authored state, and Update
 * advances each active layer's time before its behaviours run. Parameters do not drive state
 * changes here.
 */
#include "engine/animation/animator.h"

#include "engine/time.h"
#include "engine/type_registration.h"

namespace engine {

ENGINE_REGISTER_TYPE(Animator, "Animator");

int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  // Reading bytes as unsigned keeps values above 127 from being sign-extended into the hash. The
  // unsigned multiplication wraps by design, and the result may be negative as an int: an empty
  // name gives -2128831035.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// The type is recorded only on creation; later calls with the same hash reuse the entry whatever
// type they pass. The reference is valid until another parameter is added, so setters write
// through it at once.
Animator::Parameter& Animator::Param(int hash, AnimatorParameterType type) {
  for (auto& p : _parameters)
    if (p.hash == hash) return p;
  _parameters.push_back({hash, type});
  return _parameters.back();
}

const Animator::Parameter* Animator::Find(int hash) const {
  for (auto& p : _parameters)
    if (p.hash == hash) return &p;
  return nullptr;
}

// A second call returns false until the flag is set again.
bool Animator::ConsumeTrigger(int hash) {
  for (auto& p : _parameters)
    if (p.hash == hash && p.b) {
      p.b = false;
      return true;
    }
  return false;
}

// Only grows the list, and to at least one layer even when layerCount is 0. New layers start with
// weight 1 and no state.
void Animator::EnsureLayers() {
  if (static_cast<int>(_layers.size()) < std::max(layerCount, 1)) _layers.resize(static_cast<std::size_t>(std::max(layerCount, 1)));
}

void Animator::SetLayerWeight(int layer, float weight) {
  EnsureLayers();
  if (layer >= 0 && layer < static_cast<int>(_layers.size())) _layers[static_cast<std::size_t>(layer)].weight = weight;
}

int Animator::GetLayerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < layerNames.size() && static_cast<int>(i) < layerCount; ++i)
    if (layerNames[i] == name) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < static_cast<int>(_layers.size()) ? _layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}

template <class F>
void Animator::ForBehaviours(int stateHash, F&& f) {
  for (auto& b : _behaviours)
    if (b.stateHash == stateHash) f(*b.behaviour);
}

void Animator::Play(std::string_view state, int layer) {
  EnsureLayers();
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) throw ArgumentOutOfRangeException("layer");
  Layer& l = _layers[static_cast<std::size_t>(layer)];
  if (!l.current.name.empty()) {
    // A copy, because a behaviour may itself call Play and overwrite the layer's state during the
    // loop. Playing the state that is already current still runs exit and enter, and restarts its
    // time at 0.
    AnimatorStateInfo old = l.current;
    ForBehaviours(old.nameHash, [&](StateMachineBehaviour& b) { b.OnStateExit(*this, old, layer); });
  }
  l.current = {std::string(state), StringToHash(state), 0};
  AnimatorStateInfo now = l.current;
  ForBehaviours(now.nameHash, [&](StateMachineBehaviour& b) { b.OnStateEnter(*this, now, layer); });
}

const AnimatorStateInfo& Animator::GetCurrentAnimatorStateInfo(int layer) const {
  static const AnimatorStateInfo none;
  return layer >= 0 && layer < static_cast<int>(_layers.size()) ? _layers[static_cast<std::size_t>(layer)].current : none;
}

void Animator::AddBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour) {
  _behaviours.push_back({StringToHash(state), std::move(behaviour)});
}

void Animator::Awake() {
  EnsureLayers();
  // Layers given a state before Awake keep it.
  if (!states.empty())
    for (int layer = 0; layer < static_cast<int>(_layers.size()); ++layer)
      if (_layers[static_cast<std::size_t>(layer)].current.name.empty()) Play(states.front(), layer);
}

void Animator::Update() {
  for (int layer = 0; layer < static_cast<int>(_layers.size()); ++layer) {
    Layer& l = _layers[static_cast<std::size_t>(layer)];
    if (l.current.name.empty()) continue;
    // Grows without wrapping at 1 and takes no account of a state's length: a delta of 0.02 at
    // speed 2 adds 0.04.
    l.current.normalizedTime += Time::DeltaTime() * speed;
    AnimatorStateInfo info = l.current;
    ForBehaviours(info.nameHash, [&](StateMachineBehaviour& b) { b.OnStateUpdate(*this, info, layer); });
  }
}

}  // namespace engine
