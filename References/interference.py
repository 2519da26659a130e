"""Structure factors S(q_par) of particle arrangements, each from its defining sum.

Only the in-plane part of the scattering vector enters; arrays qx, qy are real.

1D paracrystal (Hosemann; radial, so q = |q_par|): neighbour distances independent and Gaussian
of mean D and standard deviation w, the correlation damped by exp(-D/L) per neighbour:
    Phi(q) = exp(-q^2 w^2 / 2) exp(-D/L) exp(i q D),
    S = 1 + 2 Re sum_{n >= 1} Phi^n = Re[(1 + Phi)/(1 - Phi)]   (the geometric series summed).

2D paracrystal: the product of two 1D paracrystals along a1 = L1 (cos xi, sin xi) and
a2 = L2 (cos(xi + alpha), sin(xi + alpha)), Phi_i = P_i(q) exp(i q.a_i) exp(-L_i / L_damp),
P_i the Fourier transform of the neighbour's spread around a_i in the frame of a_i (first axis
along a_i, turned further by the distribution's own angle). A finite chain of N_i = D_i / L_i
sites gives the explicit sum S_i = 1 + (2/N) sum_{n=1}^{N-1} (N - n) Re Phi^n.

2D lattice: sites R = m a1 + n a2 whose positional correlation decays as w(R) (w(0) = 1):
    S(q) = sum_R w(R) exp(i q.R)
(by Poisson summation the same as (1/A) sum_G W(q - G), W the transform of w); the sum is done
in real space, where the Cauchy decay w = exp(-sqrt((x'/l1)^2 + (y'/l2)^2)) falls off
exponentially, out to w < 1e-19 (x', y' in the decay's frame turned by gamma).
"""
import numpy as np


def cauchy_2d(qx, qy, wx, wy, gamma=0.0):
    """Fourier transform (normalised to 1 at 0) of the Cauchy distribution
    exp(-sqrt((x/wx)^2 + (y/wy)^2)) in a frame turned by gamma: (1 + qx'^2 wx^2 + qy'^2 wy^2)^-3/2."""
    c, s = np.cos(gamma), np.sin(gamma)
    qxp = c * qx + s * qy
    qyp = -s * qx + c * qy
    return (1.0 + (qxp * wx) ** 2 + (qyp * wy) ** 2) ** -1.5


def log_cauchy_2d(qx, qy, wx, wy, gamma=0.0):
    """The logarithm of cauchy_2d, -3/2 log1p(qx'^2 wx^2 + qy'^2 wy^2), exact near q = 0."""
    c, s = np.cos(gamma), np.sin(gamma)
    qxp = c * qx + s * qy
    qyp = -s * qx + c * qy
    return -1.5 * np.log1p((qxp * wx) ** 2 + (qyp * wy) ** 2)


def one_minus_exp(z):
    """1 - exp(z) for complex z without the loss of digits near z = 0:
    -(expm1(a) cos b - 2 sin^2(b/2)) - i e^a sin b for z = a + i b."""
    a, b = np.real(z), np.imag(z)
    return -(np.expm1(a) * np.cos(b) - 2.0 * np.sin(0.5 * b) ** 2) - 1j * np.exp(a) * np.sin(b)


def paracrystal_1d_exponent(q, D, w, L):
    """log Phi(q) of the 1D paracrystal."""
    return -0.5 * (q * w) ** 2 - (D / L if L > 0 else 0.0) + 1j * q * D


def paracrystal_1d_phi(q, D, w, L):
    return np.exp(paracrystal_1d_exponent(q, D, w, L))


def infinite_chain(log_phi):
    """Re[(1 + Phi)/(1 - Phi)] for Phi = exp(log_phi), with 1 - Phi taken without cancellation."""
    d = one_minus_exp(log_phi)
    return ((2.0 - d) / d).real


