// Materials.
#include "HomogeneousMaterial.h"

#include "Exceptions.h"

#include <cmath>
#include <ostream>
#include <sstream>

// Prints materials by name and refractive index, and constructs homogeneous ones only from an
// index whose two parts are finite.
void IMaterial::print(std::ostream& ostr) const
{
    ostr << getName() << " " << getRefractiveIndex();
}

HomogeneousMaterial::HomogeneousMaterial(const std::string& name,
                                         const std::complex<double>& refractive_index)
    : IMaterial(name), m_refractive_index(refractive_index)
{
    // NaN and infinity are refused in either part; sign and size are not restricted. The throw
    // leaves no object behind.
    if (!std::isfinite(refractive_index.real()) || !std::isfinite(refractive_index.imag())) {
        std::ostringstream message;
        message << "HomogeneousMaterial::HomogeneousMaterial() -> Error! Material '" << name
                << "' has a refractive index that is not a finite number: " << refractive_index;
        throw Exceptions::LogicErrorException(message.str());
    }
}

// Delegates, so the same finiteness check covers an index given as two numbers.
HomogeneousMaterial::HomogeneousMaterial(const std::string& name, double refractive_index_real,
                                         double refractive_index_imag)
    : HomogeneousMaterial(name, std::complex<double>(refractive_index_real, refractive_index_imag))
{
}
