// The enabled instances of a type, in the order they were enabled (cameras, lights, renderers,
// canvases, ...). Each instance keeps a Membership: it joins in OnEnable and leaves in
// OnDisable; destroying the membership leaves too. Joining twice or leaving while out does
// nothing; leaving keeps the order of the others. The lists are process-wide and emptied by a
// statics reset.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/statics.h"

namespace engine {

template <class T>
class EnabledInstances {
 public:
  class Membership {
   public:
    Membership() = default;
    Membership(const Membership&) = delete;
    Membership& operator=(const Membership&) = delete;
    ~Membership() { Leave(); }

    void Join(T* self) {
      if (Listed()) return;
      Lists& l = L();
      _index = l.items.size();
      l.items.push_back(self);
      l.members.push_back(this);
    }
    void Leave() {
      if (!Listed()) return;
      Lists& l = L();
      l.items.erase(l.items.begin() + static_cast<std::ptrdiff_t>(_index));
      l.members.erase(l.members.begin() + static_cast<std::ptrdiff_t>(_index));
      for (std::size_t k = _index; k < l.members.size(); ++k) l.members[k]->_index = k;
      _index = NONE;
    }
    // Checked against the list, which a reset may have emptied since the join.
    bool Listed() const {
      const Lists& l = L();
      return _index < l.members.size() && l.members[_index] == this;
    }

   private:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    std::size_t _index = NONE;
  };

  static const std::vector<T*>& All() { return L().items; }
  static T* First() { return L().items.empty() ? nullptr : L().items.front(); }

 private:
  struct Lists {
    std::vector<T*> items;
    std::vector<Membership*> members;
  };
  static Lists& L() { return StaticState<Lists>(); }
};

}  // namespace engine
