// Fit objects: one simulation compared with one real-data map through one chi-squared module.
// FitSuite::addSimulationAndRealData makes one per call; FitSuiteKit is the suite's ordered list
// of them. A fit object owns a clone of the simulation (so a derived simulation keeps its own
// run), set to run on the real data's axes, and clones of the real data and the module.
#ifndef KORVANE_FITSUITEOBJECT_H
#define KORVANE_FITSUITEOBJECT_H

#include "IChiSquaredModule.h"
#include "OutputData.h"
#include "SafePointerVector.h"
#include "Simulation.h"

#include <memory>
#include <string>
#include <vector>

class ParameterPool;

class FitSuiteObject {
public:
    //! Clones the three arguments; the simulation's detector takes the real data's two axes
    //! (phi_f, alpha_f). Real data that are not a two-axis map, or with a value that is not
    //! finite in a cell the mask lets through, throw Exceptions::RuntimeErrorException.
    FitSuiteObject(const Simulation& simulation, const OutputData<double>& real_data,
                   const IChiSquaredModule& chi2_module);
    FitSuiteObject(const FitSuiteObject&) = delete;
    FitSuiteObject& operator=(const FitSuiteObject&) = delete;
    virtual ~FitSuiteObject();

    //! The fit object's own simulation; its getOutputData() is the latest simulated map.
    Simulation* getSimulation() { return mp_simulation.get(); }
    const Simulation* getSimulation() const { return mp_simulation.get(); }
    //! The real data being fitted (thinned during a FitSuiteStrategyAdjustData stage).
    const OutputData<double>* getRealData() const { return mp_real_data.get(); }
    IChiSquaredModule* getChiSquaredModule() { return mp_chi2_module.get(); }
    const IChiSquaredModule* getChiSquaredModule() const { return mp_chi2_module.get(); }

    //! Replaces the real data (a clone is kept) and sets the simulation's detector to its axes;
    //! checked as in the constructor, and on failure the fit object is left as it was.
    void setRealData(const OutputData<double>& real_data);

    //! Runs the simulation (normalizing it when 'normalize' is set) and hands its map to the
    //! module. A simulated map whose shape differs from the real data throws
    //! RuntimeErrorException naming both shapes.
    void runSimulation(bool normalize);
    //! The module's chi-squared value of the latest run.
    double calculateChiSquared();

    //! The number of real-data cells that take part in the fit.
    size_t getSizeOfData() const;

    //! A new pool (caller owns it) with the parameters of the simulation (below "/Simulation/")
    //! and of the module's normalizer (below "/ChiSquaredModule/").
    ParameterPool* createParameterTree() const;

private:
    std::unique_ptr<Simulation> mp_simulation;
    std::unique_ptr<OutputData<double>> mp_real_data;
    std::unique_ptr<IChiSquaredModule> mp_chi2_module;
};

class FitSuiteKit {
public:
    FitSuiteKit() {}
    FitSuiteKit(const FitSuiteKit&) = delete;
    FitSuiteKit& operator=(const FitSuiteKit&) = delete;
    virtual ~FitSuiteKit() {}

    //! Appends a new fit object made from copies of the three arguments.
    void add(const Simulation& simulation, const OutputData<double>& real_data,
             const IChiSquaredModule& chi2_module);
    void clear() { m_fit_objects.clear(); }

    size_t size() const { return m_fit_objects.size(); }
    bool empty() const { return m_fit_objects.empty(); }

    //! Fit object i; an index at or beyond size() throws Exceptions::OutOfBoundsException
    //! "FitSuiteKit::check() -> Index outside of range".
    FitSuiteObject* getFitSuiteObject(size_t i);
    const FitSuiteObject* getFitSuiteObject(size_t i) const;

    //! Runs every fit object's simulation, in order.
    void runSimulations(bool normalize);
    //! The sum of the fit objects' chi-squared values.
    double getChiSquaredValue();
    //! The total number of real-data cells that take part.
    size_t getSizeOfData() const;
    //! The residuals of every fit object, in order, into an array of getSizeOfData() values.
    void calculateResiduals(double* residuals) const;

private:
    void check(size_t i) const;

    SafePointerVector<FitSuiteObject> m_fit_objects;
};

#endif // KORVANE_FITSUITEOBJECT_H
