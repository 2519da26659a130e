#include "WorkerPool.h"

namespace {
//! True on a thread that is running a job of the pool: a job that runs a simulation itself does
//! that on its own thread instead of waiting for the busy pool.
thread_local bool tl_in_job = false;
} // namespace

WorkerPool& WorkerPool::instance()
{
    static WorkerPool* p_pool = new WorkerPool(); // never deleted, see the header
    return *p_pool;
}

void WorkerPool::workerLoop(size_t id)
{
    size_t seen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_start.wait(lock, [&] { return m_generation != seen; });
        seen = m_generation;
        if (id >= m_wanted || !m_open)
            continue;
        const std::function<void()>* p_job = mp_job;
        ++m_running;
        lock.unlock();
        tl_in_job = true;
        (*p_job)();
        tl_in_job = false;
        lock.lock();
        if (--m_running == 0 && !m_open)
            m_done.notify_one();
    }
}

void WorkerPool::run(size_t n_threads, const std::function<void()>& job)
{
    if (tl_in_job || n_threads <= 1) {
        job();
        return;
    }
    std::lock_guard<std::mutex> run_lock(m_run_mutex);
    size_t helpers = n_threads > 0 ? n_threads - 1 : 0;
    while (m_workers.size() < helpers) {
        try {
            const size_t id = m_workers.size();
            m_workers.emplace_back([this, id] { workerLoop(id); });
        } catch (...) {
            helpers = m_workers.size(); // go on with the threads there are
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        mp_job = &job;
        m_wanted = helpers;
        m_open = true;
        m_running = 0;
        ++m_generation;
    }
    m_start.notify_all();
    tl_in_job = true;
    job();
    tl_in_job = false;
    // the work is shared out: the helpers still inside finish their pieces, the others stay out
    std::unique_lock<std::mutex> lock(m_mutex);
    m_open = false;
    m_done.wait(lock, [&] { return m_running == 0; });
    mp_job = nullptr;
}
