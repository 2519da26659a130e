// Core-shell particles.
#include "ParticleCoreShell.h"

#include "Bin1DCVector.h"
#include "Exceptions.h"
#include "IFormFactor.h"

#include <memory>
#include <ostream>

namespace {

//! The amplitude of a core-shell particle in a medium of index n_a:
//! F_shell (n_a^2 - n_shell^2) + F_core exp(i q.r_core) (n_shell^2 - n_core^2),
//! q = k_i - (midpoint of the outgoing bin). Owns clones of both shapes; copies are deep.
class FormFactorCoreShell : public IFormFactor {
public:
    // Computes the scattering amplitude of a particle built from an enclosing shell shape and a
    // core shape, and provides the particle that creates this calculation. ParticleCoreShell keeps
    // its own clones of both parts and exposes them as children; createFormFactor() passes their
    // shapes and indices on to this class. The constructor clones the shapes again, so a form
    // factor stays valid after its particle is changed or deleted.
    FormFactorCoreShell(const IFormFactor& shell, const IFormFactor& core, const kvector_t& core_position,
                        const complex_t& shell_index, const complex_t& core_index,
                        const complex_t& ambient_index)
        : mp_shell(shell.clone()), mp_core(core.clone()), m_core_position(core_position),
          m_shell_index(shell_index), m_core_index(core_index), m_ambient_index(ambient_index)
    {
        setName("FormFactorCoreShell");
    }
    FormFactorCoreShell* clone() const override
    {
        // Goes through the constructor because the unique_ptr members rule out a default copy; the
        // shapes are cloned there.
        return new FormFactorCoreShell(*mp_shell, *mp_core, m_core_position, m_shell_index,
                                       m_core_index, m_ambient_index);
    }
    void setAmbientRefractiveIndex(const complex_t& ambient_index) override
    {
        m_ambient_index = ambient_index;
    }
    complex_t evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                       double alpha_f) const override
    {
        cvector_t q = k_i - k_f_bin.getMidPoint();
        // A core at the origin gives the factor 1. With a complex q the modulus is exp(-Im(q.r)),
        // so it need not be 1.
        complex_t phase = std::exp(complex_t(0.0, 1.0) * q.dot(m_core_position));
        // Both contrasts are worked out on each call, so a new ambient index takes effect at the
        // next evaluation.
        complex_t shell_contrast = m_ambient_index * m_ambient_index - m_shell_index * m_shell_index;
        complex_t core_contrast = m_shell_index * m_shell_index - m_core_index * m_core_index;
        // The shell shape also fills the core's region, and the second term corrects the index
        // there. With indices 1 (ambient), 2 (shell) and 3 (core) the contrasts are -3 and -5;
        // inside the core they add up to -8 = 1 - 9, the contrast of core against ambient. Equal
        // shell and core indices cancel the second term.
        return shell_contrast * mp_shell->evaluate(k_i, k_f_bin, alpha_i, alpha_f) +
               core_contrast * phase * mp_core->evaluate(k_i, k_f_bin, alpha_i, alpha_f);
    }
    int getNumberOfStochasticParameters() const override
    {
        return mp_shell->getNumberOfStochasticParameters() + mp_core->getNumberOfStochasticParameters();
    }
    // Volume, height and radius come from the shell alone, whose shape already encloses the core;
    // adding the core's volume would count it twice.
    double getVolume() const override { return mp_shell->getVolume(); }
    double getHeight() const override { return mp_shell->getHeight(); }
    double getRadius() const override { return mp_shell->getRadius(); }

private:
    std::unique_ptr<IFormFactor> mp_shell;
    std::unique_ptr<IFormFactor> mp_core;
    kvector_t m_core_position;
    complex_t m_shell_index;
    complex_t m_core_index;
    complex_t m_ambient_index;
};

} // namespace

ParticleCoreShell::ParticleCoreShell(const Particle& shell, const Particle& core,
                                     const kvector_t& relative_core_position)
    : Particle(shell.getRefractiveIndex(), *shell.getSimpleFormFactor()), mp_shell(shell.clone()),
      mp_core(core.clone()), m_relative_core_position(relative_core_position)
{
    setName("ParticleCoreShell");
    // The shape the base holds stands for the whole particle's outline; the two parts are
    // children of their own for the parameter tree.
    deregisterChild(mp_form_factor.get());
    // Separate names tell the two parts apart among the children.
    mp_shell->setName("ParticleShell");
    mp_core->setName("ParticleCore");
    registerChild(mp_shell.get());
    registerChild(mp_core.get());
}

ParticleCoreShell::ParticleCoreShell(const ParticleCoreShell& other)
    : Particle(other), mp_shell(other.mp_shell->clone()), mp_core(other.mp_core->clone()),
      m_relative_core_position(other.m_relative_core_position)
{
    // The base copy constructor has just registered its cloned shape, so it must be taken out
    // again, as in the other constructor, to leave shell and core as the children.
    deregisterChild(mp_form_factor.get());
    registerChild(mp_shell.get());
    registerChild(mp_core.get());
}

ParticleCoreShell::~ParticleCoreShell() = default;

ParticleCoreShell* ParticleCoreShell::clone() const
{
    return new ParticleCoreShell(*this);
}

IFormFactor* ParticleCoreShell::createFormFactor(const complex_t& ambient_refractive_index) const
{
    // Reads indices and shapes from the two parts, not from the base's copies, so changes made to
    // the parts reach the amplitude. The caller owns the result.
    return new FormFactorCoreShell(*mp_shell->getSimpleFormFactor(), *mp_core->getSimpleFormFactor(),
                                   m_relative_core_position, mp_shell->getRefractiveIndex(),
                                   mp_core->getRefractiveIndex(), ambient_refractive_index);
}

void ParticleCoreShell::print(std::ostream& ostr) const
{
    ostr << getName() << " " << static_cast<const void*>(this) << " shell n="
         << mp_shell->getRefractiveIndex() << " core n=" << mp_core->getRefractiveIndex()
         << " core position=" << m_relative_core_position;
}
