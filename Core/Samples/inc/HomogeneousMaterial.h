// HomogeneousMaterial: a material of one complex refractive index throughout.
#ifndef KORVANE_HOMOGENEOUSMATERIAL_H
#define KORVANE_HOMOGENEOUSMATERIAL_H

#include "IMaterial.h"

class HomogeneousMaterial : public IMaterial {
public:
    //! A material of index n; an index with a component that is not finite throws
    //! Exceptions::LogicErrorException naming the material and the value.
    HomogeneousMaterial(const std::string& name, const std::complex<double>& refractive_index);
    HomogeneousMaterial(const std::string& name, double refractive_index_real,
                        double refractive_index_imag);
    virtual ~HomogeneousMaterial() {}

    virtual std::complex<double> getRefractiveIndex() const { return m_refractive_index; }

private:
    std::complex<double> m_refractive_index;
};

#endif // KORVANE_HOMOGENEOUSMATERIAL_H
