// A value shown by a dynamic text as a string of its own choosing instead of its text form.
#pragma once

#include <string>

namespace corvane::MVVM::Runtime::Applicators {

class IDynamicTextStringSelector {
 public:
  virtual ~IDynamicTextStringSelector() = default;
  virtual std::string GetTextApplicatorString() const = 0;
};

}  // namespace corvane::MVVM::Runtime::Applicators
