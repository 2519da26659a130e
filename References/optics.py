"""Fresnel amplitudes of a stack of homogeneous layers by 2 x 2 transfer matrices.

Layers are numbered from the top (ambient half-space, 0) to the bottom (substrate half-space,
N-1); z points up, interface j (between layers j and j+1) lies at z_j, z_0 = 0, each inner layer
having its thickness. In layer j the field of a wave of vacuum wave number k and in-plane
component k_par is
    T_j exp(-i kz_j (z - z_ref_j)) + R_j exp(+i kz_j (z - z_ref_j)),
kz_j = sqrt(n_j^2 k^2 - k_par^2) on the branch Im >= 0 (Re >= 0 when real), z_ref_j the top
interface of layer j (z_0 = 0 for the top layer). Boundary conditions: the field and its z
derivative are continuous at every interface; the substrate holds no up-going wave (R = 0) and
the incident amplitude is T_0 = 1.

A rough interface (rms sigma) multiplies the off-diagonal elements of its interface matrix by the
Nevot-Croce factor exp(-2 kz_j kz_{j+1} sigma^2), which for a single interface multiplies the
reflection amplitude by that factor (L. Nevot and P. Croce, Rev. Phys. Appl. 15 (1980) 761).
"""
import numpy as np


def physical_root(x):
    """Square root with Im >= 0, and Re >= 0 when the result is real."""
    r = np.sqrt(np.asarray(x, dtype=complex))
    return np.where((r.imag < 0) | ((r.imag == 0) & (r.real < 0)), -r, r)


def layer_amplitudes(indices, thicknesses, k, sin_alpha, sigmas=None):
    """Amplitudes (kz, T, R) of every layer for waves of grazing angle alpha (|sin alpha| used).

    indices: refractive indices, top first; thicknesses: nm (the half-spaces' are ignored);
    sin_alpha: array of sines of the grazing angle; sigmas: rms roughness of interface j.
    Returns three arrays of shape (n_layers,) + sin_alpha.shape.
    """
    n = _indices(indices)
    s = np.abs(np.asarray(sin_alpha, dtype=float))
    kz2_vac = (k * s) ** 2
    kz = np.array([physical_root((nj * nj - 1.0) * k * k + kz2_vac) for nj in n])
    return _amplitudes(kz, thicknesses, sigmas)


def wavevector_amplitudes(indices, thicknesses, k_par, kz_vacuum, sigmas=None):
    """The same for a vacuum wave vector given by its components: in-plane k_par and normal
    kz_vacuum (its sign does not matter), nm^-1, arrays of one shape. In layer j
    kz_j^2 = n_j^2 |k|^2 - k_par^2, formed as (n_j^2 - 1) |k|^2 + kz_vacuum^2 with
    |k|^2 = k_par^2 + kz_vacuum^2: near a critical angle, where kz_j^2 nearly cancels, this keeps
    the digits of the normal component instead of those of the difference of two large squares.
    """
    n = _indices(indices)
    kp = np.asarray(k_par, dtype=float)
    kv = np.abs(np.asarray(kz_vacuum, dtype=float))
    k2 = kp * kp + kv * kv
    kz = np.array([physical_root((nj * nj - 1.0) * k2 + kv * kv) for nj in n])
    return _amplitudes(kz, thicknesses, sigmas)


def _indices(indices):
    n = np.asarray(indices, dtype=complex)
    if len(n) < 2:
        raise ValueError("a layer stack needs at least two layers, got %d" % len(n))
    return n


def _amplitudes(kz, thicknesses, sigmas):
    """(kz, T, R) of every layer from the normal components kz[j] of the wave in each layer."""
    nl = len(kz)
    sig = np.zeros(nl - 1) if sigmas is None else np.asarray(sigmas, dtype=float)
    d = np.array([0.0] + [float(t) for t in thicknesses[1:-1]] + [0.0]) if nl > 2 else np.zeros(2)
    # Work upwards from the substrate: (T, R) at the top interface of layer j+1 -> (T, R) at the
    # bottom interface of layer j -> at the top of layer j (phase over its thickness). The
    # continuity conditions are used multiplied by 2 kz_j, which keeps them finite at kz_j = 0
    # (grazing waves); the common factor is applied to the layers below as well and cancels in
    # the normalisation T_0 = 1.
    T = np.ones_like(kz[0])
    R = np.zeros_like(kz[0])
    Ts, Rs = [None] * nl, [None] * nl
    Ts[-1], Rs[-1] = T, R
    for j in range(nl - 2, -1, -1):
        a, b = kz[j], kz[j + 1]
        rough = np.exp(-2.0 * a * b * sig[j] ** 2)
        # continuity of psi and d psi / dz at the interface (local coordinate 0 there)
        # (two layers of one index make no interface: the identity, also for kz = 0)
        same = a == b
        Tb = np.where(same, T, (a + b) * T + (a - b) * rough * R)
        Rb = np.where(same, R, (a - b) * rough * T + (a + b) * R)
        scale = np.where(same, 1.0, 2 * a)
        for i in range(j + 1, nl):
            Ts[i], Rs[i] = Ts[i] * scale, Rs[i] * scale
        if j == 0:
            T, R = Tb, Rb  # the top layer is referred to its bottom interface z = 0
        else:
            # from the bottom of layer j (z_ref - d) to its top: exp(-i kz (z - z_ref))
            T, R = Tb * np.exp(-1j * a * d[j]), Rb * np.exp(1j * a * d[j])
        Ts[j], Rs[j] = T, R
    norm = Ts[0]
    Ts = np.array([t / norm for t in Ts])
    Rs = np.array([r / norm for r in Rs])
    return kz, Ts, Rs
