// Beam: the incoming beam of a simulation: its wavelength, its direction (the grazing angle alpha_i,
// passed negative because the beam goes down onto the sample, and the azimuth phi_i) and its
// intensity, which scales the simulated map. Its parameters "wavelength", "alpha_i", "phi_i" and
// "intensity" belong to the simulation's parameter tree (".../Beam/intensity").
#ifndef KORVANE_BEAM_H
#define KORVANE_BEAM_H

#include "IParameterized.h"
#include "SampleTypes.h"

class Beam : public IParameterized {
public:
    //! Wavelength 0 (unset), angles 0, intensity 1.
    Beam();
    Beam(const Beam& other);
    Beam& operator=(const Beam& other);
    virtual ~Beam() {}

    //! Wavelength (nm), alpha_i and phi_i (rad). A wavelength that is not a finite number > 0,
    //! or an angle that is not finite, throws Exceptions::RuntimeErrorException naming the value;
    //! the beam is then unchanged.
    void setParameters(double wavelength, double alpha_i, double phi_i);
    //! A negative or not finite intensity throws Exceptions::RuntimeErrorException.
    void setIntensity(double intensity);

    double getWavelength() const { return m_wavelength; }
    double getAlpha() const { return m_alpha_i; }
    double getPhi() const { return m_phi_i; }
    double getIntensity() const { return m_intensity; }

    //! 2 pi / wavelength (nm^-1).
    double getWavenumber() const;
    //! The vacuum wave vector k (cos alpha_i cos phi_i, cos alpha_i sin phi_i, sin alpha_i).
    kvector_t getCentralK() const;
    //! The same as a complex vector.
    cvector_t getCentralCK() const;

    //! Throws Exceptions::RuntimeErrorException when the values (also when written through the
    //! parameter tree) do not make a beam: no wavelength set, a wavelength <= 0, values that are
    //! not finite.
    void checkParameters() const;

protected:
    virtual void init_parameters();

private:
    double m_wavelength; //!< nm
    double m_alpha_i;    //!< rad, negative for a beam going down
    double m_phi_i;      //!< rad
    double m_intensity;  //!< scale of the map
};

#endif // KORVANE_BEAM_H
