// Member sets: value types that group member handles for authoring; no run-time code reads
// them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/fields.h"
#include "mvvm/handles/property.h"

namespace corvane::MVVM::Runtime {

// An empty base that adds no data. It has no virtual destructor, so a set must not be deleted
// through a pointer to it.
struct IMembersSet {};

struct CurrencyMemberSet : IMembersSet {
  Property<std::int32_t> LevelCurrency;
  Property<std::string> CurrencyName;
  Property<std::int32_t> AllCurrency;

  // Lists each handle with its name through a member pointer, so no instance is needed. A member
  // added to the struct stays out of the list until it is added here.
  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("LevelCurrency", &CurrencyMemberSet::LevelCurrency)
        .Add("CurrencyName", &CurrencyMemberSet::CurrencyName)
        .Add("AllCurrency", &CurrencyMemberSet::AllCurrency);
  }
};

// Nests three CurrencyMemberSet values, so one set carries nine handles; the inner names are
// declared by CurrencyMemberSet itself.
struct CurrenciesMembersSet : IMembersSet {
  CurrencyMemberSet Coins;
  CurrencyMemberSet Crystals;
  CurrencyMemberSet AdditionalCurrency;

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("Coins", &CurrenciesMembersSet::Coins)
        .Add("Crystals", &CurrenciesMembersSet::Crystals)
        .Add("AdditionalCurrency", &CurrenciesMembersSet::AdditionalCurrency);
  }
};

struct ProgressBarMembersSet : IMembersSet {
  Property<float> Value;
  Property<float> MinValue;
  Property<float> MaxValue;

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("Value", &ProgressBarMembersSet::Value)
        .Add("MinValue", &ProgressBarMembersSet::MinValue)
        .Add("MaxValue", &ProgressBarMembersSet::MaxValue);
  }
};

}  // namespace corvane::MVVM::Runtime
