// FitSuiteObserverWriteTree records a running fit in a ROOT file: at every call of the fit
// engine, the final one included, one TreeEventFitData entry (real and simulated map of fit
// object 0, chi-squared, parameter values, names and fixed flags, call and strategy number) is
// appended to the tree "FitSuiteTree". The file is created anew at call 0 and opened, extended
// and closed at every call, so that it is complete on disk after each one.
#ifndef FITSUITEOBSERVERWRITETREE_H
#define FITSUITEOBSERVERWRITETREE_H

#include "IObserver.h"
#include "OutputData.h"

#include <memory>
#include <string>

class FitSuiteObserverWriteTree : public IObserver {
public:
    //! The ROOT file to write.
    explicit FitSuiteObserverWriteTree(const std::string& file_name = "fitsuite.root");
    virtual ~FitSuiteObserverWriteTree();

    //! The subject must be a FitSuite (else Exceptions::NullPointerException). A file that
    //! cannot be opened for writing throws Exceptions::RuntimeErrorException naming it; a suite
    //! without fit objects throws the kit's Exceptions::OutOfBoundsException.
    virtual void update(IObservable* subject);

    const std::string& getFileName() const { return m_file_name; }

private:
    std::string m_file_name;
    //! The simulated map of fit object 0 at the last change of its shape: an entry carries the
    //! axis tables only when the shape differs from this one.
    OutputData<double>* m_shape_copy;
};

#endif // FITSUITEOBSERVERWRITETREE_H