def paracrystal_1d(qx, qy, D, w, L):
    """Infinite radial 1D paracrystal."""
    return infinite_chain(paracrystal_1d_exponent(np.hypot(qx, qy), D, w, L))


def finite_chain(log_phi, N):
    """S of N sites, 1 + (2/N) sum_{n=1}^{N-1} (N - n) Re Phi^n, summed explicitly, each power
    taken as exp(n log Phi) so that it keeps its digits where Phi is close to 1."""
    log_phi = np.asarray(log_phi, dtype=complex)
    flat = log_phi.ravel()
    out = np.empty(flat.shape)
    n = np.arange(1, N)
    weights = (N - n) / N
    for start in range(0, flat.size, 256):
        p = flat[start:start + 256, None]
        out[start:start + 256] = 1.0 + 2.0 * np.sum(weights * np.exp(n * p).real, axis=1)
    return out.reshape(log_phi.shape)


def paracrystal_2d(qx, qy, L1, L2, alpha, xi, pdf1, pdf2, damping=0.0, domain1=0.0, domain2=0.0):
    """pdf1, pdf2: (wx, wy, gamma) of Cauchy distributions; domains 0 mean infinite chains."""
    S = np.ones(np.shape(qx))
    for L, angle, pdf, domain in ((L1, xi, pdf1, domain1), (L2, xi + alpha, pdf2, domain2)):
        ax, ay = L * np.cos(angle), L * np.sin(angle)
        wx, wy, gamma = pdf
        log_phi = log_cauchy_2d(qx, qy, wx, wy, angle + gamma) + 1j * (qx * ax + qy * ay) - (L / damping if damping > 0 else 0.0)
        if domain > 0:
            N = int(round(domain / L))
            if abs(N - domain / L) > 1e-9:
                raise ValueError("domain size %g is not a whole number of lattice lengths %g"
                                 % (domain, L))
            S = S * finite_chain(log_phi, N)
        else:
            S = S * infinite_chain(log_phi)
    return S


def lattice_2d(qx, qy, L1, L2, alpha, xi, l1, l2, gamma=0.0, cut=45.0):
    """2D lattice with the Cauchy decay of lengths l1, l2 (frame turned by gamma); real-space sum
    over every site with sqrt((x'/l1)^2 + (y'/l2)^2) <= cut."""
    a1 = np.array([L1 * np.cos(xi), L1 * np.sin(xi)])
    a2 = np.array([L2 * np.cos(xi + alpha), L2 * np.sin(xi + alpha)])
    reach = cut * max(l1, l2)
    area = abs(a1[0] * a2[1] - a1[1] * a2[0])
    # enough indices to cover the disc of radius 'reach'
    mmax = int(np.ceil(reach * np.hypot(*a2) / area)) + 1
    nmax = int(np.ceil(reach * np.hypot(*a1) / area)) + 1
    m, n = np.meshgrid(np.arange(-mmax, mmax + 1), np.arange(-nmax, nmax + 1), indexing="ij")
    x = (m * a1[0] + n * a2[0]).ravel()
    y = (m * a1[1] + n * a2[1]).ravel()
    c, s = np.cos(gamma), np.sin(gamma)
    rho = np.hypot((c * x + s * y) / l1, (-s * x + c * y) / l2)
    # one site of each pair R, -R (the sum is real: w is even), the origin on its own
    keep = (rho <= cut) & ((x > 0) | ((x == 0) & (y > 0)))
    x, y, wgt = x[keep], y[keep], np.exp(-rho[keep])
    qx = np.asarray(qx, dtype=float)
    qy = np.asarray(qy, dtype=float)
    flat_x, flat_y = qx.ravel(), qy.ravel()
    out = np.empty(flat_x.shape)
    for start in range(0, flat_x.size, 200):
        phase = np.outer(flat_x[start:start + 200], x) + np.outer(flat_y[start:start + 200], y)
        out[start:start + 200] = 1.0 + 2.0 * (np.cos(phase) @ wgt)
    return out.reshape(qx.shape)
