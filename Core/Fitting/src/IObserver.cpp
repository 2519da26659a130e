// The subject side of the fit observers.
#include "IObserver.h"

#include "Exceptions.h"

// Keeps the attached observers, refusing null ones, and on notification calls update() on each in
// the order of attachment.
void IObservable::attachObserver(observer_t obj)
{
    if (!obj)
        throw Exceptions::NullPointerException(
            "IObservable::attachObserver() -> Error! Attempt to attach a null observer.");
    m_observers.push_back(obj);
}

void IObservable::notifyObservers()
{
    for (observer_t& observer : m_observers)
        observer->update(this);
}
