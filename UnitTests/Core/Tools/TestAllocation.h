// The global allocation functions of the Core test program, replaced so that tests can count the
// allocations of a piece of code or make one of them fail.
#ifndef KORVANE_UNITTESTS_TESTALLOCATION_H
#define KORVANE_UNITTESTS_TESTALLOCATION_H

#include <atomic>

namespace TestAllocation {

//! While true, every allocation of the program (any thread) that succeeds adds one to
//! allocations, and every release of a block one to releases.
extern std::atomic<bool> counting;
extern std::atomic<long> allocations;
extern std::atomic<long> releases;

//! While alive, the allocations of this thread succeed `successes` times, then throw
//! std::bad_alloc until the guard goes.
class FailAfter {
public:
    explicit FailAfter(long successes);
    ~FailAfter();
    FailAfter(const FailAfter&) = delete;
    FailAfter& operator=(const FailAfter&) = delete;
};

} // namespace TestAllocation

#endif // KORVANE_UNITTESTS_TESTALLOCATION_H
