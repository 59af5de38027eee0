// Animation controller: named float, integer, boolean and trigger parameters, layer weights and
// one current state per layer. Behaviours attached to a state hear its enter, update and exit.
// Motion itself is out of scope: game code and the front-end read the parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/fields.h"

namespace engine {

class Animator;

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorStateInfo {
  std::string name;
  int nameHash = 0;
  float normalizedTime = 0;
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void OnStateMove(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};

class Animator : public Component {
 public:
  // A stable 32-bit hash of a parameter or state name (FNV-1a over its bytes).
  static int StringToHash(std::string_view name);

  int layerCount = 1;
  float speed = 1.0f;
  std::vector<std::string> states;  // authored state names; the first is each layer's default
  std::vector<std::string> layerNames;  // by index; layers beyond the list have no name

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("layerCount", &Animator::layerCount).Add("speed", &Animator::speed).Add("states", &Animator::states);
    f.Add("layerNames", &Animator::layerNames);
  }

  void SetFloat(int hash, float v) { Param(hash, AnimatorParameterType::Float).f = v; }
  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
  float GetFloat(int hash) const { auto* p = Find(hash); return p ? p->f : 0.0f; }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetInteger(int hash, int v) { Param(hash, AnimatorParameterType::Int).i = v; }
  void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
  int GetInteger(int hash) const { auto* p = Find(hash); return p ? p->i : 0; }
  void SetBool(int hash, bool v) { Param(hash, AnimatorParameterType::Bool).b = v; }
  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
  bool GetBool(int hash) const { auto* p = Find(hash); return p && p->b; }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetTrigger(int hash) { Param(hash, AnimatorParameterType::Trigger).b = true; }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash) { Param(hash, AnimatorParameterType::Trigger).b = false; }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  // Reads and clears a trigger (what a transition does when it fires).
  bool ConsumeTrigger(int hash);

  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  // The index of the named layer, -1 when there is none.
  int GetLayerIndex(std::string_view name) const;

  // Switches a layer to a state: exit of the old state's behaviours, enter of the new one's.
  void Play(std::string_view state, int layer = 0);
  const AnimatorStateInfo& GetCurrentAnimatorStateInfo(int layer) const;
  void AddBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour);

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Parameter {
    int hash;
    AnimatorParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct StateBehaviour {
    int stateHash;
    std::unique_ptr<StateMachineBehaviour> behaviour;
  };
  struct Layer {
    float weight = 1;
    AnimatorStateInfo current;
  };
  Parameter& Param(int hash, AnimatorParameterType type);
  const Parameter* Find(int hash) const;
  void EnsureLayers();
  template <class F>
  void ForBehaviours(int stateHash, F&& f);

  std::vector<Parameter> _parameters;
  std::vector<StateBehaviour> _behaviours;
  std::vector<Layer> _layers;
};

}  // namespace engine
