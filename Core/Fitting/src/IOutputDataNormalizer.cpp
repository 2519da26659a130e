// Normalizers of simulated maps.
#include "IOutputDataNormalizer.h"

#include <algorithm>
#include <memory>

// Scales and shifts simulated maps, either in place or as a new map owned by the caller. The base
// class builds the in-place form on createNormalizedData(), while OutputDataNormalizer does the
// reverse, so a subclass must override at least one of the two with real work.
void IOutputDataNormalizer::normalizeInPlace(OutputData<double>& data) const
{
    std::unique_ptr<OutputData<double>> normalized(createNormalizedData(data));
    const size_t n = std::min(data.getAllocatedSize(), normalized->getAllocatedSize());
    for (size_t i = 0; i < n; ++i)
        data[i] = (*normalized)[i];
}

OutputDataNormalizer::OutputDataNormalizer(double scale, double shift)
    : m_scale(scale), m_shift(shift), m_max_intensity(0.0)
{
    setName("OutputDataNormalizer");
    init_parameters();
}

OutputDataNormalizer::OutputDataNormalizer(const OutputDataNormalizer& other)
    : IOutputDataNormalizer(other), m_scale(other.m_scale), m_shift(other.m_shift),
      m_max_intensity(other.m_max_intensity)
{
    // Registers again so that the pool points to this object's scale and shift, not to those of
    // the copied one.
    init_parameters();
}

OutputDataNormalizer* OutputDataNormalizer::clone() const { return new OutputDataNormalizer(*this); }

void OutputDataNormalizer::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("scale", &m_scale);
    m_parameters.registerParameter("shift", &m_shift);
}

OutputData<double>* OutputDataNormalizer::createNormalizedData(const OutputData<double>& data) const
{
    std::unique_ptr<OutputData<double>> result(data.clone());
    normalizeInPlace(*result);
    return result.release();
}

void OutputDataNormalizer::normalizeInPlace(OutputData<double>& data) const
{
    const size_t n = data.getAllocatedSize();
    double maximum = m_max_intensity;
    // Without a positive preset maximum, the largest value of the map is used. With scale 2, shift
    // 1 and maximum 4, a cell of 4 becomes 3.
    if (!(maximum > 0)) {
        maximum = 0;
        for (size_t i = 0; i < n; ++i)
            maximum = std::max(maximum, data[i]);
        if (!(maximum > 0))
            maximum = 1.0; // nothing to scale by: a map of zeros is only scaled and shifted
    }
    const double factor = m_scale / maximum;
    for (size_t i = 0; i < n; ++i)
        data[i] = factor * data[i] + m_shift;
}

OutputDataSimpleNormalizer::OutputDataSimpleNormalizer(double scale, double shift)
    : OutputDataNormalizer(scale, shift)
{
    setName("OutputDataSimpleNormalizer");
    // A positive preset skips the search for the maximum, so each value is just multiplied by the
    // scale and shifted.
    m_max_intensity = 1.0;
}

OutputDataSimpleNormalizer* OutputDataSimpleNormalizer::clone() const
{
    return new OutputDataSimpleNormalizer(m_scale, m_shift);
}
