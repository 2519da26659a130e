// The chi-squared module: the comparison of a real and a simulated map.
#include "ChiSquaredModule.h"

#include "Exceptions.h"
#include "ParameterPool.h"

#include <cmath>
#include <limits>
#include <typeinfo>
#include <sstream>

namespace {

// Gives text such as "(x: 100, y: 50)", axis name and size in axis order, for the mismatch message
// of checkSameShape; a map without axes gives "()".
std::string shapeOf(const OutputData<double>& data)
{
    std::ostringstream result;
    result << "(";
    for (size_t i = 0; i < data.getRank(); ++i)
        result << (i ? ", " : "") << data.getAxes()[i]->getName() << ": "
               << data.getAxes()[i]->getSize();
    result << ")";
    return result.str();
}

//! "cell 17 (phi_f = 0.01, alpha_f = 0.02)"
std::string describeCell(const OutputData<double>& data, size_t index)
{
    std::ostringstream result;
    result << "cell " << index;
    if (data.getRank() > 0) {
        result << " (";
        for (size_t i = 0; i < data.getRank(); ++i) {
            const std::string& name = data.getAxes()[i]->getName();
            result << (i ? ", " : "") << name << " = " << data.getValueOfAxis(name, index);
        }
        result << ")";
    }
    return result.str();
}

// Both setters call this before they change a member, so a mismatch leaves the module as it was.
// 'where' is the name of the calling method and goes into the message.
void checkSameShape(const OutputData<double>& real_data, const OutputData<double>& simulation_data,
                    const char* where)
{
    // Sizes first: hasSameShape needs maps that hold values.
    if (real_data.getAllocatedSize() != simulation_data.getAllocatedSize()
        || !real_data.hasSameShape(simulation_data))
        throw Exceptions::RuntimeErrorException(
            std::string("IChiSquaredModule::") + where
            + " -> Error! The real and the simulated maps differ in shape: real "
            + shapeOf(real_data) + ", simulated " + shapeOf(simulation_data) + ".");
}

// The sum over the cells, with the term of one of the four squared functions called directly
// (its exact class is known), so that the compiler can inline and interleave the cells; other
// squared or intensity functions go through their virtual operations (cellTerm). The number
// of simulated values that are not finite comes back in 'n_not_finite', so that the caller can
// name the first of them.
template <class F, bool Sqrt, bool Indexed>
double sumOfTerms(const F& f, const double* real, const double* simulated, const size_t* indices,
                  size_t n, size_t& n_not_finite)
{
    // Term k goes to partial sum k % 4, so an addition does not have to wait for the one just
    // before it. With six cells, sum[0] takes terms 0 and 4, sum[1] terms 1 and 5, sum[2] term 2
    // and sum[3] term 3. The last digits can differ from those of a plain running sum.
    double sum[4] = {0, 0, 0, 0};
    size_t bad = 0;
    for (size_t k = 0; k < n; ++k) {
        // With Indexed false the caller passes a null 'indices', which is then not read.
        const size_t i = Indexed ? indices[k] : k;
        double a = real[i];
        double b = simulated[i];
        // The negated comparison catches NaN as well as the infinities, since a comparison with
        // NaN is false. It has to come before the square root below, which turns a NaN or a
        // negative infinity into 0 and would hide it from the sum. Real values need no such count:
        // setRealAndSimulatedData() has refused those that are not finite.
        bad += !(std::abs(b) <= std::numeric_limits<double>::max());
        if (Sqrt) {
            a = a > 0 ? std::sqrt(a) : 0.0;
            b = b > 0 ? std::sqrt(b) : 0.0;
        }
        // The qualified name F:: switches off virtual dispatch for this call, which is right only
        // because sumOfKnownTerms has matched the exact class.
        sum[k % 4] += f.F::calculateSquaredDifference(a, b);
    }
    n_not_finite = bad;
    return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

// Picks the plain or the indexed walk by the length of the list. Equal lengths mean that the whole
// map is covered only if no index occurs twice in the list.
template <class F, bool Sqrt>
double sumOfTerms(const F& f, const double* real, const double* simulated,
                  const std::vector<size_t>& indices, size_t n_cells, size_t& n_not_finite)
{
    if (indices.size() == n_cells) // no cell masked out: a plain walk over the map
        return sumOfTerms<F, Sqrt, false>(f, real, simulated, nullptr, n_cells, n_not_finite);
    return sumOfTerms<F, Sqrt, true>(f, real, simulated, indices.data(), indices.size(),
                                     n_not_finite);
}

//! True (and the sum in 'result') when the squared function is one of the four kinds.
template <bool Sqrt>
bool sumOfKnownTerms(const ISquaredFunction& f, const double* real, const double* simulated,
                     const std::vector<size_t>& indices, size_t n_cells, double& result,
                     size_t& n_not_finite)
{
    // typeid of the reference gives the dynamic class, and only an exact match counts. A class
    // derived from one of the four returns false here, so that its own overrides are used through
    // cellTerm; 'result' and 'n_not_finite' are then left untouched.
    const std::type_info& type = typeid(f);
    if (type == typeid(SquaredFunctionWhichOnlyWorks))
        result = sumOfTerms<SquaredFunctionWhichOnlyWorks, Sqrt>(
            static_cast<const SquaredFunctionWhichOnlyWorks&>(f), real, simulated, indices, n_cells,
            n_not_finite);
    else if (type == typeid(SquaredFunctionDefault))
        result = sumOfTerms<SquaredFunctionDefault, Sqrt>(
            static_cast<const SquaredFunctionDefault&>(f), real, simulated, indices, n_cells,
            n_not_finite);
    else if (type == typeid(SquaredFunctionWithGaussianError))
        result = sumOfTerms<SquaredFunctionWithGaussianError, Sqrt>(
            static_cast<const SquaredFunctionWithGaussianError&>(f), real, simulated, indices,
            n_cells, n_not_finite);
    else if (type == typeid(SquaredFunctionWithSystematicError))
        result = sumOfTerms<SquaredFunctionWithSystematicError, Sqrt>(
            static_cast<const SquaredFunctionWithSystematicError&>(f), real, simulated, indices,
            n_cells, n_not_finite);
    else
        return false;
    return true;
}

} // namespace

// A squared function is installed from the start because the copy constructor and cellTerm use the
// pointer without a null test; the other pointers are tested before use. Zero degrees of freedom
// means that the sum is not divided.
IChiSquaredModule::IChiSquaredModule()
    : m_ndegree_of_freedom(0), mp_squared_function(new SquaredFunctionWhichOnlyWorks())
{
}

// A deep copy: the two modules share no map or function, and what is absent stays null. The index
// list can be copied as it is, since it holds positions in the map and not pointers.
IChiSquaredModule::IChiSquaredModule(const IChiSquaredModule& other)
    : m_ndegree_of_freedom(other.m_ndegree_of_freedom),
      mp_real_data(other.mp_real_data ? other.mp_real_data->clone() : nullptr),
      mp_simulation_data(other.mp_simulation_data ? other.mp_simulation_data->clone() : nullptr),
      mp_squared_function(other.mp_squared_function->clone()),
      mp_normalizer(other.mp_normalizer ? other.mp_normalizer->clone() : nullptr),
      mp_intensity_function(other.mp_intensity_function ? other.mp_intensity_function->clone()
                                                        : nullptr),
      m_valid_indices(other.m_valid_indices)
{
}

IChiSquaredModule::~IChiSquaredModule() {}

// Checks and prepares everything in local objects and changes the members last, so an exception
// leaves the former maps and index list in place. The normalizer acts on the copy of the simulated
// map; the real map is kept as given.
void IChiSquaredModule::setRealAndSimulatedData(const OutputData<double>& real_data,
                                                const OutputData<double>& simulation_data)
{
    checkSameShape(real_data, simulation_data, "setRealAndSimulatedData()");
    std::vector<size_t> valid;
    valid.reserve(real_data.getAllocatedSize());
    // Only the cells that the iterator of the real map visits are tested and listed. The later
    // sums, residuals and term maps follow this list, so the mask of the real map decides which
    // cells count.
    for (auto it = real_data.begin(); it != real_data.end(); ++it) {
        const size_t index = it.getIndex();
        if (!std::isfinite(real_data[index]))
            throw Exceptions::RuntimeErrorException(
                "IChiSquaredModule::setRealAndSimulatedData() -> Error! The real value of "
                + describeCell(real_data, index) + " is not finite.");
        valid.push_back(index);
    }
    std::unique_ptr<OutputData<double>> real(real_data.clone());
    std::unique_ptr<OutputData<double>> simulated(simulation_data.clone());
    if (mp_normalizer)
        mp_normalizer->normalizeInPlace(*simulated);
    // Moving the pointers and swapping the vectors do not throw, so the two maps and their index
    // list change together.
    mp_real_data = std::move(real);
    mp_simulation_data = std::move(simulated);
    m_valid_indices.swap(valid);
}

// Refreshes the simulated values in the map already held, without cloning either map. The real map
// and m_valid_indices stay valid because the shape must be the same.
void IChiSquaredModule::setSimulationData(const OutputData<double>& simulation_data)
{
    if (!mp_real_data || !mp_simulation_data)
        throw Exceptions::NullPointerException(
            "IChiSquaredModule::setSimulationData() -> Error! No real data set: call "
            "setRealAndSimulatedData() first.");
    checkSameShape(*mp_real_data, simulation_data, "setSimulationData()");
    OutputData<double>& target = *mp_simulation_data;
    const size_t n = target.getAllocatedSize();
    for (size_t i = 0; i < n; ++i)
        target[i] = simulation_data[i];
    // The raw values have just replaced the old ones, so the normalizer does not work on values it
    // has already normalized.
    if (mp_normalizer)
        mp_normalizer->normalizeInPlace(target);
}

// The module keeps its own clone, made before the old function is deleted; the caller keeps the
// argument.
void IChiSquaredModule::setChiSquaredFunction(const ISquaredFunction& squared_function)
{
    mp_squared_function.reset(squared_function.clone());
}

// Acts the next time simulated data are set; a map already stored is not normalized again.
void IChiSquaredModule::setOutputDataNormalizer(const IOutputDataNormalizer& normalizer)
{
    mp_normalizer.reset(normalizer.clone());
}

// Unlike the normalizer, this takes effect at the next calculation: the stored maps keep their
// plain values and the function is applied to each pair as it is read.
void IChiSquaredModule::setIntensityFunction(const IIntensityFunction& intensity_function)
{
    mp_intensity_function.reset(intensity_function.clone());
}

// The general path for one cell, through the virtual functions and with a check at each end.
// 'index' is a position in the map, not in m_valid_indices. The simulated value is tested before
// the intensity function, which could turn a value that is not finite into a finite one.
double IChiSquaredModule::cellTerm(size_t index) const
{
    double real = (*mp_real_data)[index];
    double simulated = (*mp_simulation_data)[index];
    if (!std::isfinite(simulated))
        throw Exceptions::RuntimeErrorException(
            "IChiSquaredModule::calculateChiSquared() -> Error! The simulated value of "
            + describeCell(*mp_simulation_data, index) + " is not finite.");
    if (mp_intensity_function) {
        real = mp_intensity_function->evaluate(real);
        simulated = mp_intensity_function->evaluate(simulated);
    }
    const double term = mp_squared_function->calculateSquaredDifference(real, simulated);
    // Finite values can still give such a term: a Gaussian sigma of 0 divides by zero, and a
    // difference of 1e200 overflows when squared.
    if (!std::isfinite(term)) {
        std::ostringstream msg;
        msg << "IChiSquaredModule::calculateChiSquared() -> Error! The chi-squared term of "
            << describeCell(*mp_simulation_data, index) << " is " << term << " (real value "
            << (*mp_real_data)[index] << ", simulated value " << (*mp_simulation_data)[index]
            << ").";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    return term;
}

// Writes one residual per entry of m_valid_indices, in that order, so the caller must provide room
// for that many. Their squares add up to the chi-squared sum before any division by the degrees of
// freedom.
void IChiSquaredModule::calculateResiduals(double* residuals) const
{
    if (!mp_real_data || !mp_simulation_data)
        throw Exceptions::NullPointerException(
            "IChiSquaredModule::calculateResiduals() -> Error! No real and simulated data set.");
    for (size_t k = 0; k < m_valid_indices.size(); ++k) {
        const size_t index = m_valid_indices[k];
        // The squared function must not give a negative term, whose root would be NaN. For a
        // Gaussian sigma of 2, real 10 and simulated 4, the term is 36 / 4 = 9 and the residual
        // -3, negative because the simulation lies below the data.
        const double r = std::sqrt(cellTerm(index));
        residuals[k] = (*mp_simulation_data)[index] < (*mp_real_data)[index] ? -r : r;
    }
}

// The path is joined without a separator, so it must end with its own. Without a normalizer the
// pool is left unchanged.
void IChiSquaredModule::addParametersToExternalPool(const std::string& path,
                                                    ParameterPool* external_pool) const
{
    if (mp_normalizer)
        mp_normalizer->addParametersToExternalPool(path + "ChiSquaredModule/", external_pool);
}

// Tries the fast loops first and falls back on cellTerm for other functions. The fast loops only
// count bad values, so on trouble the cells are walked again to find the one to name.
double ChiSquaredModule::calculateChiSquared()
{
    if (!mp_real_data || !mp_simulation_data)
        throw Exceptions::NullPointerException(
            "ChiSquaredModule::calculateChiSquared() -> Error! No real and simulated data set.");
    const size_t n_cells = mp_real_data->getAllocatedSize();
    const double* real = &(*mp_real_data)[0];
    const double* simulated = &(*mp_simulation_data)[0];
    double result = 0;
    size_t n_not_finite = 0;
    bool known = false;
    // The intensity function is also matched by its exact class; one that is neither absent nor
    // exactly IntensityFunctionSqrt leaves 'known' false.
    const IIntensityFunction* intensity_function = mp_intensity_function.get();
    if (!intensity_function)
        known = sumOfKnownTerms<false>(*mp_squared_function, real, simulated, m_valid_indices,
                                       n_cells, result, n_not_finite);
    else if (typeid(*intensity_function) == typeid(IntensityFunctionSqrt))
        known = sumOfKnownTerms<true>(*mp_squared_function, real, simulated, m_valid_indices,
                                      n_cells, result, n_not_finite);
    if (!known) {
        for (size_t index : m_valid_indices)
            result += cellTerm(index);
    } else if (n_not_finite > 0 || !std::isfinite(result)) {
        for (size_t index : m_valid_indices)
            cellTerm(index); // throws, naming the first cell that is not finite
    }
    // Reached with such a result only when each term passed on its own and the addition
    // overflowed, as with two terms of 1e308.
    if (!std::isfinite(result)) {
        std::ostringstream msg;
        msg << "ChiSquaredModule::calculateChiSquared() -> Error! The sum of the terms is "
            << result << ", although every term is finite.";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    if (m_ndegree_of_freedom > 0)
        result /= m_ndegree_of_freedom;
    return result;
}

// The caller owns the map. Its terms are not divided by the degrees of freedom, so they add up to
// the undivided sum. Until the release, the unique_ptr frees the map if cellTerm throws.
OutputData<double>* ChiSquaredModule::createChi2TermMap() const
{
    if (!mp_real_data || !mp_simulation_data)
        throw Exceptions::NullPointerException(
            "ChiSquaredModule::createChi2TermMap() -> Error! No real and simulated data set.");
    std::unique_ptr<OutputData<double>> result(mp_real_data->clone());
    // The clone supplies the axes but also the real values; without this reset, cells outside
    // m_valid_indices would show real data instead of 0.
    result->setAll(0.0);
    for (size_t index : m_valid_indices)
        (*result)[index] = cellTerm(index);
    return result.release();
}
