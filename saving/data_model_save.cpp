/*
 * Moves model state between live data models and the entries of a save. Saving rebuilds the map in
 * _runtimeData from both model lists through ToRecords; loading refills that map, then LoadModel
 * looks up each listed model and passes its records through FromRecords. The map stays filled
 * after a load, so LoadModel can also be called later for a model added at run time.
 */
#include "saving/data_model_save.h"

#include "engine/type_registration.h"
#include "saving/saving_library.h"

namespace corvane::Saving::Runtime {

ENGINE_REGISTER_TYPE(DataModelSave, "DataModelSave");
SAVING_REGISTER_STRUCT(MemberSaveRecord, "corvane.MVVM.Runtime.DataModel+MemberSave", MVVM_LIBRARY);

namespace {
using MVVM::Runtime::StateValue;

// Tries the state's alternatives in turn by exact type, so a stored Int32 matches only an Int32
// alternative. It starts at 1 because FromRecords handles null itself, and running past the last
// alternative throws.
template <std::size_t I = 1>
StateValue ToState(const Value& v) {
  if constexpr (I == std::variant_size_v<StateValue>) {
    throw engine::InvalidCastException("Unable to cast object of type '" + v.TypeName() + "' to a data model member state.");
  } else {
    using Kind = std::variant_alternative_t<I, StateValue>;
    if (const Kind* k = v.TryGet<Kind>()) return *k;
    return ToState<I + 1>(v);
  }
}
}  // namespace

Array<MemberSaveRecord> DataModelSave::ToRecords(const std::vector<MVVM::Runtime::MemberSave>& state) {
  Array<MemberSaveRecord> out;
  out.reserve(state.size());
  for (const auto& m : state) {
    // An empty state must become a null Value explicitly, since Value::Of would box the monostate
    // as an object.
    Value data = std::visit(
        [](const auto& x) -> Value {
          if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>)
            return Value();
          else
            return Value::Of(x);
        },
        m.data);
    out.push_back({m.guid, std::move(data)});
  }
  return out;
}

std::vector<MVVM::Runtime::MemberSave> DataModelSave::FromRecords(const Array<MemberSaveRecord>& records) {
  std::vector<MVVM::Runtime::MemberSave> out;
  out.reserve(records.size());
  for (const auto& r : records) out.emplace_back(r.guid, r.data.IsNull() ? StateValue{} : ToState(r.data));
  return out;
}

void DataModelSave::LoadModel(DataModel& model) {
  // Only a missing entry leads to the default state; an entry of another type throws. Records are
  // all converted before SetState runs, so a bad one leaves the model unchanged.
  if (Value* v = _runtimeData.Map().TryGet(model.GUID()))
    model.SetState(FromRecords(v->Expect<Array<MemberSaveRecord>>()));
  else
    model.SetDefaultState();
}

void DataModelSave::OnFieldsLoaded(const nlohmann::json* fields, engine::LoadContext& ctx) {
  AdaptableSave::OnFieldsLoaded(fields, ctx);
  for (std::size_t i = 0; i < _models.size(); ++i) {
    DataModel* model = _models[i].Get();
    const nlohmann::json* modelFields = model ? ctx.FieldsOf(model) : nullptr;
    // Empty references and models whose fields the context does not supply are skipped.
    if (!modelFields || (modelFields->is_object() && modelFields->contains("guid"))) continue;
    engine::PathScope inFields(ctx, "fields");
    engine::PathScope inModels(ctx, "_models");
    engine::PathScope inModel(ctx, std::to_string(i));
    ctx.Fail("the data model '" + model->Id() +
             "' has no \"guid\": it would get a new one at every start, and its saved state would be dropped");
  }
}

void DataModelSave::LoadDefault() { Deserialize({}); }

Array<AdaptableSave::Entry> DataModelSave::Serialize() {
  auto& map = _runtimeData.Map();
  // Drops what the last load or save left, so an entry is saved only if its model is in one of the
  // two lists now.
  map.Clear();
  for (auto& ref : _models)
    if (DataModel* m = ref.Get()) map.Add(m->GUID(), Value::Of(ToRecords(m->GetState())));
  for (DataModel* m : _runtimeModels) map.Add(m->GUID(), Value::Of(ToRecords(m->GetState())));
  return _runtimeData.ToSave();
}

void DataModelSave::Deserialize(Array<Entry> saveFileData) {
  // The map must be filled before the loop, where LoadModel reads it, and before the move below
  // gives the entries away.
  _runtimeData.FromSave(saveFileData);
  _file = std::move(saveFileData);
  for (auto& ref : _models)
    if (DataModel* m = ref.Get()) LoadModel(*m);
}

}  // namespace corvane::Saving::Runtime
