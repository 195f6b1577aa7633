// The allocation counter of the allocation checks: the global operator new replaced by one that
// counts every call. The replacements live in CountingNew.cc, a translation unit of their own, so
// that the compiler never inlines their malloc/free pairs into a caller's new/delete and takes
// them for mismatched (g++ 12 at -O3).
#pragma once

namespace alloc_check {

/// Calls of the global operator new (any form but the aligned ones) since start or the last reset.
long Allocations();
void ResetAllocations();

}  // namespace alloc_check
