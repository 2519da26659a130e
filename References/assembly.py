"""How the amplitudes of the particles of one decoration combine into an intensity per particle.

amps: list of complex arrays (one per particle kind, same shape), weights: the abundances
normalised to add up to 1, S: structure factor array.

  decoupling (DA):   I = sum_j w_j |F_j|^2 + |sum_j w_j F_j|^2 (S - 1)
  local monodisperse (LMA): I = sum_j w_j |F_j|^2 S
  coherent cluster / lattice basis: I = |sum_j m_j F_j exp(i q_par.r_j)|^2 S / sum_j m_j,
      m_j = abundance_j / mean abundance (the scattering unit is the whole set of entries)
  size-spacing correlation (SSCA; R. Lazzari, J. Appl. Cryst. 35 (2002) 406): a radial chain
      whose neighbour distance grows with the sizes, D_n = D + kappa (dR_n + dR_{n+1}) + Gaussian
      spread, dR = R - <R>. Summing the pair terms of the chain gives
      I = <|F|^2> + 2 Re[ <F* e^{i q kappa dR}> <F e^{i q kappa dR}> Phi / (1 - <e^{2 i q kappa dR}> Phi) ],
      Phi the paracrystal's characteristic function, q = |q_par|.
"""
import numpy as np


def normalised(abundances):
    a = np.asarray(abundances, dtype=float)
    return a / np.sum(a)


def decoupling(amps, weights, S=1.0):
    mean_sq = sum(w * np.abs(F) ** 2 for w, F in zip(weights, amps))
    mean = sum(w * F for w, F in zip(weights, amps))
    return mean_sq + np.abs(mean) ** 2 * (S - 1.0)


def local_monodisperse(amps, weights, S=1.0):
    return sum(w * np.abs(F) ** 2 for w, F in zip(weights, amps)) * S


def coherent(amps, abundances, positions, qx, qy, S=1.0):
    ab = np.asarray(abundances, dtype=float)
    mult = ab / np.mean(ab)
    total = sum(m * F * np.exp(1j * (qx * x + qy * y)) for m, F, (x, y) in zip(mult, amps, positions))
    return np.abs(total) ** 2 * S / np.sum(mult)


def ssca(amps, weights, radii, kappa, phi, q):
    w = np.asarray(weights)
    mean_r = np.sum(w * np.asarray(radii))
    mean_sq = sum(wj * np.abs(F) ** 2 for wj, F in zip(w, amps))
    e = [np.exp(1j * q * kappa * (r - mean_r)) for r in radii]
    a = sum(wj * np.conj(F) * ej for wj, F, ej in zip(w, amps, e))
    b = sum(wj * F * ej for wj, F, ej in zip(w, amps, e))
    c = sum(wj * ej * ej for wj, ej in zip(w, e))
    return mean_sq + 2.0 * (a * b * phi / (1.0 - c * phi)).real
