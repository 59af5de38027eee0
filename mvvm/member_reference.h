// Binding references: one place in a component that must point at a member of the bound
// model. DefualtReference wraps a member handle, ValueProviderReference a value provider (its
// handle in property mode, nothing in value mode), InvalidReference anything else (every use
// throws). MemberReference holds one of them, or none (an absent reference).
#pragma once

#include <variant>

#include "engine/exceptions.h"
#include "mvvm/data_model_member.h"

namespace corvane::MVVM::Runtime {

class DataModelMemberReference;
class IValueProvider;
template <class T>
class Property;

class IMemberReference {
 public:
  virtual ~IMemberReference() = default;
  virtual bool AllowNull() const = 0;
  virtual void Set(DataModelMember* member) = 0;
  virtual DataModelMember* Get() const = 0;
};

class InvalidReference final : public IMemberReference {
 public:
  static constexpr const char* MESSAGE = "Invalid data model member reference exception";
  bool AllowNull() const override { throw engine::InvalidOperationException(MESSAGE); }
  void Set(DataModelMember*) override { throw engine::InvalidOperationException(MESSAGE); }
  DataModelMember* Get() const override { throw engine::InvalidOperationException(MESSAGE); }
};

class DefualtReference final : public IMemberReference {
 public:
  explicit DefualtReference(DataModelMemberReference& handle) : _handle(&handle) {}
  bool AllowNull() const override { return false; }
  void Set(DataModelMember* member) override;
  DataModelMember* Get() const override;

 private:
  DataModelMemberReference* _handle;
};

class ValueProviderReference final : public IMemberReference {
 public:
  explicit ValueProviderReference(IValueProvider& provider);
  bool AllowNull() const override { return !_inPropertyMode; }
  void Set(DataModelMember* member) override;
  DataModelMember* Get() const override;

 private:
  Property<void>* _property = nullptr;
  bool _inPropertyMode = false;
};

class MemberReference {
 public:
  MemberReference() = default;
  MemberReference(InvalidReference r) : _ref(r) {}
  MemberReference(DefualtReference r) : _ref(r) {}
  MemberReference(ValueProviderReference r) : _ref(r) {}

  // Null for an absent reference.
  IMemberReference* operator->() { return Ptr(); }
  IMemberReference* Ptr() {
    return std::visit([](auto& r) -> IMemberReference* {
      if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::monostate>)
        return nullptr;
      else
        return &r;
    }, _ref);
  }
  bool IsAbsent() const { return std::holds_alternative<std::monostate>(_ref); }

 private:
  std::variant<std::monostate, InvalidReference, DefualtReference, ValueProviderReference> _ref;
};

}  // namespace corvane::MVVM::Runtime
