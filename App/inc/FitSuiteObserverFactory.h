// FitSuiteObserverFactory makes the fit observers as shared pointers, ready for
// FitSuite::addFitObserver.
#ifndef FITSUITEOBSERVERFACTORY_H
#define FITSUITEOBSERVERFACTORY_H

#include "FitSuiteObserverWriteTree.h"
#include "FitSuiteObservers.h"

#include <boost/shared_ptr.hpp>

//! Static functions only.
class FitSuiteObserverFactory {
public:
    typedef boost::shared_ptr<IObserver> observer_t;

    //! A report on every n-th call.
    static observer_t createPrintObserver(int run_every_nth = 20)
    {
        return observer_t(new FitSuiteObserverPrint(run_every_nth));
    }
    //! Drawings on every n-th call, canvases named from "FitSuiteObserverDraw".
    static observer_t createDrawObserver(int run_every_nth = 20)
    {
        return observer_t(new FitSuiteObserverDraw(run_every_nth, "FitSuiteObserverDraw"));
    }
    //! One record per call in the tree "FitSuiteTree" of "fitsuite.root" in the working directory.
    static observer_t createTreeObserver() { return observer_t(new FitSuiteObserverWriteTree("fitsuite.root")); }
};

#endif // FITSUITEOBSERVERFACTORY_H
