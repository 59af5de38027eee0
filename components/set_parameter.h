// A behaviour of an animation state that sets one animator parameter when the state is
// entered, left or moved (each chosen by a flag of setContext): a float, integer or boolean
// to its value, or a trigger set (reset when resetTrigger is on).
//
// Decision: the update flag (OnStateMove) acts on the state's update and move callbacks
// alike, since the engine has no separate root-motion pass.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/fields.h"

namespace corvane::Components::Runtime {

class SetParameter : public engine::StateMachineBehaviour {
 public:
  enum class SetContext { None = 0, OnStateEnter = 2, OnStateExit = 4, OnStateMove = 8 };

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("setContext", &SetParameter::_setContext)
        .Add("parameterType", &SetParameter::_parameterType)
        .Add("parameterName", &SetParameter::_parameterName)
        .Add("floatValue", &SetParameter::_floatValue)
        .Add("intValue", &SetParameter::_intValue)
        .Add("boolValue", &SetParameter::_boolValue)
        .Add("resetTrigger", &SetParameter::_resetTrigger);
  }

  SetParameter() = default;
  // contexts: SetContext flags combined with |.
  SetParameter(int contexts, engine::AnimatorParameterType type, std::string name);

  void SetFloatValue(float v) { _floatValue = v; }
  void SetIntValue(int v) { _intValue = v; }
  void SetBoolValue(bool v) { _boolValue = v; }
  void SetResetTrigger(bool v) { _resetTrigger = v; }
  // Computes the parameter's hash; called when created (and after loading the fields).
  void Init();

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
  void OnStateMove(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;

 private:
  void Apply(engine::Animator& animator, SetContext context);

  int _setContext = 0;
  engine::AnimatorParameterType _parameterType = engine::AnimatorParameterType::Bool;
  std::string _parameterName;
  float _floatValue = 0;
  int _intValue = 0;
  bool _boolValue = false;
  bool _resetTrigger = false;
  int _parameterHash = 0;
};

}  // namespace corvane::Components::Runtime
