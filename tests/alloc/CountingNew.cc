/*
 * Counts in the replaced operator new, over malloc; the deletes only free, so the count never
 * falls.
 */
#include "alloc/CountingNew.h"

#include <cstdlib>
#include <new>

namespace {
long gAllocations = 0;
}  // namespace

namespace alloc_check {
long Allocations() { return gAllocations; }
void ResetAllocations() { gAllocations = 0; }
}  // namespace alloc_check

void* operator new(std::size_t size) {
  ++gAllocations;
  // Zero bytes become one, because a null from malloc is taken here as failure.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
