/*
 * Deep-copies authored tweens by cloning their module templates, and builds or filters lists of
 * them.
 */
#include "tweening/authoring/inline_tween.h"

namespace corvane::Tweening::Runtime {

InlineTween::InlineTween(const InlineTween& source) : _enabledInSequence(true), _baseData(source._baseData) {
  _tweenModules.reserve(source._tweenModules.size());
  for (const auto& m : source._tweenModules) _tweenModules.push_back(m ? m->Copy() : nullptr);
}

InlineTween& InlineTween::operator=(const InlineTween& source) {
  // Copies in full before moving in, so a throwing Copy() leaves this tween unchanged; the result
  // is enabled even if the source was not.
  if (this != &source) *this = InlineTween(source);
  return *this;
}

std::vector<InlineTween> InlineTween::DefaultArray() {
  std::vector<InlineTween> out;
  out.push_back(Default());
  return out;
}

// The pointers lead into tweens and end with its elements.
std::vector<const InlineTween*> InlineTween::GetEnabled(const std::vector<InlineTween>& tweens) {
  std::vector<const InlineTween*> out;
  for (const InlineTween& t : tweens)
    if (t._enabledInSequence) out.push_back(&t);
  return out;
}

}  // namespace corvane::Tweening::Runtime
