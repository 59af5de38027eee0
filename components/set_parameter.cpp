/*
 * Writes one animator parameter in response to state callbacks. Each callback hands its flag to
 * Apply, which tests it against the configured mask and then picks the setter for the parameter
 * type. The parameter is addressed by hash, so Init has to run after the name is filled in and
 * before a callback arrives.
 */
#include "components/set_parameter.h"

namespace corvane::Components::Runtime {

SetParameter::SetParameter(int contexts, engine::AnimatorParameterType type, std::string name)
    : _setContext(contexts), _parameterType(type), _parameterName(std::move(name)) {
  Init();
}

void SetParameter::Init() { _parameterHash = engine::Animator::StringToHash(_parameterName); }

void SetParameter::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  Apply(animator, SetContext::OnStateEnter);
}
void SetParameter::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  Apply(animator, SetContext::OnStateMove);
}
void SetParameter::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  Apply(animator, SetContext::OnStateExit);
}
void SetParameter::OnStateMove(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  Apply(animator, SetContext::OnStateMove);
}

void SetParameter::Apply(engine::Animator& animator, SetContext context) {
  // The mask can hold several flags: 6 reacts to entering (2) and leaving (4) but ignores moving
  // (8).
  if ((_setContext & static_cast<int>(context)) == 0) return;
  switch (_parameterType) {
    case engine::AnimatorParameterType::Float: animator.SetFloat(_parameterHash, _floatValue); break;
    case engine::AnimatorParameterType::Int: animator.SetInteger(_parameterHash, _intValue); break;
    case engine::AnimatorParameterType::Bool: animator.SetBool(_parameterHash, _boolValue); break;
    case engine::AnimatorParameterType::Trigger:
      // A trigger has no value field of its own, so this flag chooses between clearing and raising
      // it.
      if (_resetTrigger)
        animator.ResetTrigger(_parameterHash);
      else
        animator.SetTrigger(_parameterHash);
      break;
  }
}

}  // namespace corvane::Components::Runtime
