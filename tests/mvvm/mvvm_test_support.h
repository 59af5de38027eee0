// Helpers for the data model tests: a log of raised events and members made in code.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "mvvm/data_model.h"
#include "mvvm/members/properties.h"

namespace mvvm_test {

namespace rt = corvane::MVVM::Runtime;
namespace members = corvane::MVVM::Runtime::Members;

// Records "Void", "Changed(old->new)", "Added(x)", "Removed(x)", ... in raise order.
struct EventLog {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

template <class V>
std::string Text(const V& v) {
  if constexpr (requires { v.begin(); } && !std::is_same_v<V, std::string>) {
    std::string out = "[";
    for (auto it = v.begin(); it != v.end(); ++it) out += (it == v.begin() ? "" : ",") + fmt::format("{}", *it);
    return out + "]";
  } else {
    return fmt::format("{}", v);
  }
}

// Subscribes the log to VoidValueChanged and ValueChanged of a property-like object.
template <class P>
void Watch(P& property, EventLog& log) {
  property.VoidValueChanged() += [&log] { log.Add("Void"); };
  using V = std::decay_t<decltype(property.Value())>;
  property.ValueChanged() += [&log](const V& o, const V& n) { log.Add("Changed(" + Text(o) + "->" + Text(n) + ")"); };
}

template <class M, class V>
M* AddMember(rt::DataModel& model, std::string guid, V value, bool save = true) {
  auto m = std::make_unique<M>();
  m->SetName(guid);
  rt::DataModelMember::GUIDField field(guid, "NO_ID", false);
  m->SetGUIDField(field);
  m->SetValueWithoutNotify(value);
  m->SetSaveStateFlag(save);
  return model.AddMember(std::move(m));
}

template <class M>
M* AddEvent(rt::DataModel& model, std::string guid) {
  auto m = std::make_unique<M>();
  m->SetName(guid);
  m->SetGUIDField(rt::DataModelMember::GUIDField(guid, "NO_ID", false));
  return model.AddMember(std::move(m));
}

inline std::unique_ptr<rt::DataModel> NewModel(std::string name) {
  auto model = std::make_unique<rt::DataModel>();
  model->SetName(std::move(name));
  return model;
}

}  // namespace mvvm_test
