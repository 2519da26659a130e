// The fit strategies: the stages a fit runs through.
#include "IFitSuiteStrategy.h"

#include "AxisDouble.h"
#include "Detector.h"
#include "Exceptions.h"
#include "FitSuite.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <sstream>

namespace {

//! Lets through the cells of a thinned map whose cell of the full map was valid.
class MaskValidCells : public Mask {
public:
    explicit MaskValidCells(const std::vector<bool>& valid) : m_valid(valid) {}
    MaskValidCells* clone() const override { return new MaskValidCells(*this); }

protected:
    bool isMasked(size_t index) const override
    {
        return index >= m_valid.size() || !m_valid[index];
    }

private:
    MaskValidCells(const MaskValidCells& other) = default;
    std::vector<bool> m_valid;
};

//! The detector of fit object i's own simulation.
Detector& detectorOf(FitSuiteKit* kit, size_t i)
{
    return kit->getFitSuiteObject(i)->getSimulation()->getInstrument().getDetector();
}

//! Per axis, the offset in 0 .. stride - 1 of the thinned grid: 0, or with 'through_maximum'
//! the one whose grid passes through the cell of the largest value the mask lets through.
std::vector<size_t> thinningOffsets(const OutputData<double>& data, size_t stride, bool through_maximum)
{
    std::vector<size_t> offsets(data.getRank(), 0);
    if (!through_maximum || data.getAllocatedSize() == 0)
        return offsets;
    OutputData<double>::const_iterator best = data.begin();
    for (OutputData<double>::const_iterator it = data.begin(); it != data.end(); ++it)
        if (*it > *best)
            best = it;
    if (best == data.end())
        return offsets;
    const std::vector<int> coordinates = data.toCoordinates(best.getIndex());
    for (size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = static_cast<size_t>(coordinates[i]) % stride;
    return offsets;
}

//! Every 'stride'-th value of each axis of a two-axis map, from the axis' offset; the mask
//! follows.
std::unique_ptr<OutputData<double>> thinned(const OutputData<double>& data, size_t stride,
                                            const std::vector<size_t>& offsets,
                                            std::vector<size_t>* p_sources = nullptr)
{
    std::vector<std::vector<size_t>> kept(data.getRank());
    std::unique_ptr<OutputData<double>> result(new OutputData<double>());
    for (size_t i = 0; i < data.getRank(); ++i) {
        const IAxis& axis = *data.getAxes()[i];
        AxisDouble new_axis(axis.getName());
        for (size_t j = std::min(offsets[i], axis.getSize() - 1); j < axis.getSize(); j += stride) {
            new_axis.push_back(axis[j]);
            kept[i].push_back(j);
        }
        result->addAxis(new_axis);
    }
    std::vector<bool> valid(result->getAllocatedSize(), false);
    std::vector<int> coordinates(data.getRank());
    for (size_t index = 0; index < result->getAllocatedSize(); ++index) {
        const std::vector<int> thin = result->toCoordinates(index);
        for (size_t i = 0; i < thin.size(); ++i)
            coordinates[i] = static_cast<int>(kept[i][static_cast<size_t>(thin[i])]);
        const size_t source = data.toIndex(coordinates);
        (*result)[index] = data[source];
        if (p_sources)
            p_sources->push_back(source);
        valid[index] = !data.getMask() || data.getMask()->isValid(source);
    }
    if (data.getMask())
        result->setMask(MaskValidCells(valid));
    return result;
}

std::vector<double> axisValues(const IAxis& axis)
{
    std::vector<double> values(axis.getSize());
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = axis[i];
    return values;
}

//! Counts per cell of the full map made counts per cell of the thinned one (each kept cell is
//! evaluated at its grid point with the thinned grid's steps), as a normalized simulation on
//! the thinned detector computes them: every value times the ratio of the two solid angles.
void toCountsOfThinnedCells(const OutputData<double>& full, bool full_point_cells,
                            const std::vector<size_t>& sources, OutputData<double>& thin)
{
    if (full.getRank() != 2 || thin.getRank() != 2 || sources.size() != thin.getAllocatedSize())
        return;
    const std::vector<double> full_omega = Detector::cellSolidAngles(
        axisValues(*full.getAxes()[0]), axisValues(*full.getAxes()[1]), full_point_cells);
    const std::vector<double> thin_omega = Detector::cellSolidAngles(
        axisValues(*thin.getAxes()[0]), axisValues(*thin.getAxes()[1]), true);
    for (size_t i = 0; i < sources.size(); ++i)
        if (full_omega[sources[i]] > 0.0)
            thin[i] *= thin_omega[i] / full_omega[sources[i]];
}

} // namespace

FitSuite* IFitSuiteStrategy::checkedFitSuite() const
{
    if (!m_fit_suite)
        throw Exceptions::NullPointerException("IFitSuiteStrategy::execute() -> Error! The strategy '"
                                               + getName() + "' has no fit suite: call init() first.");
    return m_fit_suite;
}

void FitSuiteStrategyDefault::execute() { checkedFitSuite()->minimize(); }

void FitSuiteStrategyAdjustData::execute()
{
    FitSuite* fit_suite = checkedFitSuite();
    if (m_power_of_two >= std::numeric_limits<size_t>::digits - 1) {
        std::ostringstream msg;
        msg << "FitSuiteStrategyAdjustData::execute() -> Error! The power of two "
            << static_cast<long long>(m_power_of_two)
            << " is out of range: give a number from 0 to 62.";
        throw Exceptions::LogicErrorException(msg.str());
    }
    const size_t stride = size_t(1) << m_power_of_two;
    FitSuiteKit* kit = fit_suite->getFitSuiteKit();

    // Keep the full data and the evaluation mode of every fit object, then thin them all.
    SafePointerVector<OutputData<double>> originals;
    std::vector<bool> original_styles;
    for (size_t i = 0; i < kit->size(); ++i) {
        originals.push_back(kit->getFitSuiteObject(i)->getRealData()->clone());
        original_styles.push_back(detectorOf(kit, i).isIsgisaxsStyle());
    }
    auto restore = [&]() {
        for (size_t i = 0; i < kit->size(); ++i) {
            kit->getFitSuiteObject(i)->setRealData(*originals[i]);
            detectorOf(kit, i).setIsgisaxsStyle(original_styles[i]);
        }
    };
    try {
        for (size_t i = 0; i < kit->size(); ++i) {
            // With normalized simulations the thinned grid passes through the data's strongest
            // cell, and the data become counts per thinned cell: a normalized simulation counts
            // what a cell of the thinned grid receives, stride x stride cells of the full one.
            const bool normalized = fit_suite->m_is_simulation_normalized;
            const std::vector<size_t> offsets = thinningOffsets(*originals[i], stride, normalized);
            std::vector<size_t> sources;
            std::unique_ptr<OutputData<double>> thin = thinned(*originals[i], stride, offsets, &sources);
            if (normalized && stride > 1)
                toCountsOfThinnedCells(*originals[i], original_styles[i], sources, *thin);
            kit->getFitSuiteObject(i)->setRealData(*thin);
            // A kept cell is still a pixel of the full data: evaluated at its grid point, not
            // over the wide bin between thinned neighbours.
            if (stride > 1)
                detectorOf(kit, i).setIsgisaxsStyle(true);
        }
        if (m_call_minimize)
            fit_suite->minimize();
    } catch (...) {
        restore(); // a failed stage leaves the suite with its full data
        throw;
    }
    if (m_preserve_original_data)
        restore();
}

void FitSuiteStrategyAdjustParameters::execute()
{
    FitSuite* fit_suite = checkedFitSuite();
    FitSuiteParameters* pars = fit_suite->getFitSuiteParameters();

    std::vector<bool> original_fixed;
    for (const FitParameter* par : *pars)
        original_fixed.push_back(par->isFixed());
    auto restore = [&]() {
        for (size_t i = 0; i < pars->size(); ++i)
            (*pars)[i]->setFixed(original_fixed[i]);
    };
    auto apply = [&](const std::string& pattern, bool is_fixed) {
        if (pars->setFixed(pattern, is_fixed) == 0)
            throw Exceptions::LogicErrorException(
                "FitSuiteStrategyAdjustParameters::execute() -> Error! Strategy '" + getName()
                + "': the pattern '" + pattern + "' matches no fit parameter.");
    };
    try {
        if (m_fix_all)
            pars->fixAll();
        for (const std::string& pattern : m_pars_to_fix)
            apply(pattern, true);
        for (const std::string& pattern : m_pars_to_release)
            apply(pattern, false);
        if (m_release_all)
            pars->releaseAll();
        fit_suite->minimize();
    } catch (...) {
        restore();
        throw;
    }
    if (m_preserve_original_values)
        restore();
}
