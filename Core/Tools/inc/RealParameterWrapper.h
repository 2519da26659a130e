// RealParameterWrapper: a handle on one double that belongs to a parameterized object (a sample,
// a builder, a beam...). Parameter pools and linked fit parameters hold these handles; reading or
// writing through a handle reads or writes the object's own member.
#ifndef KORVANE_REALPARAMETERWRAPPER_H
#define KORVANE_REALPARAMETERWRAPPER_H

#include <functional>
#include <utility>

class RealParameterWrapper {
public:
    //! A handle on the double at 'par'; a null pointer gives a null handle. 'validate', when
    //! given, checks the owner after every write through the handle and throws for a value the
    //! owner cannot take; the old value is then put back.
    explicit RealParameterWrapper(double* par = nullptr, std::function<void()> validate = {})
        : m_data(par), m_validate(std::move(validate))
    {
    }

    //! The current value. A null handle throws Exceptions::NullPointerException
    //! "RealParameterWrapper::getValue() -> Attempt to access uninitialised pointer."
    double getValue() const;

    //! Writes the value into the object's member and validates the owner (see the
    //! constructor). A null handle throws Exceptions::NullPointerException (the message names
    //! setValue()).
    void setValue(double value);

    bool isNull() const { return m_data == nullptr; }
    double* getPointer() const { return m_data; }

    bool operator==(const RealParameterWrapper& other) const { return m_data == other.m_data; }
    bool operator!=(const RealParameterWrapper& other) const { return m_data != other.m_data; }

private:
    double* m_data; //!< not owned: the member of the parameterized object
    std::function<void()> m_validate; //!< empty: any value is taken
};

#endif // KORVANE_REALPARAMETERWRAPPER_H
