// Counts heap allocations made while a counter is alive (the test binaries replace the global
// operator new). Used to prove that hot paths allocate nothing.
#pragma once

#include <cstddef>

namespace testing_support {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t Count() const;

 private:
  std::size_t _start;
  bool _outer;
};

}  // namespace testing_support
