// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Replaces the global operator new and delete with versions over malloc and free that count
// requests, atomically because threads may allocate at once.
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would throw here as if memory had run out.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// Memory from allocate comes from malloc, so each delete must use free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace quorvane::testing {

long allocationCount() { return allocations.load(); }

}  // namespace quorvane::testing
