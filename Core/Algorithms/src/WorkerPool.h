// WorkerPool: the threads on which simulations compute their detector cells. The threads are
// started once, on first need, and then wait for work between runs: starting and ending threads
// for every run would cost more than a small map takes to compute (their stacks are given back to
// the operating system with TLB flushes on every core).
//
// One job runs at a time; a caller that finds the pool busy waits. The pool lives until the
// process ends (it is never destroyed, so no simulation run from a static destructor finds it
// gone).
#ifndef KORVANE_WORKERPOOL_H
#define KORVANE_WORKERPOOL_H

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    static WorkerPool& instance();

    //! Runs the job on up to n_threads threads at once, the caller's included. The job is a share
    //! of work that each thread takes pieces of until none is left, so it is complete when the
    //! caller's own run returns and every helper that had started has finished: run returns
    //! then. A helper that wakes up only after the caller's run has returned skips the job, so a
    //! thread that the system wakes late (on a loaded machine) does not hold up the result. The
    //! job must not throw. If threads cannot be started, the job runs on fewer threads. Called
    //! from inside a job, the job runs on the calling thread alone.
    void run(size_t n_threads, const std::function<void()>& job);

private:
    WorkerPool() {}
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    void workerLoop(size_t id);

    std::mutex m_run_mutex;                //!< one job at a time
    std::mutex m_mutex;                    //!< guards the fields below
    std::condition_variable m_start;
    std::condition_variable m_done;
    std::vector<std::thread> m_workers;
    const std::function<void()>* mp_job = nullptr;
    size_t m_generation = 0;               //!< counts the jobs handed out
    size_t m_wanted = 0;                   //!< workers that may take part in the current job
    bool m_open = false;                   //!< helpers may still join the current job
    size_t m_running = 0;                  //!< helpers inside the current job
};

#endif // KORVANE_WORKERPOOL_H
