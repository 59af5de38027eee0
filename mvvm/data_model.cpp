/*
 * Manages a model's members: finding them by GUID, cloning them, moving references onto a clone,
 * and saving and restoring their state. Lookups go through a hash cache that is rebuilt lazily
 * after members are added or loaded. Cloning copies the members and leaves outside references
 * alone; Bind then swaps each reference for the member with the same GUID hash. Saving and loading
 * share one reusable buffer keyed by GUID.
 */
#include "mvvm/data_model.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/type_registry.h"
#include "mvvm/boxed.h"

namespace corvane::MVVM::Runtime {

// ---- member cache ----

void DataModel::MembersAccessCache::Cache() {
  _membersGUIDHashes.clear();
  _hashCollisions.clear();
  for (const auto& ref : _model->_members) {
    DataModelMember* member = ref.Get();
    if (!member) continue;
    std::int32_t hash = member->GUIDHash();
    // The first member with a hash keeps the slot. If A and B both hash to 7, a lookup of 7 gives
    // A, and both are noted as colliding.
    auto [it, inserted] = _membersGUIDHashes.try_emplace(hash, engine::Ref<DataModelMember>(member));
    if (inserted) continue;
    _hashCollisions.insert(member);
    _hashCollisions.insert(it->second.Get());
    engine::Log::Error(
        fmt::format("Multiple members with HASH {0} (GUID: {1} )in model {2}", hash, member->GUID(), _model->Name()),
        _model);
  }
  _isDirty = false;
}

bool DataModel::MembersAccessCache::TryGetMember(std::int32_t guidHash, DataModelMember*& member) {
  if (_isDirty) Cache();
  auto it = _membersGUIDHashes.find(guidHash);
  member = it == _membersGUIDHashes.end() ? nullptr : it->second.Get();
  // A cached member that has since gone counts as not found; the output is then null.
  return member != nullptr;
}

DataModel::MembersAccessCache& DataModel::MembersCache() {
  if (!_membersCache || !_membersCache->IsValid()) _membersCache.emplace(this);
  return *_membersCache;
}

// ---- serialized data ----

void DataModel::SerializedData::Clear() {
  // The entries stay in the vector for reuse; from here on _count alone marks how many are valid.
  _count = 0;
  _index.clear();
}

bool DataModel::SerializedData::TryAdd(const std::string& guid, StateValue value) {
  // A repeated GUID changes nothing and the first value stays. After a Clear of five entries, the
  // next add gets index 0 and overwrites slot 0.
  if (!_index.try_emplace(guid, _count).second) return false;
  if (_count < _entries.size()) {
    _entries[_count].guid = guid;
    _entries[_count].data = std::move(value);
  } else {
    _entries.emplace_back(guid, std::move(value));
  }
  ++_count;
  return true;
}

void DataModel::SerializedData::FromSave(const std::vector<MemberSave>& entries) {
  Clear();
  for (const MemberSave& e : entries)
    if (!TryAdd(e.guid, e.data))
      throw engine::ArgumentException("An item with the same key has already been added. Key: " + e.guid);
}

std::vector<MemberSave> DataModel::SerializedData::ToSave() const {
  // Slots past _count may hold leftovers of an earlier, larger state, so they are cut off.
  return std::vector<MemberSave>(_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(_count));
}

// The pointer leads into the buffer, so it must not be kept across a later TryAdd or Clear.
const StateValue* DataModel::SerializedData::Find(const std::string& guid) const {
  auto it = _index.find(guid);
  return it == _index.end() ? nullptr : &_entries[it->second].data;
}

// ---- the model ----

DataModel::~DataModel() = default;

// The model takes ownership: _ownedMembers keeps the object alive, while _members holds the
// reference that lookups and loops use.
void DataModel::AdoptMember(std::unique_ptr<DataModelMember> member) {
  member->_model = engine::Ref<DataModel>(this);
  _members.emplace_back(member.get());
  _ownedMembers.push_back(std::move(member));
  if (_membersCache) _membersCache->SetDirty();
}

// Unlike AdoptMember, this leaves ownership elsewhere. The member must not be null.
void DataModel::AddMember(DataModelMember* member) {
  member->_model = engine::Ref<DataModel>(this);
  _members.emplace_back(member);
  if (_membersCache) _membersCache->SetDirty();
}

void DataModel::OnAssetLoaded() {
  for (std::size_t i = 0; i < _members.size(); ++i) {
    DataModelMember* member = _members[i].Get();
    if (!member) {
      engine::Log::Error(fmt::format("Member on index {0} is missing in model {1}", i, Name()), this);
      continue;
    }
    // Fills in an absent owner; a member that names another model is reported and keeps that
    // owner.
    if (!member->_model)
      member->_model = engine::Ref<DataModel>(this);
    else if (member->_model.Get() != this)
      engine::Log::Error(fmt::format("Member {0} of model {1} names model {2} as its owner", member->Name(), Name(),
                                     member->_model->Name()),
                         this);
  }
  if (_membersCache) _membersCache->SetDirty();
}

// Follows the chain of clones and counts the model itself: if C was cloned from B and B from A, C
// matches A, B and C.
bool DataModel::ClonedFrom(const DataModel* original) const {
  for (const DataModel* m = this; m; m = m->_clonedFrom.Get())
    if (m == original) return true;
  return false;
}

std::unique_ptr<DataModel> DataModel::Clone() const {
  // Finds the type information needed to create a copy of the same class, and throws if the type
  // cannot be created.
  auto copyOf = [](const engine::Object& source, const char* what) {
    const engine::TypeInfo* info = engine::TypeRegistry::Of(source);
    if (!info || !info->create)
      throw engine::InvalidOperationException(fmt::format("{0} {1} cannot be cloned: its type is not registered", what,
                                                          source.Name()));
    return info;
  };
  auto* self = const_cast<DataModel*>(this);
  engine::CopyContext ctx;

  const engine::TypeInfo* modelType = copyOf(*this, "Data model");
  std::unique_ptr<DataModel> clone(static_cast<DataModel*>(modelType->create().release()));
  engine::CopyFields(modelType->fields, modelType->self(clone.get()), modelType->self(self), ctx);
  clone->SetName(Name());
  clone->SetId(Id());
  // Member references brought over by the field copy would point at the original's members; the
  // clone is to list its own copies.
  clone->_members.clear();
  clone->_clonedFrom = engine::Ref<DataModel>(self);
  // Recorded before the members are copied, so that fields of theirs naming this model can be
  // mapped to the clone.
  ctx.remap[this] = clone.get();

  for (const auto& ref : _members) {
    DataModelMember* member = ref.Get();
    // Missing members are left out, so positions can shift: A, missing, C becomes A, C.
    if (!member) continue;
    const engine::TypeInfo* memberType = copyOf(*member, "Member");
    std::unique_ptr<DataModelMember> copy(static_cast<DataModelMember*>(memberType->create().release()));
    engine::CopyFields(memberType->fields, memberType->self(copy.get()), memberType->self(member), ctx);
    copy->SetName(member->Name());
    copy->SetId(member->Id());
    clone->AdoptMember(std::move(copy));
  }
  return clone;
}

// Works in order and throws at the first bad reference, leaving the earlier ones already moved to
// this model.
void DataModel::Bind(std::vector<MemberReference>& targetMembers) {
  for (MemberReference& reference : targetMembers) {
    IMemberReference* r = reference.Ptr();
    if (!r) throw engine::NullReferenceException("Member refernece can't be null");
    DataModelMember* member = r->Get();
    if (member) {
      // The reference still names the original's member; its GUID hash leads to the counterpart
      // here, so a clone's members must keep their GUIDs.
      DataModelMember* found = nullptr;
      if (!MembersCache().TryGetMember(member->GUIDHash(), found))
        throw engine::InvalidOperationException(
            fmt::format("Member with guid {0} not presented in {1}", member->GUID(), Name()));
      r->Set(found);
    } else if (!r->AllowNull()) {
      throw engine::NullReferenceException("Member reference can't be null");
    }
  }
}

// The references end up on members the returned clone owns, so the caller has to keep it alive
// while they are in use.
std::unique_ptr<DataModel> DataModel::CloneAndBind(std::vector<MemberReference>& targetMembers) const {
  std::unique_ptr<DataModel> clone = Clone();
  clone->Bind(targetMembers);
  return clone;
}

std::vector<MemberSave> DataModel::GetState() {
  _dataPackedForSerialization.Clear();
  for (const auto& ref : _members) {
    DataModelMember* member = ref.Get();
    if (!member || !member->SaveState()) continue;
    std::optional<StateValue> value = ToStateValue(member->State());
    // One member without a saveable value aborts the whole save, while a duplicate GUID below
    // costs just the later member its state.
    if (!value)
      throw engine::InvalidOperationException(
          fmt::format("Member {0} with guid {1} has no saveable state", member->Name(), member->GUID()));
    if (!_dataPackedForSerialization.TryAdd(member->GUID(), std::move(*value)))
      engine::Log::Error(fmt::format("Duplicate guid for member {0} with guid {1}. Its state won't be serialized",
                                     member->Name(), member->GUID()),
                         this);
  }
  return _dataPackedForSerialization.ToSave();
}

void DataModel::SetState(const std::vector<MemberSave>& state) {
  _dataPackedForSerialization.FromSave(state);
  // Checks the kinds of all saved values before the second loop writes any, so a mismatch throws
  // with the members still unchanged.
  for (const auto& ref : _members) {
    DataModelMember* member = ref.Get();
    if (!member || !member->SaveState()) continue;
    const StateValue* value = _dataPackedForSerialization.Find(member->GUID());
    if (value && static_cast<int>(value->index()) != member->StateKind())
      throw engine::InvalidCastException(
          fmt::format("State of member {0} with guid {1} in model {2} is not of the member's value type {3}",
                      member->Name(), member->GUID(), Name(), member->GetGenericType().Name()));
  }
  for (const auto& ref : _members) {
    DataModelMember* member = ref.Get();
    if (!member || !member->SaveState()) continue;
    const StateValue* value = _dataPackedForSerialization.Find(member->GUID());
    // A member absent from the save goes back to its default instead of keeping its current value.
    // Saved entries without a matching member are ignored.
    member->SetState(value ? ToBoxed(*value) : member->DefaultState());
  }
}

DataModelMember* DataModel::FindMemberByGUID(const std::string& guid) {
  DataModelMember* member = nullptr;
  // The GUID is compared as well because different GUIDs can share a hash. If A holds the slot B
  // also hashes to, the scan below still finds B.
  if (MembersCache().TryGetMember(Common::Runtime::GUIDField::StringToHash(guid), member) && member->GUID() == guid)
    return member;
  for (const auto& ref : _members)
    if (ref && ref->GUID() == guid) return ref.Get();
  return nullptr;
}

// ---- generation hash ----

namespace {
// Mixes each byte into two 64-bit halves, which differ in start value and in the added constant.
// The order of bytes matters.
struct Fnv128 {
  std::uint64_t a = 0xcbf29ce484222325ull, b = 0x84222325cbf29ce4ull;
  void Append(std::string_view s) {
    // Reading as unsigned keeps bytes above 127 from being sign-extended in the xor.
    for (unsigned char c : s) {
      a = (a ^ c) * 0x100000001b3ull;
      b = (b ^ c) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
    }
    // The end mark keeps "ab", "c" apart from "a", "bc"; the byte 0xFF does not occur in UTF-8
    // text.
    a = (a ^ 0xFFu) * 0x100000001b3ull;  // end of one text
    b = (b ^ 0xFFu) * 0x100000001b3ull;
  }
};
}  // namespace

// Depends on the GUIDs, names and order of the members, not on their values. Missing members are
// logged and leave the hash unaffected.
Hash128 MVVMHashUtility::ScriptGenerationSensitiveHash(const DataModel& model) {
  Fnv128 h;
  bool any = false;
  const auto& members = model.Members();
  for (std::size_t i = 0; i < members.size(); ++i) {
    const DataModelMember* member = members[i].Get();
    if (!member) {
      engine::Log::Error(fmt::format("Member on index {0} is missing in model {1}", i, model.Name()), &model);
      continue;
    }
    h.Append(member->GUID());
    h.Append(member->Name());
    any = true;
  }
  // A model without usable members gets the default hash, not the mixer's start values.
  return any ? Hash128{h.a, h.b} : Hash128{};
}

}  // namespace corvane::MVVM::Runtime
