#include "WorkerPool.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {
//! True on a thread that is running a job of the pool: a job that runs a simulation itself does
//! that on its own thread instead of waiting for the busy pool.
thread_local bool tl_in_job = false;

//! A short pause in a loop that waits for another core.
inline void cpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}
} // namespace

constexpr std::chrono::microseconds WorkerPool::spin_time;

WorkerPool& WorkerPool::instance()
{
    static WorkerPool* p_pool = new WorkerPool(); // never deleted, see the header
    return *p_pool;
}

bool WorkerPool::join(size_t id)
{
    m_running.fetch_add(1);
    // asked for, even if too late to take part: the jobs come for this helper
    const bool wanted = id < m_wanted.load();
    if (wanted && m_open.load()) {
        const std::function<void()>* p_job = mp_job.load();
        tl_in_job = true;
        (*p_job)();
        tl_in_job = false;
    }
    // the last helper out of a closed job wakes the caller, should it have gone to sleep
    if (m_running.fetch_sub(1) == 1 && !m_open.load()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done.notify_all();
    }
    return wanted;
}

void WorkerPool::workerLoop(size_t id, Helper& helper, size_t seen)
{
    auto last_work = std::chrono::steady_clock::now();
    for (;;) {
        size_t generation = m_generation.load(std::memory_order_acquire);
        if (generation == seen) {
            // look for the next job for a while after the last one worked on, then sleep
            const auto deadline = last_work + spin_time;
            for (unsigned i = 1; generation == seen; ++i) {
                cpuRelax();
                generation = m_generation.load(std::memory_order_acquire);
                if (generation == seen && i % 64 == 0 && std::chrono::steady_clock::now() > deadline)
                    break;
            }
        }
        if (generation == seen) {
            std::unique_lock<std::mutex> lock(m_mutex);
            helper.sleeping.store(true);
            while ((generation = m_generation.load()) == seen)
                helper.wake.wait(lock);
            helper.sleeping.store(false);
        }
        seen = generation;
        if (join(id))
            last_work = std::chrono::steady_clock::now();
    }
}

void WorkerPool::run(size_t n_threads, const std::function<void()>& job)
{
    if (tl_in_job || n_threads <= 1) {
        job();
        return;
    }
    std::lock_guard<std::mutex> run_lock(m_run_mutex);
    size_t helpers = n_threads - 1;
    while (m_helpers.size() < helpers) {
        try {
            const size_t id = m_helpers.size();
            std::unique_ptr<Helper> p_helper(new Helper());
            Helper& helper = *p_helper;
            m_helpers.push_back(std::move(p_helper));
            const size_t seen = m_generation.load();
            try {
                helper.thread = std::thread([this, id, &helper, seen] { workerLoop(id, helper, seen); });
            } catch (...) {
                m_helpers.pop_back();
                throw;
            }
        } catch (...) {
            helpers = m_helpers.size(); // go on with the threads there are
        }
    }
    mp_job.store(&job);
    m_wanted.store(helpers);
    m_open.store(true);
    m_generation.fetch_add(1);
    bool locked = false;
    std::unique_lock<std::mutex> lock(m_mutex, std::defer_lock);
    for (size_t id = 0; id < helpers; ++id)
        if (m_helpers[id]->sleeping.load()) {
            if (!locked) {
                lock.lock();
                locked = true;
            }
            m_helpers[id]->wake.notify_one();
        }
    if (locked)
        lock.unlock();
    tl_in_job = true;
    job();
    tl_in_job = false;
    // The work is shared out: the helpers still inside finish their pieces (a few microseconds),
    // the others stay out.
    m_open.store(false);
    for (unsigned i = 0; i < 4096 && m_running.load() != 0; ++i)
        cpuRelax();
    if (m_running.load() != 0) {
        // a helper the system has put aside: sleep until it is out, leaving the core to others
        std::unique_lock<std::mutex> done_lock(m_mutex);
        m_done.wait(done_lock, [this] { return m_running.load() == 0; });
    }
    mp_job.store(nullptr);
}
