/*
 * Supplies the parts of dictionary saving that do not depend on the value type: the registered
 * comparer class, the member declarations and one comparer object for the writers to point at.
 */
#include "saving/binder/dictionary.h"

namespace corvane::Saving::Runtime {

SAVING_REGISTER_CLASS(StringEqualityComparer,
                      "System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib, Version=4.0.0.0, "
                      "Culture=neutral, PublicKeyToken=b77a5c561934e089]]",
                      "");

namespace {
// Dictionaries from strings to objects (the records of the game's level saves).
const bool g_objects = [] {
  // Asking for the class at start-up registers it, so that a stream can name it before other code
  // has used it.
  ClassOf<Dictionary<Value>>();
  return true;
}();
}  // namespace

std::string SystemQualifiedName(const char* name) { return std::string(name) + ", " + std::string(Nrbf::SYSTEM_LIBRARY); }

Nrbf::MemberType Int32Member() { return {Nrbf::BinaryType::Primitive, Nrbf::PrimitiveType::Int32, {}, 0}; }

const Nrbf::MemberType& ComparerMember() {
  static const std::string name = "System.Collections.Generic.IEqualityComparer`1[[" + SystemQualifiedName("System.String") + "]]";
  static const Nrbf::MemberType member{Nrbf::BinaryType::SystemClass, {}, name, 0};
  return member;
}

const StringEqualityComparer& SharedStringComparer() {
  // Static, so the pointer given to Schedule outlives the Write that passed it.
  static const StringEqualityComparer comparer;
  return comparer;
}

}  // namespace corvane::Saving::Runtime
