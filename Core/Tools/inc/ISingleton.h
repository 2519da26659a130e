// ISingleton<T>: gives a class one process-wide instance, created on first use and destroyed at
// program exit (in reverse order of first use among all singletons); any use after that
// destruction throws instead of silently building a second instance.
// Usage: class Registry : public ISingleton<Registry> { friend class ISingleton<Registry>; ... };
#ifndef KORVANE_ISINGLETON_H
#define KORVANE_ISINGLETON_H

#include <stdexcept>

template <class T> class ISingleton {
public:
    typedef T* T_Pointer;

    //! The single instance, created by the first call. Throws std::runtime_error
    //! "ISingleton::onDeadReference()" once the instance has been destroyed at exit.
    static T& instance()
    {
        if (!m_instance) {
            if (m_destroyed)
                onDeadReference();
            else
                create_singleton();
        }
        return *m_instance;
    }

    virtual ~ISingleton()
    {
        m_instance = nullptr;
        m_destroyed = true;
    }

protected:
    ISingleton() = default;

    //! Constructs the instance as a function-local static: a guarded one-time construction,
    //! destroyed at exit in reverse order of construction among all static objects.
    static void create_singleton()
    {
        static T theInstance;
        m_instance = &theInstance;
    }

    //! Reports a use after destruction; never returns.
    [[noreturn]] static void onDeadReference()
    {
        throw std::runtime_error("ISingleton::onDeadReference()");
    }

private:
    ISingleton(const ISingleton&) = delete;
    ISingleton& operator=(const ISingleton&) = delete;

    inline static T_Pointer m_instance = nullptr; //!< the live instance, null before and after
    inline static bool m_destroyed = false;       //!< true for the rest of the process once gone
};

#endif // KORVANE_ISINGLETON_H
