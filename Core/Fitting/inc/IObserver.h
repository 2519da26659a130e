// Observers of a running fit. The fit suite is an IObservable: during a fit it calls update() of
// every attached observer, with itself as the subject, at every evaluation of the objective and
// once more at the final call after the minimization. An observer casts the subject back to
// FitSuite to read the fit's state. Observers are shared: the subject holds
// boost::shared_ptr<IObserver>.
#ifndef KORVANE_IOBSERVER_H
#define KORVANE_IOBSERVER_H

#include <boost/shared_ptr.hpp>

#include <list>

class IObservable;

class IObserver {
public:
    virtual ~IObserver() {}
    //! Called by the subject; the subject stays the caller's.
    virtual void update(IObservable* subject) = 0;
};

class IObservable {
public:
    typedef boost::shared_ptr<IObserver> observer_t;
    typedef std::list<observer_t> observers_t;

    IObservable() {}
    virtual ~IObservable() {}

    //! Keeps the observer (shared); a null pointer throws Exceptions::NullPointerException.
    virtual void attachObserver(observer_t obj);
    //! Calls update(this) of every attached observer, in the order they were attached.
    virtual void notifyObservers();

    const observers_t& getObservers() const { return m_observers; }

private:
    observers_t m_observers;
};

#endif // KORVANE_IOBSERVER_H
