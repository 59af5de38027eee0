// Shader property identifiers: a property name ("_Color") maps to a stable integer for the
// run, so materials and property blocks are looked up without comparing texts.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Shader {
 public:
  // The same name always gives the same identifier; new names get the next one.
  static int PropertyToID(std::string_view name);
  // The name of an identifier ("" for an unknown one).
  static const std::string& PropertyName(int id);
  // Identifier of "_Color", the main colour.
  static int MainColorId();
};

}  // namespace engine
