// The library names stored with the framework's record classes.
#pragma once

namespace corvane::Saving::Runtime {

inline constexpr const char* SAVING_LIBRARY = "corvane.Saving.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* MVVM_LIBRARY = "corvane.MVVM.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace corvane::Saving::Runtime
