// Normalizers of simulated maps: before the chi-squared module compares a simulated map with the
// real one, the normalizer rescales it by a scale and a shift, which a fit can vary through the
// parameters "scale" and "shift" (patterns "*Normalizer/scale", "*Normalizer/shift").
//
// OutputDataNormalizer: v -> scale * v / M + shift, with M the maximum intensity when one is set
// (> 0), else the map's own maximum (a map whose maximum is not above 0 is only shifted and
// scaled: M = 1). OutputDataSimpleNormalizer pins M to 1: v -> scale * v + shift.
#ifndef KORVANE_IOUTPUTDATANORMALIZER_H
#define KORVANE_IOUTPUTDATANORMALIZER_H

#include "IParameterized.h"
#include "OutputData.h"

class IOutputDataNormalizer : public IParameterized {
public:
    IOutputDataNormalizer() {}
    virtual ~IOutputDataNormalizer() {}

    virtual IOutputDataNormalizer* clone() const = 0;
    //! A new normalized copy of the map (axes and mask kept), owned by the caller.
    virtual OutputData<double>* createNormalizedData(const OutputData<double>& data) const = 0;
    virtual void setMaximumIntensity(double max_intensity) = 0;

    //! Normalizes the map in place, as createNormalizedData would; the default goes through
    //! createNormalizedData, derived normalizers do it without allocating.
    virtual void normalizeInPlace(OutputData<double>& data) const;
};

class OutputDataNormalizer : public IOutputDataNormalizer {
public:
    explicit OutputDataNormalizer(double scale = 1.0, double shift = 0.0);
    OutputDataNormalizer(const OutputDataNormalizer& other);
    virtual ~OutputDataNormalizer() {}

    virtual OutputDataNormalizer* clone() const;
    virtual OutputData<double>* createNormalizedData(const OutputData<double>& data) const;
    //! A maximum intensity <= 0 means: take the map's own maximum.
    virtual void setMaximumIntensity(double max_intensity) { m_max_intensity = max_intensity; }
    virtual void normalizeInPlace(OutputData<double>& data) const;

    double getScale() const { return m_scale; }
    double getShift() const { return m_shift; }
    double getMaximumIntensity() const { return m_max_intensity; }

protected:
    //! Registers "scale" and "shift".
    virtual void init_parameters();

    double m_scale;
    double m_shift;
    double m_max_intensity;
};

class OutputDataSimpleNormalizer : public OutputDataNormalizer {
public:
    explicit OutputDataSimpleNormalizer(double scale = 1.0, double shift = 0.0);
    virtual ~OutputDataSimpleNormalizer() {}
    //! Same scale and shift; the maximum intensity is 1 again.
    virtual OutputDataSimpleNormalizer* clone() const;
    //! Does nothing: the maximum intensity stays 1.
    virtual void setMaximumIntensity(double) {}
};

#endif // KORVANE_IOUTPUTDATANORMALIZER_H
