// MinimizerScan: a minimizer that scans: each free parameter in turn is stepped over n values
// (its two limits included when it has both, else the value +- n/2 steps, kept inside a single
// limit), the others held at the best point found so far, and the best value is kept. It costs
// n evaluations per free parameter plus one, finds no errors, and suits a coarse first look at
// an objective.
#ifndef KORVANE_MINIMIZERSCAN_H
#define KORVANE_MINIMIZERSCAN_H

#include "AttLimits.h"
#include "MinimizerTest.h"

class MinimizerScan : public MinimizerTest {
public:
    //! n values per parameter; fewer than 2 throws Exceptions::LogicErrorException.
    explicit MinimizerScan(int nbins = 10);
    virtual ~MinimizerScan() {}

    virtual void minimize();
    virtual void setParameter(size_t index, const FitParameter* par);
    virtual void clear();
    virtual void printResults() const;

    int getNbins() const { return m_nbins; }

private:
    int m_nbins;
    std::vector<AttLimits> m_limits;
    std::vector<double> m_steps;
};

#endif // KORVANE_MINIMIZERSCAN_H
