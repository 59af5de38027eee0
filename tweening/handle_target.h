// What a Handle can refer to: a pooled object (a tween, later a sequence) whose storage is
// reused. Each use has its own generation, so a reference made during one use reads empty
// once the object has been released, without the storage ever being freed.
//
// Ownership: from its creation until it is adopted (by an engine that took it, or a sequence
// it joined), the object is owned by its owning handles and released when the last of them
// lets go. Once adopted, handles never keep it alive: its adopter releases it.
#pragma once

#include <cstdint>

namespace corvane::Tweening::Runtime {

class HandleTarget {
 public:
  std::uint32_t Generation() const { return _generation; }
  bool Adopted() const { return _adopted; }
  // The owner named above takes over the object's lifetime.
  void Adopt() { _adopted = true; }

  // Owning handles, counted while the object is not adopted.
  void AddHandleOwner() { ++_handleOwners; }
  void RemoveHandleOwner() {
    if (--_handleOwners == 0 && !_adopted) ReleaseUnowned();
  }

 protected:
  HandleTarget() = default;
  ~HandleTarget() = default;

  // A new use starts: no owners, not adopted.
  void BeginUse() {
    _handleOwners = 0;
    _adopted = false;
  }
  // The use ends: every reference made during it reads empty from now on.
  void EndUse() { ++_generation; }

  // The last owning handle let go of an object nobody adopted.
  virtual void ReleaseUnowned() = 0;

 private:
  std::uint32_t _generation = 1;
  int _handleOwners = 0;
  bool _adopted = false;
};

}  // namespace corvane::Tweening::Runtime
