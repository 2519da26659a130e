// Particles.
#include "Particle.h"

#include "Exceptions.h"
#include "FormFactorDecoratorRefractiveIndex.h"
#include "IFormFactor.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>

namespace {
// Combines a refractive index with an owned shape and turns the pair, on request, into a form
// factor for a given surrounding medium. The constructors let an index through only if its real
// and imaginary parts are both finite, and they register the shape as a child afterwards. The
// child list merely refers to the shape, while mp_form_factor owns it, so replacing the shape has
// to update both. Copies clone the shape and share nothing with their source.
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
    // The member already owns the shape here, so an exception from this check or the next one
    // deletes it.
    if (!mp_form_factor)
        throw Exceptions::NullPointerException("Particle::Particle() -> Error! The form factor is null.");
    checkRefractiveIndex(refractive_index);
    registerChild(mp_form_factor.get());
}

Particle::Particle(const complex_t& refractive_index, const IFormFactor& form_factor)
    : m_refractive_index(refractive_index)
{
    setName("Particle");
    checkRefractiveIndex(refractive_index);
    // The caller keeps its form factor; the particle works on this clone, made only once the index
    // is accepted.
    mp_form_factor.reset(form_factor.clone());
    registerChild(mp_form_factor.get());
}

Particle::Particle(const Particle& other)
    : ICompositeSample(other), m_refractive_index(other.m_refractive_index),
      mp_form_factor(other.mp_form_factor ? other.mp_form_factor->clone() : nullptr)
{
    // The copied base starts without children, so the clone must be registered here; a null shape
    // is ignored.
    registerChild(mp_form_factor.get());
    init_parameters();
}

Particle::~Particle() = default;

Particle* Particle::clone() const
{
    return new Particle(*this);
}

IFormFactor* Particle::createFormFactor(const complex_t& ambient_refractive_index) const
{
    // Holds the decorator until release(), so it is deleted if setting the ambient index throws;
    // afterwards the caller owns it.
    std::unique_ptr<FormFactorDecoratorRefractiveIndex> p_ff(
        new FormFactorDecoratorRefractiveIndex(mp_form_factor->clone(), m_refractive_index));
    p_ff->setAmbientRefractiveIndex(ambient_refractive_index);
    return p_ff.release();
}

void Particle::setSimpleFormFactor(IFormFactor* p_form_factor)
{
    if (!p_form_factor)
        throw Exceptions::NullPointerException(
            "Particle::setSimpleFormFactor() -> Error! The form factor is null.");
    // Must come before ownership is taken: wrapping the current shape a second time would end in a
    // double delete.
    if (p_form_factor == mp_form_factor.get())
        return;
    std::unique_ptr<IFormFactor> owned(p_form_factor);
    // The move below deletes the old shape, so it has to leave the child list first, or the list
    // would keep a dangling pointer.
    deregisterChild(mp_form_factor.get());
    mp_form_factor = std::move(owned);
    registerChild(mp_form_factor.get());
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
