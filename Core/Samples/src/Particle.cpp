// Particles.
#include "Particle.h"

#include "Exceptions.h"
#include "FormFactorDecoratorRefractiveIndex.h"
#include "IFormFactor.h"

#include <cmath>
#include <ostream>
#include <sstream>

namespace {
void checkRefractiveIndex(const complex_t& refractive_index)
{
    if (std::isfinite(refractive_index.real()) && std::isfinite(refractive_index.imag()))
        return;
    std::ostringstream message;
    message << "Particle::Particle() -> Error! The refractive index " << refractive_index
            << " is not a finite number.";
    throw Exceptions::LogicErrorException(message.str());
}
} // namespace

Particle::Particle(const complex_t& refractive_index, IFormFactor* p_form_factor)
    : m_refractive_index(refractive_index), mp_form_factor(p_form_factor)
{
    setName("Particle");
    if (!mp_form_factor)
        throw Exceptions::NullPointerException("Particle::Particle() -> Error! The form factor is null.");
    try {
        checkRefractiveIndex(refractive_index);
    } catch (...) {
        delete mp_form_factor; // taken over: nobody else deletes it
        throw;
    }
    registerChild(mp_form_factor);
}

Particle::Particle(const complex_t& refractive_index, const IFormFactor& form_factor)
    : m_refractive_index(refractive_index), mp_form_factor(nullptr)
{
    setName("Particle");
    checkRefractiveIndex(refractive_index);
    mp_form_factor = form_factor.clone();
    registerChild(mp_form_factor);
}

Particle::Particle(const Particle& other)
    : ICompositeSample(other), m_refractive_index(other.m_refractive_index),
      mp_form_factor(other.mp_form_factor ? other.mp_form_factor->clone() : nullptr)
{
    registerChild(mp_form_factor);
    init_parameters();
}

Particle::~Particle()
{
    delete mp_form_factor;
}

Particle* Particle::clone() const
{
    return new Particle(*this);
}

IFormFactor* Particle::createFormFactor(const complex_t& ambient_refractive_index) const
{
    FormFactorDecoratorRefractiveIndex* p_ff =
        new FormFactorDecoratorRefractiveIndex(mp_form_factor->clone(), m_refractive_index);
    p_ff->setAmbientRefractiveIndex(ambient_refractive_index);
    return p_ff;
}

void Particle::setSimpleFormFactor(IFormFactor* p_form_factor)
{
    if (!p_form_factor)
        throw Exceptions::NullPointerException(
            "Particle::setSimpleFormFactor() -> Error! The form factor is null.");
    if (p_form_factor == mp_form_factor)
        return;
    deregisterChild(mp_form_factor);
    delete mp_form_factor;
    mp_form_factor = p_form_factor;
    registerChild(mp_form_factor);
}

bool Particle::hasDistributedFormFactor() const
{
    return mp_form_factor && mp_form_factor->isDistributedFormFactor();
}

void Particle::print(std::ostream& ostr) const
{
    ostr << getName() << " " << static_cast<const void*>(this) << " n=" << m_refractive_index;
    if (mp_form_factor)
        ostr << " " << mp_form_factor->getName();
}
