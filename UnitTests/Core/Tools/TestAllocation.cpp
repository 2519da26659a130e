#include "TestAllocation.h"

#include <cstdlib>
#include <new>

namespace {
//! Allocations of this thread that still succeed; -1: no failure armed.
thread_local long t_successes_left = -1;

// The heap behind the replaced allocation functions, kept out of line so that the compiler pairs
// operator new with operator delete, not with malloc and free.
__attribute__((noinline)) void* heapAllocate(std::size_t size) { return std::malloc(size ? size : 1); }
__attribute__((noinline)) void heapFree(void* p) { std::free(p); }
} // namespace

namespace TestAllocation {
std::atomic<bool> counting(false);
std::atomic<long> allocations(0);
std::atomic<long> releases(0);

FailAfter::FailAfter(long successes) { t_successes_left = successes; }
FailAfter::~FailAfter() { t_successes_left = -1; }
} // namespace TestAllocation

void* operator new(std::size_t size)
{
    if (t_successes_left == 0)
        throw std::bad_alloc();
    if (t_successes_left > 0)
        --t_successes_left;
    if (void* p = heapAllocate(size)) {
        if (TestAllocation::counting)
            ++TestAllocation::allocations;
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    if (p && TestAllocation::counting)
        ++TestAllocation::releases;
    heapFree(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
