// Fit objects and the kit of them.
#include "FitSuiteObject.h"

#include "Exceptions.h"
#include "ParameterPool.h"

#include <cmath>
#include <sstream>

namespace {

//! Real data must be a two-axis map without values that are not finite where the mask lets
//! them through.
void checkRealData(const OutputData<double>& real_data)
{
    // The rank comes first because the message for a bad cell further down reads axes 0 and 1.
    if (real_data.getRank() != 2) {
        std::ostringstream msg;
        msg << "FitSuiteObject -> Error! The real data must be a map over two axes (phi_f, "
               "alpha_f); the map given has "
            << real_data.getRank() << ".";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    // Throws at the first NaN or infinity the iterator meets, so the message names one cell even
    // when several are bad.
    for (auto it = real_data.begin(); it != real_data.end(); ++it)
        if (!std::isfinite(*it)) {
            const size_t index = it.getIndex();
            std::ostringstream msg;
            msg << "FitSuiteObject -> Error! The real value of cell " << index << " ("
                << real_data.getAxes()[0]->getName() << " = "
                << real_data.getValueOfAxis(real_data.getAxes()[0]->getName(), index) << ", "
                << real_data.getAxes()[1]->getName() << " = "
                << real_data.getValueOfAxis(real_data.getAxes()[1]->getName(), index)
                << ") is " << *it << ".";
            throw Exceptions::RuntimeErrorException(msg.str());
        }
}

} // namespace

// Works on clones, so the caller's simulation and module stay untouched. The data go through
// setRealData(), which means that construction fails on the same input that a later change of data
// would.
FitSuiteObject::FitSuiteObject(const Simulation& simulation, const OutputData<double>& real_data,
                               const IChiSquaredModule& chi2_module)
    : mp_simulation(simulation.clone()), mp_chi2_module(chi2_module.clone())
{
    setRealData(real_data);
}

FitSuiteObject::~FitSuiteObject() {}

// Replaces the real data and fits the simulation and the chi-squared module to them. The steps are
// first tried on clones, so data that are refused there leave the object with its earlier,
// consistent state.
void FitSuiteObject::setRealData(const OutputData<double>& real_data)
{
    checkRealData(real_data);
    std::unique_ptr<OutputData<double>> real(real_data.clone());
    // The simulation runs on the real data's axes; its map is made at once, all zeros, and
    // stands for the simulated data until the first run.
    std::unique_ptr<Simulation> simulation(mp_simulation->clone());
    // Must precede getOutputData() below: the module needs a simulated map that already lies on
    // the axes of the new data.
    simulation->setDetectorParameters(*real);
    std::unique_ptr<IChiSquaredModule> module(mp_chi2_module->clone());
    module->setRealAndSimulatedData(*real, *simulation->getOutputData());
    // Nothing above changed this object; now take the new state.
    mp_real_data = std::move(real);
    // The clone above has already been through this same call with equal data.
    mp_simulation->setDetectorParameters(*mp_real_data);
    mp_chi2_module = std::move(module);
}

// Refreshes the simulated data that calculateChiSquared() compares with the real data. Call it
// after each change of a simulation parameter, as the chi-squared call runs nothing itself.
void FitSuiteObject::runSimulation(bool normalize)
{
    mp_simulation->runSimulation();
    // Normalization comes before the map is read, so that the module gets the scaled values.
    if (normalize)
        mp_simulation->normalize();
    const OutputData<double>& simulated = *mp_simulation->getOutputData();
    // Sizes first: hasSameShape needs maps that hold values.
    if (simulated.getAllocatedSize() != mp_real_data->getAllocatedSize()
        || !simulated.hasSameShape(*mp_real_data)) {
        // Reached before the module is touched, so after a mismatch it still holds the simulated
        // data of the previous run.
        std::ostringstream msg;
        msg << "FitSuiteObject::runSimulation() -> Error! The simulated map has "
            << simulated.getAllocatedSize() << " cells over " << simulated.getRank()
            << " axes, the real data " << mp_real_data->getAllocatedSize() << " cells over "
            << mp_real_data->getRank() << " axes; the simulation must run on the real data's "
            << "axes.";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    mp_chi2_module->setSimulationData(simulated);
}

// Uses the simulated data of the last runSimulation(); before the first run these are the zeros
// set up by setRealData().
double FitSuiteObject::calculateChiSquared() { return mp_chi2_module->calculateChiSquared(); }

// Counts the valid cells of the module, not all cells of the map, which makes it the length of
// this object's block in FitSuiteKit::calculateResiduals().
size_t FitSuiteObject::getSizeOfData() const { return mp_chi2_module->getNumberOfValidCells(); }

// The caller owns the returned pool. It holds the simulation's parameters plus those the module
// adds under "/".
ParameterPool* FitSuiteObject::createParameterTree() const
{
    // Held by a smart pointer until the end, so the pool is freed if adding the module's
    // parameters throws.
    std::unique_ptr<ParameterPool> pool(mp_simulation->createParameterTree());
    mp_chi2_module->addParametersToExternalPool("/", pool.get());
    return pool.release();
}

void FitSuiteKit::add(const Simulation& simulation, const OutputData<double>& real_data,
                      const IChiSquaredModule& chi2_module)
{
    std::unique_ptr<FitSuiteObject> object(new FitSuiteObject(simulation, real_data, chi2_module));
    // The object is released only once the list has it: if push_back throws, the smart pointer
    // still deletes it.
    m_fit_objects.push_back(object.get());
    object.release();
}

void FitSuiteKit::check(size_t i) const
{
    // An index equal to the size is refused too, so an empty kit accepts none.
    if (i >= m_fit_objects.size())
        throw Exceptions::OutOfBoundsException("FitSuiteKit::check() -> Index outside of range");
}

FitSuiteObject* FitSuiteKit::getFitSuiteObject(size_t i)
{
    check(i);
    return m_fit_objects[i];
}

const FitSuiteObject* FitSuiteKit::getFitSuiteObject(size_t i) const
{
    check(i);
    return m_fit_objects[i];
}

void FitSuiteKit::runSimulations(bool normalize)
{
    // An exception ends the loop; the objects after the failing one then keep their earlier
    // simulated data.
    for (FitSuiteObject* object : m_fit_objects)
        object->runSimulation(normalize);
}

// Adds up the chi-squared values of the objects without further weighting; an empty kit gives 0.
double FitSuiteKit::getChiSquaredValue()
{
    double result = 0;
    for (size_t i = 0; i < m_fit_objects.size(); ++i) {
        try {
            result += m_fit_objects[i]->calculateChiSquared();
        } catch (const Exceptions::RuntimeErrorException& e) {
            // Puts the position of the object before the message, since the object itself does not
            // know it. Exceptions of other types pass through unchanged.
            std::ostringstream msg;
            msg << "Fit object " << i << ": " << e.what();
            throw Exceptions::RuntimeErrorException(msg.str());
        }
    }
    return result;
}

size_t FitSuiteKit::getSizeOfData() const
{
    size_t result = 0;
    for (const FitSuiteObject* object : m_fit_objects)
        result += object->getSizeOfData();
    return result;
}

// Writes one block per object, in list order, into the caller's array, which needs room for
// getSizeOfData() values. With 100 and 50 valid cells, the second block starts at residuals[100].
void FitSuiteKit::calculateResiduals(double* residuals) const
{
    for (const FitSuiteObject* object : m_fit_objects) {
        object->getChiSquaredModule()->calculateResiduals(residuals);
        // Moves only the local copy of the pointer; the step must equal the number of residuals
        // the module has just written.
        residuals += object->getSizeOfData();
    }
}
