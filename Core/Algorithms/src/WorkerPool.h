// WorkerPool: the threads on which simulations compute their detector cells. The threads are
// started once, on first need, and then wait for work between runs: starting and ending threads
// for every run would cost more than a small map takes to compute (their stacks are given back to
// the operating system with TLB flushes on every core).
//
// A helper that has finished a job keeps looking for the next one for a short while (about
// spin_time, longer than a map's own serial steps) before it goes to sleep: the parallel steps
// of a map, and maps computed one after another (a fit, a scan), then find their helpers awake
// instead of paying for waking every one of them (tens of microseconds each on a loaded
// machine, as long as a small map takes to compute). A helper that sleeps is woken through a
// condition variable of its own. A helper that a job does not want (a job on fewer threads)
// does not count it as work: it goes to sleep spin_time after its own last job.
//
// One job runs at a time; a caller that finds the pool busy waits. The pool lives until the
// process ends (it is never destroyed, so no simulation run from a static destructor finds it
// gone).
#ifndef KORVANE_WORKERPOOL_H
#define KORVANE_WORKERPOOL_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    static WorkerPool& instance();

    //! How long an idle helper looks for the next job before it sleeps.
    static constexpr std::chrono::microseconds spin_time{100};

    //! Runs the job on up to n_threads threads at once, the caller's included. The job is a share
    //! of work that each thread takes pieces of until none is left, so it is complete when the
    //! caller's own run returns and every helper that had started has finished: run returns
    //! then. A helper that comes only after the caller's run has returned skips the job, so a
    //! thread that the system wakes late (on a loaded machine) does not hold up the result. The
    //! job must not throw. If threads cannot be started, the job runs on fewer threads. Called
    //! from inside a job, the job runs on the calling thread alone.
    void run(size_t n_threads, const std::function<void()>& job);

private:
    //! What the caller needs to know of a helper to wake it.
    struct Helper {
        std::thread thread;
        std::condition_variable wake; //!< notified under m_mutex
        std::atomic<bool> sleeping{false};
    };

    WorkerPool() {}
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    //! The loop of helper id, started when m_generation was seen.
    void workerLoop(size_t id, Helper& helper, size_t seen);
    //! Takes part in the job that is open, if this helper is wanted in it; true if the job
    //! wanted it (even if it came too late to take part).
    bool join(size_t id);

    std::mutex m_run_mutex;                          //!< one job at a time
    std::vector<std::unique_ptr<Helper>> m_helpers;  //!< guarded by m_run_mutex

    // The job on offer. The caller writes mp_job and m_wanted, then opens the job (m_open) and
    // counts it (m_generation); a helper counts itself in (m_running) before it looks whether
    // the job is open, and the caller closes the job before it waits for m_running to fall to 0,
    // so that no helper enters a job whose caller has returned.
    std::atomic<const std::function<void()>*> mp_job{nullptr};
    std::atomic<size_t> m_wanted{0};       //!< helpers 0 .. m_wanted - 1 take part in the job
    std::atomic<bool> m_open{false};       //!< helpers may still join the current job
    std::atomic<size_t> m_running{0};      //!< helpers inside the current job
    std::atomic<size_t> m_generation{0};   //!< counts the jobs handed out

    // Sleeping helpers: a helper marks itself sleeping and waits on its own condition variable
    // under m_mutex; the caller wakes the sleepers it wants (only those: a job on 2 threads
    // leaves the others asleep) under the same mutex. A caller that waits long for the helpers
    // still inside its job sleeps on m_done, notified by the last one out.
    std::mutex m_mutex;
    std::condition_variable m_done;
};

#endif // KORVANE_WORKERPOOL_H
