/*
 * Computes easing curves, which map progress k from 0 to 1 onto an eased value, and keeps them in
 * a registry addressed by number. FillAllEasingFunctions writes three parallel lists, so one index
 * gives a preset's ease, its name and its raw function. A startup hook fills them when types are
 * loaded, and the accessors fill them on demand if they find them empty.
 */
#include "tweening/easing/easing.h"

#include <cmath>

#include "engine/startup.h"

namespace corvane::Tweening::Runtime {
namespace {
// A function-local static is built on first use, so the list exists even when another static
// initializer asks for it.
std::vector<TweenDelegates::Ease>& Funcs() {
  static std::vector<TweenDelegates::Ease> funcs;
  return funcs;
}
std::vector<std::string>& Names() {
  static std::vector<std::string> names;
  return names;
}
std::vector<float (*)(float)>& Functions() {
  static std::vector<float (*)(float)> functions;
  return functions;
}

const bool g_hook = engine::Startup::Register(engine::StartupPhase::TypesLoaded, "Easing.FillAllEasingFunctions",
                                              &Easing::FillAllEasingFunctions);

float Pow2(float x) { return std::pow(2.0f, x); }

// Four parabolas of the same steepness, each shifted to its own low point, with offsets that make
// neighbouring pieces meet at 1. For k = 0.5 the second applies: k becomes about -0.04545, and
// 7.5625 * 0.002066 + 0.75 gives about 0.7656.
float BounceOut(float k) {
  if (k < 0.36363637f) return 7.5625f * k * k;
  if (k < 0.72727275f) {
    k -= 0.54545456f;
    return 7.5625f * k * k + 0.75f;
  }
  if (k < 0.90909094f) {
    k -= 0.8181818f;
    return 7.5625f * k * k + 0.9375f;
  }
  k -= 0.95454544f;
  return 7.5625f * k * k + 0.984375f;
}

struct Preset {
  const char* group;
  const char* name;
  float (*func)(float);
};

template <class Group>
void AddGroup(std::vector<Preset>& out, const char* group) {
  out.push_back({group, "In", &Group::In});
  out.push_back({group, "Out", &Group::Out});
  out.push_back({group, "InOut", &Group::InOut});
}
}  // namespace

float Easing::Linear(float k) { return k; }

float Easing::Quadratic::In(float k) { return k * k; }
float Easing::Quadratic::Out(float k) { return k * (2.0f - k); }
float Easing::Quadratic::InOut(float k) {
  float m = k * 2.0f;
  if (m < 1.0f) return 0.5f * m * m;
  return -0.5f * ((m - 1.0f) * (m - 3.0f) - 1.0f);
}
float Easing::Quadratic::Bezier(float k, float c) { return k * k + 2.0f * c * k * (1.0f - k); }

float Easing::Cubic::In(float k) { return k * k * k; }
float Easing::Cubic::Out(float k) {
  float j = k - 1.0f;
  return j * j * j + 1.0f;
}
float Easing::Cubic::InOut(float k) {
  float m = k * 2.0f;
  if (m < 1.0f) return 0.5f * m * m * m;
  m -= 2.0f;
  return 0.5f * (m * m * m + 2.0f);
}

float Easing::Quartic::In(float k) { return k * k * k * k; }
float Easing::Quartic::Out(float k) {
  float j = k - 1.0f;
  // The even power loses the sign of j, so it is subtracted from 1, unlike the odd powers of Cubic
  // and Quintic.
  return 1.0f - j * j * j * j;
}
float Easing::Quartic::InOut(float k) {
  float m = k * 2.0f;
  if (m < 1.0f) return 0.5f * m * m * m * m;
  m -= 2.0f;
  return -0.5f * (m * m * m * m - 2.0f);
}

float Easing::Quintic::In(float k) { return k * k * k * k * k; }
float Easing::Quintic::Out(float k) {
  float j = k - 1.0f;
  return j * j * j * j * j + 1.0f;
}
float Easing::Quintic::InOut(float k) {
  float m = k * 2.0f;
  if (m < 1.0f) return 0.5f * m * m * m * m * m;
  m -= 2.0f;
  return 0.5f * (m * m * m * m * m + 2.0f);
}

float Easing::Sinusoidal::In(float k) { return 1.0f - std::cos(k * PI / 2.0f); }
float Easing::Sinusoidal::Out(float k) { return std::sin(k * PI / 2.0f); }
float Easing::Sinusoidal::InOut(float k) { return 0.5f * (1.0f - std::cos(PI * k)); }

// At k = 0 the formula alone gives 2^-10, about 0.001, so the exact end is returned instead; Out
// does the same at k = 1.
float Easing::Exponential::In(float k) { return k == 0.0f ? 0.0f : Pow2(10.0f * (k - 1.0f)); }
float Easing::Exponential::Out(float k) { return k == 1.0f ? 1.0f : 1.0f - Pow2(-10.0f * k); }
float Easing::Exponential::InOut(float k) {
  if (k == 0.0f) return 0.0f;
  if (k == 1.0f) return 1.0f;
  float m = k * 2.0f;
  if (m < 1.0f) return 0.5f * Pow2(10.0f * (m - 1.0f));
  return 0.5f * (2.0f - Pow2(-10.0f * (m - 1.0f)));
}

// The root needs k within -1 to 1; beyond that its argument is negative and the result is NaN.
float Easing::Circular::In(float k) { return 1.0f - std::sqrt(1.0f - k * k); }
float Easing::Circular::Out(float k) {
  float j = k - 1.0f;
  return std::sqrt(1.0f - j * j);
}
float Easing::Circular::InOut(float k) {
  float m = k * 2.0f;
  if (m < 1.0f) return -0.5f * (std::sqrt(1.0f - m * m) - 1.0f);
  m -= 2.0f;
  return 0.5f * (std::sqrt(1.0f - m * m) + 1.0f);
}

float Easing::Elastic::In(float k) {
  if (k == 0.0f) return 0.0f;
  if (k == 1.0f) return 1.0f;
  return -Pow2(10.0f * (k - 1.0f)) * std::sin((k - 1.1f) * (2.0f * PI) / 0.4f);
}
float Easing::Elastic::Out(float k) {
  if (k == 0.0f) return 0.0f;
  if (k == 1.0f) return 1.0f;
  return Pow2(-10.0f * k) * std::sin((k - 0.1f) * (2.0f * PI) / 0.4f) + 1.0f;
}
float Easing::Elastic::InOut(float k) {
  float m = k * 2.0f;
  float a = m - 1.0f;
  // At the midpoint a is 0 and w is -PI/2, so sin(w) is -1 and both halves give 0.5.
  float w = (a - 0.1f) * (2.0f * PI) / 0.4f;
  if (m < 1.0f) return -0.5f * Pow2(10.0f * a) * std::sin(w);
  return 0.5f * Pow2(-10.0f * a) * std::sin(w) + 1.0f;
}

float Easing::Back::In(float k) { return k * k * ((s + 1.0f) * k - s); }
float Easing::Back::Out(float k) {
  float j = k - 1.0f;
  return j * j * ((s + 1.0f) * j + s) + 1.0f;
}
float Easing::Back::InOut(float k) {
  float m = k * 2.0f;
  if (m < 1.0f) return 0.5f * (m * m * ((s2 + 1.0f) * m - s2));
  float j = m - 2.0f;
  return 0.5f * (j * j * ((s2 + 1.0f) * j + s2) + 2.0f);
}

float Easing::Bounce::In(float k) { return 1.0f - BounceOut(1.0f - k); }
float Easing::Bounce::Out(float k) { return BounceOut(k); }
// Each half runs a full bounce at double speed and half height: k = 0.25 gives 0.5 * (1 -
// BounceOut(0.5)), about 0.117.
float Easing::Bounce::InOut(float k) {
  if (k < 0.5f) return 0.5f * (1.0f - BounceOut(1.0f - 2.0f * k));
  return 0.5f * BounceOut(2.0f * k - 1.0f) + 0.5f;
}

void Easing::FillAllEasingFunctions() {
  auto& funcs = Funcs();
  auto& names = Names();
  auto& functions = Functions();
  // Clearing first keeps a second fill, such as the hook after an early accessor call, from adding
  // duplicates.
  funcs.clear();
  names.clear();
  functions.clear();
  // Every one-float function of Easing itself, then of each group; Bezier takes two floats
  // and is left out.
  std::vector<Preset> presets{{"Easing", "Linear", &Easing::Linear}};
  // The order fixes the preset numbers, which EaseAggregator keeps in a declared field: Linear is
  // 0, Quadratic takes 1 to 3, Cubic 4 to 6, and so on up to Bounce at 28 to 30. Inserting or
  // moving a group changes what stored numbers select.
  AddGroup<Quadratic>(presets, "Quadratic");
  AddGroup<Cubic>(presets, "Cubic");
  AddGroup<Quartic>(presets, "Quartic");
  AddGroup<Quintic>(presets, "Quintic");
  AddGroup<Sinusoidal>(presets, "Sinusoidal");
  AddGroup<Exponential>(presets, "Exponential");
  AddGroup<Circular>(presets, "Circular");
  AddGroup<Elastic>(presets, "Elastic");
  AddGroup<Back>(presets, "Back");
  AddGroup<Bounce>(presets, "Bounce");
  for (const Preset& p : presets) {
    funcs.emplace_back(p.func);
    names.push_back(std::string(p.group) + "." + p.name);
    functions.push_back(p.func);
  }
}

const std::vector<TweenDelegates::Ease>& Easing::easingFuncs() {
  if (Funcs().empty()) FillAllEasingFunctions();
  return Funcs();
}

const std::vector<std::string>& Easing::easingFuncsNames() {
  if (Names().empty()) FillAllEasingFunctions();
  return Names();
}

// Finds the raw function behind an ease by equality, or null for one that is not a preset.
// easingFuncs is called first because it fills Functions too.
float (*Easing::PresetFunction(const TweenDelegates::Ease& ease))(float) {
  const auto& funcs = easingFuncs();
  for (std::size_t i = 0; i < funcs.size(); ++i)
    if (funcs[i] == ease) return Functions()[i];
  return nullptr;
}

}  // namespace corvane::Tweening::Runtime
