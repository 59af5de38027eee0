/*
 * Loads and shows handles of every kind through their virtual interface, so the typed handles need
 * no JSON code of their own.
 */
#include "mvvm/handles/data_model_member_reference.h"

#include "engine/fields_json.h"

namespace corvane::MVVM::Runtime {

void ThrowEmptyHandle() {
  throw engine::NullReferenceException("Object reference not set to an instance of an object.");
}

void LoadMemberReference(DataModelMemberReference& handle, const engine::Json& j, engine::LoadContext& ctx) {
  engine::Ref<DataModelMember> member;
  engine::FieldTraits<engine::Ref<DataModelMember>>::Load(member, j, ctx);
  // SetReference has to come before AfterLoad, which validates whatever member the handle holds at
  // that moment.
  handle.SetReference(member.Get());
  handle.AfterLoad();
}

engine::Json ShowMemberReference(const DataModelMemberReference& handle) {
  DataModelMember* m = handle.Reference();
  return m ? engine::Json(m->Name()) : engine::Json(nullptr);
}

}  // namespace corvane::MVVM::Runtime
