// The chi-squared module of a fit object: it compares a real and a simulated map cell by cell.
// For every cell that the real map's mask lets through, the simulated value is normalized (the
// normalizer, if any), both values pass the intensity function (if any), and the squared
// function gives the cell's term, real value first. The chi-squared value is the sum of the terms,
// divided by the number of degrees of freedom when that is set (> 0).
//
// The default squared function is SquaredFunctionWhichOnlyWorks: its term is bounded by the
// larger of the two intensities, so cells where either map is near zero (the fringes of a form
// factor moving across the detector) cannot drag a fit away; with the real values as the error
// (SquaredFunctionDefault) the empty map wins over a wrong start, and with the simulated values
// the objective jumps wherever a simulated fringe passes a cell.
//
// The module keeps its own copies of the two maps, the real one as given and the simulated one
// normalized; it copies its squared function, normalizer and intensity function through clone().
// The evaluation allocates nothing once the maps are in place.
#ifndef KORVANE_ICHISQUAREDMODULE_H
#define KORVANE_ICHISQUAREDMODULE_H

#include "IIntensityFunction.h"
#include "IOutputDataNormalizer.h"
#include "ISquaredFunction.h"
#include "OutputData.h"

#include <memory>
#include <string>
#include <vector>

class IChiSquaredModule {
public:
    //! The default squared function (SquaredFunctionWhichOnlyWorks), no normalizer, no intensity
    //! function.
    IChiSquaredModule();
    //! Deep: maps, squared function, normalizer and intensity function are cloned.
    IChiSquaredModule(const IChiSquaredModule& other);
    IChiSquaredModule& operator=(const IChiSquaredModule&) = delete;
    virtual ~IChiSquaredModule();

    virtual IChiSquaredModule* clone() const = 0;

    //! The real map as given; null before setRealAndSimulatedData.
    const OutputData<double>* getRealData() const { return mp_real_data.get(); }
    //! The simulated map after normalization; null before setRealAndSimulatedData.
    const OutputData<double>* getSimulationData() const { return mp_simulation_data.get(); }

    //! Copies both maps. Maps of different shapes, and a real value that is not finite in a
    //! cell the mask lets through, throw Exceptions::RuntimeErrorException naming the cell.
    virtual void setRealAndSimulatedData(const OutputData<double>& real_data,
                                         const OutputData<double>& simulation_data);
    //! Replaces the simulated values by those of a map of the real map's shape, then
    //! normalizes them; nothing is allocated once the module holds a simulated map of that
    //! shape. A different shape throws RuntimeErrorException; a module without real data
    //! throws NullPointerException.
    virtual void setSimulationData(const OutputData<double>& simulation_data);

    const ISquaredFunction* getSquaredFunction() const { return mp_squared_function.get(); }
    virtual void setChiSquaredFunction(const ISquaredFunction& squared_function);

    const IOutputDataNormalizer* getOutputDataNormalizer() const { return mp_normalizer.get(); }
    IOutputDataNormalizer* getOutputDataNormalizer() { return mp_normalizer.get(); }
    virtual void setOutputDataNormalizer(const IOutputDataNormalizer& normalizer);

    const IIntensityFunction* getIntensityFunction() const { return mp_intensity_function.get(); }
    virtual void setIntensityFunction(const IIntensityFunction& intensity_function);

    //! The chi-squared value of the maps held. Without maps throws
    //! Exceptions::NullPointerException; a term that is not finite (a simulated value that is
    //! not finite) throws RuntimeErrorException naming the cell.
    virtual double calculateChiSquared() = 0;

    //! A new map (real map's axes; masked-out cells 0) of the per-cell terms; caller owns it.
    virtual OutputData<double>* createChi2TermMap() const = 0;

    //! The number of cells that take part (the cells the real map's mask lets through).
    size_t getNumberOfValidCells() const { return m_valid_indices.size(); }
    //! The flat indices of those cells, in order.
    const std::vector<size_t>& getValidIndices() const { return m_valid_indices; }

    //! One residual per valid cell, in order, whose squares are the cells' terms: the sign
    //! of (simulated - real) times the square root of the term. 'residuals' must hold
    //! getNumberOfValidCells() values.
    virtual void calculateResiduals(double* residuals) const;

    //! Adds the normalizer's parameters below path + "ChiSquaredModule/" (nothing without one).
    virtual void addParametersToExternalPool(const std::string& path,
                                             ParameterPool* external_pool) const;

    //! The number of degrees of freedom; when > 0 the chi-squared sum is divided by it.
    int m_ndegree_of_freedom;

protected:
    //! The term of one flat cell index.
    double cellTerm(size_t index) const;

    std::unique_ptr<OutputData<double>> mp_real_data;
    std::unique_ptr<OutputData<double>> mp_simulation_data;
    std::unique_ptr<ISquaredFunction> mp_squared_function;
    std::unique_ptr<IOutputDataNormalizer> mp_normalizer;       //!< may be null
    std::unique_ptr<IIntensityFunction> mp_intensity_function;  //!< may be null
    std::vector<size_t> m_valid_indices; //!< cells of the real map's mask, made once per map
};

#endif // KORVANE_ICHISQUAREDMODULE_H
