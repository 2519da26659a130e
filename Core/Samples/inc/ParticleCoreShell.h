// ParticleCoreShell: a particle made of a shell and a core inside it, at a position relative to
// the shell's origin. Its amplitude in a medium of index n_a is
//   F_shell(q) (n_a^2 - n_shell^2) + F_core(q) exp(i q.r_core) (n_shell^2 - n_core^2).
// It is a Particle (for decorations) whose own index and shape are the shell's.
//
// Copies are deep.
#ifndef KORVANE_PARTICLECORESHELL_H
#define KORVANE_PARTICLECORESHELL_H

#include "Particle.h"

class ParticleCoreShell : public Particle {
public:
    //! Copies shell and core.
    ParticleCoreShell(const Particle& shell, const Particle& core,
                      const kvector_t& relative_core_position);
    ParticleCoreShell(const ParticleCoreShell& other);
    virtual ~ParticleCoreShell();

    virtual ParticleCoreShell* clone() const;

    virtual IFormFactor* createFormFactor(const complex_t& ambient_refractive_index) const;
    virtual bool hasDistributedFormFactor() const { return false; }

    const Particle* getShellParticle() const { return mp_shell.get(); }
    const Particle* getCoreParticle() const { return mp_core.get(); }
    kvector_t getRelativeCorePosition() const { return m_relative_core_position; }

    virtual void print(std::ostream& ostr) const;

private:
    ParticleCoreShell& operator=(const ParticleCoreShell&) = delete;

    std::unique_ptr<Particle> mp_shell;
    std::unique_ptr<Particle> mp_core;
    kvector_t m_relative_core_position;
};

#endif // KORVANE_PARTICLECORESHELL_H
