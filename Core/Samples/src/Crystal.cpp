// Crystals and meso-crystals.
#include "Crystal.h"
#include "MesoCrystal.h"

#include "Exceptions.h"
#include "FormFactorCrystal.h"
#include "IFormFactor.h"
#include "Particle.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>

// Builds the form factor of a meso-crystal: an outer shape filled with a lattice whose cell holds
// a basis of particles. MesoCrystal::createFormFactor() passes its outer shape and the ambient
// index to the structure it owns; Crystal::createTotalFormFactor() then combines lattice, shape
// and Debye-Waller factor and adds the basis particles. The basis is cloned on construction, while
// MesoCrystal takes over the pointers it is given.
Crystal::Crystal(const LatticeBasis& lattice_basis, const Lattice& lattice)
    : m_dw_factor(0.0), m_lattice(lattice), mp_lattice_basis(lattice_basis.clone())
{
    setName("Crystal");
    registerChild(mp_lattice_basis.get());
    init_parameters();
}

// The cloned basis is registered as a child here, and init_parameters() runs again so that
// "dw_factor" refers to this object's field and not to the source's.
Crystal::Crystal(const Crystal& other)
    : IClusteredParticles(other), m_dw_factor(other.m_dw_factor), m_lattice(other.m_lattice),
      mp_lattice_basis(other.mp_lattice_basis->clone())
{
    registerChild(mp_lattice_basis.get());
    init_parameters();
}

Crystal::~Crystal() = default;

Crystal* Crystal::clone() const
{
    return new Crystal(*this);
}

void Crystal::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("dw_factor", &m_dw_factor);
}

void Crystal::setDWFactor(double dw_factor)
{
    // A rejected value leaves the old factor in place; 0 is accepted.
    if (!std::isfinite(dw_factor) || dw_factor < 0) {
        std::ostringstream message;
        message << "Crystal::setDWFactor() -> Error! The Debye-Waller factor " << dw_factor
                << " nm^2 is not valid: it must be a finite number >= 0.";
        throw Exceptions::LogicErrorException(message.str());
    }
    m_dw_factor = dw_factor;
}

// The caller owns the result. Until release() the unique_ptr holds it, so an exception from a
// basis particle does not leak it. A basis of two particles gives two addBasisFormFactor() calls,
// each with that particle's own positions.
IFormFactor* Crystal::createTotalFormFactor(const IFormFactor& meso_crystal_form_factor,
                                            const complex_t& ambient_refractive_index) const
{
    std::unique_ptr<FormFactorCrystal> p_result(
        new FormFactorCrystal(m_lattice, meso_crystal_form_factor, getDWFactor()));
    for (size_t i = 0; i < mp_lattice_basis->getNbrParticles(); ++i)
        p_result->addBasisFormFactor(
            mp_lattice_basis->getParticle(i)->createFormFactor(ambient_refractive_index),
            mp_lattice_basis->getParticlePositions(i));
    return p_result.release();
}

double Crystal::getDWFactor() const
{
    // Checked again on reading, because the field's address is registered as a parameter and a
    // write through it bypasses setDWFactor().
    if (!std::isfinite(m_dw_factor) || m_dw_factor < 0) {
        std::ostringstream message;
        message << "Crystal -> Error! The Debye-Waller factor " << m_dw_factor
                << " nm^2 is not valid: it must be a finite number >= 0.";
        throw Exceptions::LogicErrorException(message.str());
    }
    return m_dw_factor;
}

void Crystal::print(std::ostream& ostr) const
{
    // Reads the field directly, so an invalid factor can still be printed without throwing.
    ostr << getName() << " " << static_cast<const void*>(this) << " a1=" << m_lattice.getBasisVectorA()
         << " a2=" << m_lattice.getBasisVectorB() << " a3=" << m_lattice.getBasisVectorC()
         << " dw_factor=" << m_dw_factor;
}

// ---------------------------------------------------------------------------------------------

namespace {
//! The outer shape, handed on to the base; a null for either part throws.
IFormFactor* checkedFormFactor(const std::unique_ptr<IClusteredParticles>& p_particle_structure,
                               std::unique_ptr<IFormFactor>& p_form_factor)
{
    // Runs while the Particle base is being initialised, before the structure is moved into its
    // member, so both pointers can still be tested. On a throw neither has been released and the
    // unique_ptrs delete both.
    if (!p_particle_structure || !p_form_factor)
        throw Exceptions::NullPointerException(
            "MesoCrystal::MesoCrystal() -> Error! The crystal and the outer form factor must not be null.");
    return p_form_factor.release();
}
} // namespace

// Wraps both raw pointers at once, so a failure in the delegated constructor frees them.
MesoCrystal::MesoCrystal(IClusteredParticles* p_particle_structure, IFormFactor* p_form_factor)
    : MesoCrystal(std::unique_ptr<IClusteredParticles>(p_particle_structure),
                  std::unique_ptr<IFormFactor>(p_form_factor))
{
}

MesoCrystal::MesoCrystal(std::unique_ptr<IClusteredParticles> p_particle_structure,
                         std::unique_ptr<IFormFactor> p_form_factor)
    : Particle(complex_t(1.0, 0.0), checkedFormFactor(p_particle_structure, p_form_factor)),
      mp_particle_structure(std::move(p_particle_structure))
{
    setName("MesoCrystal");
    registerChild(mp_particle_structure.get());
}

MesoCrystal::MesoCrystal(const MesoCrystal& other)
    : Particle(other), mp_particle_structure(other.mp_particle_structure->clone())
{
    registerChild(mp_particle_structure.get());
}

MesoCrystal::~MesoCrystal() = default;

MesoCrystal* MesoCrystal::clone() const
{
    return new MesoCrystal(*this);
}

IFormFactor* MesoCrystal::createFormFactor(const complex_t& ambient_refractive_index) const
{
    return mp_particle_structure->createTotalFormFactor(*mp_form_factor, ambient_refractive_index);
}

void MesoCrystal::print(std::ostream& ostr) const
{
    ostr << getName() << " " << static_cast<const void*>(this) << " outer shape "
         << mp_form_factor->getName() << " " << *mp_particle_structure;
}
