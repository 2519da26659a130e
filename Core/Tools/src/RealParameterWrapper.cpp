// Handles on parameter doubles.
#include "RealParameterWrapper.h"

#include "Exceptions.h"

// Reads and writes a double through a pointer, throwing if it is null; a validator can veto a
// write, which then restores the old value.
double RealParameterWrapper::getValue() const
{
    if (!m_data)
        throw Exceptions::NullPointerException(
            "RealParameterWrapper::getValue() -> Attempt to access uninitialised pointer.");
    return *m_data;
}

void RealParameterWrapper::setValue(double value)
{
    if (!m_data)
        throw Exceptions::NullPointerException(
            "RealParameterWrapper::setValue() -> Attempt to access uninitialised pointer.");
    const double old = *m_data;
    *m_data = value;
    if (!m_validate)
        return;
    try {
        // The validator takes no argument, so the new value must already be in place.
        m_validate();
    } catch (...) {
        *m_data = old;
        throw;
    }
}
