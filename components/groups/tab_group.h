// A group of tabs: on its first frame it closes every tab, then opens the start tab.
#pragma once

#include "components/groups/group_base.h"
#include "components/groups/tab.h"

namespace corvane::Components::Runtime {

class TabGroup : public GroupBase<Tab> {
 public:
  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    GroupBase<Tab>::DeclareFields(f);
    f.Add("openAtStart", &TabGroup::_openAtStart);
  }

  void SetOpenAtStart(Tab* tab) { _openAtStart = tab; }

 protected:
  void Start() override;

 private:
  engine::Ref<Tab> _openAtStart;
};

}  // namespace corvane::Components::Runtime
