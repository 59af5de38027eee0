// DataModel: the authored asset that groups members. It finds members by GUID hash through a
// cache built once (collisions are logged; the first member in list order keeps the hash),
// makes run-time clones whose members point to the clone, binds member references of
// components to its own members, and packs the state of its saveable members into MemberSave
// records (GetState/SetState, and a JSON form of the same records).
//
// Authored form: {"id": "Wallet", "type": "DataModel", "fields": {"guid": ...,
// "members": [{"asset": "Wallet.Coins"}, ...]}} with each member an asset of its own in the
// same content (its "model" may be left out: the model claims its members when loaded).
//
// Decisions: a clone is owned by whoever asked for it (Clone() returns it) and owns its
// members. SetState checks every entry against its member's value type before changing
// anything, so a wrong-typed record leaves the whole model as it was; saved records copy the
// member's list instead of sharing it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/common/guid_field.h"
#include "engine/asset.h"
#include "engine/fields.h"
#include "mvvm/data_model_member.h"
#include "mvvm/member_reference.h"
#include "mvvm/member_save.h"

namespace corvane::MVVM::Runtime {

class DataModel : public engine::Asset {
 public:
  using GUIDField = Common::Runtime::GUIDField;
  using MemberSave = Runtime::MemberSave;
  using IMemberReference = Runtime::IMemberReference;
  using InvalidReference = Runtime::InvalidReference;
  using DefualtReference = Runtime::DefualtReference;
  using ValueProviderReference = Runtime::ValueProviderReference;

  class MembersAccessCache {
   public:
    MembersAccessCache() = default;
    explicit MembersAccessCache(DataModel* model) : _model(model), _isValid(true), _isDirty(true) {}

    bool IsValid() const { return _isValid; }
    bool IsDirty() const { return _isDirty; }
    void SetDirty() { _isDirty = true; }
    void Cache();
    bool TryGetMember(std::int32_t guidHash, DataModelMember*& member);
    bool HasHashCollision(const DataModelMember* member) const { return _hashCollisions.count(member) > 0; }
    int HashCollisionsCount() const { return static_cast<int>(_hashCollisions.size()); }

   private:
    std::unordered_map<std::int32_t, engine::Ref<DataModelMember>> _membersGUIDHashes;
    DataModel* _model = nullptr;
    std::unordered_set<const DataModelMember*> _hashCollisions;
    bool _isValid = false;
    bool _isDirty = false;
  };

  // GUID text → state, in insertion order; reused between calls.
  class SerializedData {
   public:
    // Fails with the duplicate-key error when a GUID occurs twice.
    void FromSave(const std::vector<MemberSave>& entries);
    std::vector<MemberSave> ToSave() const;
    void Clear();
    // False (nothing added) when the GUID is present.
    bool TryAdd(const std::string& guid, StateValue value);
    const StateValue* Find(const std::string& guid) const;
    std::size_t Count() const { return _count; }

   private:
    std::vector<MemberSave> _entries;  // the first _count are live; the rest keep capacity
    std::size_t _count = 0;
    std::unordered_map<std::string, std::size_t> _index;
  };

  DataModel() = default;
  ~DataModel() override;

  const std::string& GUID() const { return _guid.Value(); }
  // Stores the text as the user-defined id and switches to it.
  void SetGUID(std::string guid) { _guid.SetUserDefinedID(std::move(guid)); }
  const GUIDField& GetGUIDField() const { return _guid; }

  bool Cloned() const { return static_cast<bool>(_clonedFrom); }
  DataModel* ClonedFromModel() const { return _clonedFrom.Get(); }
  bool ClonedFrom(const DataModel* original) const;

  std::unique_ptr<DataModel> Clone() const;
  void Bind(std::vector<MemberReference>& targetMembers);
  std::unique_ptr<DataModel> CloneAndBind(std::vector<MemberReference>& targetMembers) const;

  // True when every member of the sequence (pointers or references to members) has a member
  // with the same GUID hash here; an absent entry has none.
  template <class Members>
  bool ContainsMembersWithGUIDs(const Members& members) {
    for (const auto& m : members) {
      if (!m) return false;
      DataModelMember* found = nullptr;
      if (!MembersCache().TryGetMember(m->GUIDHash(), found)) return false;
    }
    return true;
  }

  MembersAccessCache& MembersCache();
  void SetMembersCache(MembersAccessCache cache) { _membersCache = std::move(cache); }

  // Members in list order (absent entries included, as authored).
  const std::vector<engine::Ref<DataModelMember>>& Members() const { return _members; }
  auto begin() const { return _members.begin(); }
  auto end() const { return _members.end(); }
  // Appends a member made by code; the model owns it.
  template <class M>
  M* AddMember(std::unique_ptr<M> member) {
    M* raw = member.get();
    AdoptMember(std::unique_ptr<DataModelMember>(member.release()));
    return raw;
  }
  // Appends a member owned elsewhere (an asset of the store).
  void AddMember(DataModelMember* member);

  std::vector<MemberSave> GetState();
  void SetState(const std::vector<MemberSave>& state);
  void SetDefaultState() { SetState({}); }
  std::string SerializeAsJSON(bool prettyPrint);
  void DeserializedAsJSON(std::string_view json);

  void OnAssetLoaded() override;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("guid", &DataModel::_guid).Add("members", &DataModel::_members);
  }

 private:
  void AdoptMember(std::unique_ptr<DataModelMember> member);
  // The member with this GUID text, else null.
  DataModelMember* FindMemberByGUID(const std::string& guid);

  GUIDField _guid = GUIDField::Default();
  std::vector<engine::Ref<DataModelMember>> _members;
  engine::Ref<DataModel> _clonedFrom;
  std::optional<MembersAccessCache> _membersCache;
  SerializedData _dataPackedForSerialization;
  std::vector<std::unique_ptr<DataModelMember>> _ownedMembers;
};

// 128-bit hash of a model's member GUIDs and names, for tools that generate code from models.
struct Hash128 {
  std::uint64_t low = 0, high = 0;
  bool operator==(const Hash128&) const = default;
};
class MVVMHashUtility {
 public:
  static Hash128 ScriptGenerationSensitiveHash(const DataModel& model);
};

}  // namespace corvane::MVVM::Runtime
