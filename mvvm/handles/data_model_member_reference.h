// Member handles: small plain objects embedded in components that hold one authored reference
// to a member and forward to it. Every operation other than HasReference (and Count and
// IsReadOnly of collection handles) needs a member; an empty handle throws the null-reference
// error. Authored form: {"asset": memberId} or null; after loading, typed handles check the
// member's value type and clear (with an error line) a reference of the wrong kind.
#pragma once

#include <string>

#include "engine/fields.h"
#include "mvvm/data_model_member.h"

namespace corvane::MVVM::Runtime {

class DataModelMemberReference {
 public:
  virtual ~DataModelMemberReference() = default;
  bool HasReference() const { return Reference() != nullptr; }
  virtual DataModelMember* Reference() const = 0;
  // Keeps member only when it is of the handle's kind.
  virtual void SetReference(DataModelMember* member) = 0;
  virtual void AfterLoad() = 0;
};

[[noreturn]] void ThrowEmptyHandle();

// The authored form of every handle type.
void LoadMemberReference(DataModelMemberReference& handle, const engine::Json& j, engine::LoadContext& ctx);
engine::Json ShowMemberReference(const DataModelMemberReference& handle);

template <class P>
P* RequireMember(P* p) {
  if (!p) ThrowEmptyHandle();
  return p;
}

}  // namespace corvane::MVVM::Runtime

namespace engine {

template <class H>
  requires(std::is_base_of_v<corvane::MVVM::Runtime::DataModelMemberReference, H>)
struct FieldTraits<H> {
  static void Load(H& handle, const Json& j, LoadContext& ctx) { corvane::MVVM::Runtime::LoadMemberReference(handle, j, ctx); }
  static void Copy(H& dst, const H& src, CopyContext& ctx) {
    engine::Object* o = src.Reference();
    dst.SetReference(o ? dynamic_cast<corvane::MVVM::Runtime::DataModelMember*>(ctx.Map(o)) : nullptr);
  }
  // A template only so that the JSON result type is needed where fields are registered, not here.
  template <class J = Json>
  static J Show(const H& handle) {
    return corvane::MVVM::Runtime::ShowMemberReference(handle);
  }
};

}  // namespace engine
