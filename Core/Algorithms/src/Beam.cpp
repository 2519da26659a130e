/*
 * Holds a monochromatic beam as wavelength, two angles and intensity, and turns them into the
 * incoming wave vector. The setters reject bad values before storing them, while checkParameters()
 * tests the stored fields again, including the case of a beam never set. The fields are also
 * registered by address in the parameter pool, so each object has to register its own after
 * construction, copying or assignment.
 */
#include "Beam.h"

#include "Exceptions.h"

#include <cmath>
#include <sstream>

// Wavelength 0 marks a beam not yet defined; setParameters() cannot store it, so checkParameters()
// can recognise it.
Beam::Beam() : IParameterized("Beam"), m_wavelength(0.0), m_alpha_i(0.0), m_phi_i(0.0), m_intensity(1.0)
{
    init_parameters();
}

Beam::Beam(const Beam& other)
    : IParameterized(other), m_wavelength(other.m_wavelength), m_alpha_i(other.m_alpha_i),
      m_phi_i(other.m_phi_i), m_intensity(other.m_intensity)
{
    // Registers this object's fields, so that the pool does not refer to those of the copied beam.
    init_parameters();
}

Beam& Beam::operator=(const Beam& other)
{
    if (this != &other) {
        IParameterized::operator=(other);
        m_wavelength = other.m_wavelength;
        m_alpha_i = other.m_alpha_i;
        m_phi_i = other.m_phi_i;
        m_intensity = other.m_intensity;
        init_parameters();
    }
    return *this;
}

void Beam::init_parameters()
{
    // Emptied first because assignment runs this on a pool that already has entries.
    getParameterPool()->clear();
    getParameterPool()->registerParameter("wavelength", &m_wavelength);
    getParameterPool()->registerParameter("alpha_i", &m_alpha_i);
    getParameterPool()->registerParameter("phi_i", &m_phi_i);
    getParameterPool()->registerParameter("intensity", &m_intensity);
}

void Beam::setParameters(double wavelength, double alpha_i, double phi_i)
{
    // The negated comparison also catches NaN, for which every ordering test is false; isfinite
    // then excludes infinity.
    if (!(wavelength > 0.0) || !std::isfinite(wavelength)) {
        std::ostringstream msg;
        msg << "Beam::setParameters() -> Error! The wavelength " << wavelength
            << " nm is not a finite value > 0.";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    if (!std::isfinite(alpha_i) || !std::isfinite(phi_i)) {
        std::ostringstream msg;
        msg << "Beam::setParameters() -> Error! The angles alpha_i = " << alpha_i
            << " and phi_i = " << phi_i << " must be finite.";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    // Reached only after both checks, so a rejected call leaves the previous beam intact.
    m_wavelength = wavelength;
    m_alpha_i = alpha_i;
    m_phi_i = phi_i;
}

void Beam::setIntensity(double intensity)
{
    // Zero is accepted here, unlike for the wavelength.
    if (!(intensity >= 0.0) || !std::isfinite(intensity)) {
        std::ostringstream msg;
        msg << "Beam::setIntensity() -> Error! The intensity " << intensity
            << " is not a finite value >= 0.";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    m_intensity = intensity;
}

double Beam::getWavenumber() const
{
    // Needs a wavelength set beforehand: the initial 0 would give infinity.
    return 2.0 * M_PI / m_wavelength;
}

kvector_t Beam::getCentralK() const
{
    const double k = getWavenumber();
    // The vector has length k for any angles, and a negative alpha_i makes z negative. For 0.1 nm,
    // alpha_i = -0.00349 and phi_i = 0, k is 62.83 and the vector about (62.83, 0, -0.219) nm^-1.
    return kvector_t(k * std::cos(m_alpha_i) * std::cos(m_phi_i),
                     k * std::cos(m_alpha_i) * std::sin(m_phi_i), k * std::sin(m_alpha_i));
}

cvector_t Beam::getCentralCK() const
{
    const kvector_t k = getCentralK();
    return cvector_t(k.x, k.y, k.z);
}

void Beam::checkParameters() const
{
    // Tested before the general range check, which would also reject 0 but with a less helpful
    // message.
    if (m_wavelength == 0.0)
        throw Exceptions::RuntimeErrorException(
            "Beam::checkParameters() -> Error! No beam defined: call setBeamParameters(wavelength, "
            "alpha_i, phi_i) first.");
    if (!(m_wavelength > 0.0) || !std::isfinite(m_wavelength)) {
        std::ostringstream msg;
        msg << "Beam::checkParameters() -> Error! The wavelength " << m_wavelength
            << " nm is not a finite value > 0.";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    if (!std::isfinite(m_alpha_i) || !std::isfinite(m_phi_i)) {
        std::ostringstream msg;
        msg << "Beam::checkParameters() -> Error! The angles alpha_i = " << m_alpha_i
            << " and phi_i = " << m_phi_i << " must be finite.";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    if (!(m_intensity >= 0.0) || !std::isfinite(m_intensity)) {
        std::ostringstream msg;
        msg << "Beam::checkParameters() -> Error! The intensity " << m_intensity
            << " is not a finite value >= 0.";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
}
