/*
 * Replaces the global allocation operators with malloc and free, and adds to a shared tally while
 * at least one counter is alive. A counter remembers the tally at its construction and reports the
 * difference, so nested counters each see their own span. The tally is never reset.
 */
#include "tests/testing/alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t g_allocations = 0;
int g_active = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (g_active) ++g_allocations;
  // malloc(0) may return null, which would be thrown as bad_alloc.
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_active) ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace testing_support {

AllocationCounter::AllocationCounter() : _start(g_allocations), _outer(g_active > 0) { ++g_active; }
AllocationCounter::~AllocationCounter() { --g_active; }
std::size_t AllocationCounter::Count() const { return g_allocations - _start; }

}  // namespace testing_support
