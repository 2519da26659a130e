// Owners of FFTW arrays and plans, with the planner lock.
#include "FFTWSupport.h"
#include "Exceptions.h"

#include <cstring>
#include <mutex>
#include <new>
#include <string>

namespace
{

// Releases FFTW memory and plans through their owners, and makes planning and plan destruction
// take turns on one mutex. Being a local static, the mutex is built on first use, even when that
// happens during static initialisation.
std::mutex& plannerLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

namespace FFTWSupport
{

template <class T> Array<T>::Array(size_t n)
    : m_size(n)
{
    if (n == 0)
        return;
    m_data = static_cast<T*>(fftw_malloc(n * sizeof(T)));
    if (!m_data)
        throw std::bad_alloc();
    std::memset(static_cast<void*>(m_data), 0, n * sizeof(T));
}

template <class T> Array<T>& Array<T>::operator=(Array&& other) noexcept
{
    if (this != &other) {
        fftw_free(m_data);
        m_data = other.m_data;
        m_size = other.m_size;
        // An emptied source cannot free the array a second time.
        other.m_data = nullptr;
        other.m_size = 0;
    }
    return *this;
}

template <class T> Array<T>::~Array()
{
    fftw_free(m_data);
}

// The template bodies are in this source file, so an element type not instantiated here would fail
// to link.
template class Array<double>;
template class Array<fftw_complex>;

Plan::Plan(const std::function<fftw_plan()>& planner, const char* what)
{
    // The mutex is not recursive: the planner call must not create or destroy another Plan.
    std::lock_guard<std::mutex> guard(plannerLock());
    m_plan = planner();
    if (!m_plan)
        throw Exceptions::RuntimeErrorException(
            std::string("FFTWSupport::Plan() -> Error! FFTW could not plan ") + what);
}

Plan& Plan::operator=(Plan&& other) noexcept
{
    if (this != &other) {
        release();
        m_plan = other.m_plan;
        other.m_plan = nullptr;
    }
    return *this;
}

Plan::~Plan()
{
    release();
}

void Plan::release()
{
    if (!m_plan)
        return;
    std::lock_guard<std::mutex> guard(plannerLock());
    fftw_destroy_plan(m_plan);
    m_plan = nullptr;
}

} // namespace FFTWSupport
