/*
 * Computes a colour for a given time by blending between keys, and reads and shows such gradients
 * as JSON. Colour and alpha have separate key lists, so their times need not match. Times must
 * strictly increase within each list; the constructor and the loader both enforce this, and the
 * search and division in Locate depend on it.
 */
#include "engine/gradient.h"
#include "engine/fields_json.h"

#include <string>

namespace engine {
namespace {
template <class Key>
void CheckOrder(const std::vector<Key>& keys) {
  // The negated test also rejects equal times, which would make Locate divide by zero, and NaN.
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (!(keys[i].time > keys[i - 1].time))
      throw ArgumentException("Gradient keys must be in increasing time order.");
}

// Index of the first key at or after time, with the blend factor from the key before it.
template <class Key>
std::size_t Locate(const std::vector<Key>& keys, float time, float& t) {
  // Needs at least one key. A t of 0 means the returned key is used alone, which is how times
  // outside the range hold the end keys.
  t = 0;
  if (time <= keys.front().time) return 0;
  if (time >= keys.back().time) return keys.size() - 1;
  std::size_t hi = 1;
  while (keys[hi].time < time) ++hi;
  // With keys at 0, 0.5 and 1, time 0.75 gives index 2 and t = 0.25 / 0.5 = 0.5.
  t = (time - keys[hi - 1].time) / (keys[hi].time - keys[hi - 1].time);
  return hi;
}

float LoadNumber(const Json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("gradient key entries must be numbers");
  return j.get<float>();
}
}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : _colorKeys(std::move(colorKeys)), _alphaKeys(std::move(alphaKeys)) {
  CheckOrder(_colorKeys);
  CheckOrder(_alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  Color c = Color::White();
  if (!_colorKeys.empty()) {
    float t;
    std::size_t i = Locate(_colorKeys, time, t);
    // t is above 0 only when the index is at least 1, so i - 1 is valid.
    c = t > 0 ? Color::LerpUnclamped(_colorKeys[i - 1].color, _colorKeys[i].color, t) : _colorKeys[i].color;
  }
  // Alpha comes from the alpha keys alone; without them the result is opaque.
  c.a = 1;
  if (!_alphaKeys.empty()) {
    float t;
    std::size_t i = Locate(_alphaKeys, time, t);
    c.a = t > 0 ? Mathf::LerpUnclamped(_alphaKeys[i - 1].alpha, _alphaKeys[i].alpha, t) : _alphaKeys[i].alpha;
  }
  return c;
}

void FieldTraits<Gradient>::Load(Gradient& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected a gradient: {\"colors\": [[time, r, g, b], ...], \"alphas\": [[time, alpha], ...]}");
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  for (auto it = j.begin(); it != j.end(); ++it) {
    PathScope scope(ctx, it.key());
    bool isColors = it.key() == "colors";
    if (!isColors && it.key() != "alphas") ctx.Fail("unknown gradient entry '" + it.key() + "'");
    if (!it->is_array()) ctx.Fail("expected an array of keys");
    for (std::size_t i = 0; i < it->size(); ++i) {
      PathScope keyScope(ctx, std::to_string(i));
      const Json& k = (*it)[i];
      if (!k.is_array() || k.size() != (isColors ? 4u : 2u))
        ctx.Fail(isColors ? "expected a colour key [time, r, g, b]" : "expected an alpha key [time, alpha]");
      float time = LoadNumber(k[0], ctx);
      float last = isColors ? (colors.empty() ? 0 : colors.back().time) : (alphas.empty() ? 0 : alphas.back().time);
      // Without this test the placeholder 0 in last would refuse a first key at time 0 or below.
      bool first = isColors ? colors.empty() : alphas.empty();
      // Checked here as well as in the constructor so that the error can name the key's place in
      // the file.
      if (!first && !(time > last)) ctx.Fail("gradient keys must be in increasing time order");
      if (isColors)
        colors.push_back({Color(LoadNumber(k[1], ctx), LoadNumber(k[2], ctx), LoadNumber(k[3], ctx)), time});
      else
        alphas.push_back({LoadNumber(k[1], ctx), time});
    }
  }
  v = Gradient(std::move(colors), std::move(alphas));
}

// Produces the layout that Load accepts.
Json FieldTraits<Gradient>::Show(const Gradient& v) {
  Json colors = Json::array(), alphas = Json::array();
  for (auto& k : v.ColorKeys()) colors.push_back(Json::array({k.time, k.color.r, k.color.g, k.color.b}));
  for (auto& k : v.AlphaKeys()) alphas.push_back(Json::array({k.time, k.alpha}));
  return Json{{"colors", colors}, {"alphas", alphas}};
}

}  // namespace engine
