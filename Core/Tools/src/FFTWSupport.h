// Small owners of FFTW resources for the core library's transforms: aligned arrays and plans.
// FFTW's planner is not thread-safe, so every plan is made and destroyed under one process-wide
// lock; executing a plan needs none. Neither owner is copyable; both move.
#ifndef KORVANE_FFTWSUPPORT_H
#define KORVANE_FFTWSUPPORT_H

#include <fftw3.h>

#include <cstddef>
#include <functional>

namespace FFTWSupport
{

//! An FFTW-aligned array of n values of T (double or fftw_complex), zero-filled on allocation.
template <class T> class Array
{
public:
    Array() = default;
    explicit Array(size_t n);
    Array(Array&& other) noexcept
        : m_data(other.m_data)
        , m_size(other.m_size)
    {
        other.m_data = nullptr;
        other.m_size = 0;
    }
    Array& operator=(Array&& other) noexcept;
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    ~Array();

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    T* m_data = nullptr;
    size_t m_size = 0;
};

//! A plan, made by the given planner call under the planner lock. A planner that returns null
//! (FFTW could not plan) throws Exceptions::RuntimeErrorException naming what.
class Plan
{
public:
    Plan() = default;
    Plan(const std::function<fftw_plan()>& planner, const char* what);
    Plan(Plan&& other) noexcept
        : m_plan(other.m_plan)
    {
        other.m_plan = nullptr;
    }
    Plan& operator=(Plan&& other) noexcept;
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;
    ~Plan();

    //! Runs the plan on the arrays it was made for.
    void execute() const { fftw_execute(m_plan); }
    bool valid() const { return m_plan != nullptr; }

private:
    void release();
    fftw_plan m_plan = nullptr;
};

} // namespace FFTWSupport

#endif // KORVANE_FFTWSUPPORT_H
