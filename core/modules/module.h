// The modules pattern, framework variant: an owner component composed of module components on
// its object and its children. The owner finds its modules and initialises them in three
// stages: Init(owner) on its first frame, LateInit() right after every module has had Init,
// and DelayedInit() one frame later (dropped when the owner is destroyed or deactivated first).
//
// The untyped interface and the generic one share a name: IModule<> holds the stages common to
// every module, IModule<OwnerType> adds the owner.
#pragma once

namespace corvane::Common::Runtime {

template <class OwnerType = void>
class IModule;

template <>
class IModule<void> {
 public:
  virtual ~IModule() = default;
  virtual void LateInit() = 0;
  virtual void DelayedInit() = 0;
};

template <class OwnerType>
class IModule : public IModule<void> {
 public:
  virtual OwnerType* Owner() const = 0;
  virtual void Init(OwnerType* owner) = 0;
};

}  // namespace corvane::Common::Runtime
