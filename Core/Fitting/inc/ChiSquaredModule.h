// ChiSquaredModule: the chi-squared module of the fits (see IChiSquaredModule): the sum over the
// valid cells of the squared function's terms.
#ifndef KORVANE_CHISQUAREDMODULE_H
#define KORVANE_CHISQUAREDMODULE_H

#include "IChiSquaredModule.h"

class ChiSquaredModule : public IChiSquaredModule {
public:
    ChiSquaredModule() {}
    ChiSquaredModule(const ChiSquaredModule& other) : IChiSquaredModule(other) {}
    virtual ~ChiSquaredModule() {}

    virtual ChiSquaredModule* clone() const { return new ChiSquaredModule(*this); }
    virtual double calculateChiSquared();
    virtual OutputData<double>* createChi2TermMap() const;
};

#endif // KORVANE_CHISQUAREDMODULE_H
