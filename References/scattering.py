"""Born and distorted-wave amplitudes of particles in the ambient (top) layer, and intensities.

A particle of index n_p in a medium of index n_a scatters with the potential k^2 (n_a^2 - n_p^2);
its Born amplitude is (k^2 / 4 pi) (n_a^2 - n_p^2) F(q), q = k_i - k_f, and the differential
cross-section per unit area of the sample is the surface density (particles per nm^2, 1 unless
given) times the intensity per particle of the assembly (module assembly) of these amplitudes.

Distorted waves (DWBA): over a layer stack the incoming field at the particle is
e^{-i kz_i z} + R_i e^{+i kz_i z} and the time-reversed outgoing one e^{-i kz_f z} + R_f e^{+i kz_f z}
(kz > 0 the normal components in the ambient layer, R the stack's reflection amplitudes from the
module optics), so a particle at z = 0 scatters with
    F(q_par, -kz_i - kz_f) + R_i F(q_par, kz_i - kz_f) + R_f F(q_par, -kz_i + kz_f) + R_i R_f F(q_par, kz_i + kz_f).
Without a stack below (a single layer) only the first term is left (Born approximation).
Cells with alpha_f < 0 stay dark.
"""
import numpy as np

from . import optics


class Stack:
    """The layer stack under the particles: refractive indices, top (ambient) first."""

    def __init__(self, indices, thicknesses=None, sigmas=None):
        self.indices = [complex(n) for n in indices]
        self.thicknesses = thicknesses if thicknesses is not None else [0.0] * len(self.indices)
        self.sigmas = sigmas

    @property
    def ambient(self):
        return self.indices[0]


class Scattering:
    """The geometry of one map: the detector and the stack; gives the scattering vectors of the
    four distorted-wave terms and their weights."""

    def __init__(self, detector, stack):
        self.det = detector
        self.stack = stack
        k = detector.k
        self.qx, self.qy = detector.q_par()
        n_a2 = stack.ambient ** 2
        kz_i = optics.physical_root((n_a2 - 1.0) * k * k + (k * np.sin(detector.alpha_i)) ** 2)
        kz_f = optics.physical_root((n_a2 - 1.0) * k * k + (k * np.sin(detector.ALPHA)) ** 2)
        if len(stack.indices) == 1:
            self.terms = [(1.0, -kz_i - kz_f)]
        else:
            _, _, R_in = optics.layer_amplitudes(stack.indices, stack.thicknesses, k,
                                                 np.array([np.sin(detector.alpha_i)]), stack.sigmas)
            _, _, R_out = optics.layer_amplitudes(stack.indices, stack.thicknesses, k,
                                                  np.sin(detector.ALPHA), stack.sigmas)
            Ri, Rf = R_in[0][0], R_out[0]
            self.terms = [(1.0, -kz_i - kz_f), (Ri, kz_i - kz_f), (Rf, -kz_i + kz_f),
                          (Ri * Rf, kz_i + kz_f)]
        self.dark = detector.ALPHA < 0
        self.prefactor = (k * k / (4.0 * np.pi)) ** 2

    def amplitude(self, shape, n_particle, *args, n_medium=None, **kw):
        """The distorted-wave amplitude (without k^2/4pi) of a shape F(qx, qy, qz, *args)."""
        n_a = self.stack.ambient if n_medium is None else n_medium
        contrast = n_a * n_a - complex(n_particle) ** 2
        total = 0.0
        for weight, qz in self.terms:
            total = total + weight * shape(self.qx, self.qy, qz, *args, **kw)
        return contrast * total

    def intensity(self, per_particle, density=1.0):
        out = self.prefactor * density * np.asarray(per_particle, dtype=float)
        return np.where(self.dark, 0.0, out)
