"""The reference maps of the IsGISAXS examples, one function per map, each returning
(detector, map) with the map indexed [i_phi, i_alpha].

The samples (lengths in nm, angles in radians):
  materials: air 1; substrate 0.999994 + 2e-8 i; particles 0.9994 + 2e-8 i unless stated.
  detector: 100 x 100 points from 0 to 2 degrees, beam 0.1 nm at alpha_i = -0.2 degrees, unless
  stated.
"""
import numpy as np

from . import assembly
from . import distributions
from . import formfactors as ff
from . import interference
from .geometry import DEG, Detector
from .scattering import Scattering, Stack

N_PARTICLE = 0.9994 + 2e-8j
AIR = 1.0
SUBSTRATE = 0.999994 + 2e-8j
ON_SUBSTRATE = Stack([AIR, SUBSTRATE])
IN_AIR = Stack([AIR])


def standard_detector(n=100, lo=0.0, hi=2 * DEG, **beam):
    return Detector(n, lo, hi, n, lo, hi, **beam)


def _single(det, stack, shape, *args, n=N_PARTICLE, S=1.0):
    sc = Scattering(det, stack)
    F = sc.amplitude(shape, n, *args)
    return det, sc.intensity(assembly.decoupling([F], [1.0], S))


def cylinders_with_size_distribution(det, stack, height, mean_radius, sd, n_samples, n_sd,
                                     structure=None, n_particle=N_PARTICLE, aspect_ratio=None):
    """Cylinders whose radii follow a sampled Gaussian (n_samples over mean +- n_sd sd), in the
    decoupling approximation with a structure factor (a function of qx, qy, e.g.
    lambda qx, qy: interference.paracrystal_1d(qx, qy, D, w, L); None: no interference). The
    height is fixed, or aspect_ratio times each radius when given. Works on any detector,
    also a single cut (a detector axis of one value)."""
    sc = Scattering(det, stack)
    radii, w = distributions.gaussian(mean_radius, sd, n_samples, n_sd)
    amps = [sc.amplitude(ff.cylinder, n_particle, height if aspect_ratio is None else aspect_ratio * R, R)
            for R in radii]
    S = 1.0 if structure is None else structure(sc.qx, sc.qy)
    return sc.intensity(assembly.decoupling(amps, w, S))


# Example 1: cylinders (H 5, R 5) and triangular prisms (H 5, half side 5), half each, on the
# substrate without interference; phi_f from -1 to 1 degree.
def ex1_two_types_of_islands():
    det = Detector(100, -1 * DEG, 1 * DEG, 100, 0.0, 2 * DEG)
    sc = Scattering(det, ON_SUBSTRATE)
    amps = [sc.amplitude(ff.cylinder, N_PARTICLE, 5.0, 5.0), sc.amplitude(ff.prism3, N_PARTICLE, 5.0, 5.0)]
    return det, sc.intensity(assembly.decoupling(amps, [0.5, 0.5]))


# Example 2: in air, cylinders of H 5 with radii Gaussian (5, sd 1; 150 samples over 3 sd), 95 %,
# and cylinders of H 10 with radii Gaussian (10, sd 0.2; 150 samples over 3 sd), 5 %.
def ex2_bimodal():
    det = standard_detector()
    sc = Scattering(det, IN_AIR)
    amps, weights = [], []
    for H, mean, sd, share in ((5.0, 5.0, 1.0, 0.95), (10.0, 10.0, 0.2, 0.05)):
        radii, w = distributions.gaussian(mean, sd, 150, 3)
        for R, wj in zip(radii, w):
            amps.append(sc.amplitude(ff.cylinder, N_PARTICLE, H, R))
            weights.append(share * wj)
    return det, sc.intensity(assembly.decoupling(amps, assembly.normalised(weights)))


# Example 3: cylinders H 5, R 5: on the substrate (DWBA), in air (BA), and in air with radii
# Gaussian (5, sd 1; 100 samples over 2 sd).
def ex3_cylinder_dwba():
    return _single(standard_detector(), ON_SUBSTRATE, ff.cylinder, 5.0, 5.0)


def ex3_cylinder_ba():
    return _single(standard_detector(), IN_AIR, ff.cylinder, 5.0, 5.0)


def ex3_cylinder_ba_size():
    det = standard_detector()
    return det, cylinders_with_size_distribution(det, IN_AIR, 5.0, 5.0, 1.0, 100, 2)


# Example 4: cylinders H 5, R 5 on the substrate; a 1D paracrystal (D 20, w 7, L 1000), and a
# hexagonal 2D paracrystal (L 20, 120 degrees, 1000 sites per direction, Cauchy (1, 1)).
def ex4_1ddl():
    det = standard_detector()
    qx, qy = det.q_par()
    return _single(det, ON_SUBSTRATE, ff.cylinder, 5.0, 5.0,
                   S=interference.paracrystal_1d(qx, qy, 20.0, 7.0, 1000.0))


def ex4_2ddl_hexagonal():
    det = standard_detector()
    qx, qy = det.q_par()
    S = interference.paracrystal_2d(qx, qy, 20.0, 20.0, 120 * DEG, 0.0, (1.0, 1.0, 0.0), (1.0, 1.0, 0.0),
                                    domain1=20000.0, domain2=20000.0)
    return _single(det, ON_SUBSTRATE, ff.cylinder, 5.0, 5.0, S=S)


# Example 6: cylinders H 5, R 5 on the substrate, on a square lattice of 10 nm with the Cauchy
# decay of lengths 300/2pi along the lattice's x and 100/2pi along y; the lattice basis entries add
# coherently. Plain, centred (second cylinder at (5, 5)), turned by 30 degrees (decay turned with
# it), and the average over the lattice turned by 0, 120 and 240 degrees (decay not turned).
L6 = (300 / (2 * np.pi), 100 / (2 * np.pi))


def _ex6(xi, gamma, positions):
    det = standard_detector()
    sc = Scattering(det, ON_SUBSTRATE)
    S = interference.lattice_2d(sc.qx, sc.qy, 10.0, 10.0, 90 * DEG, xi, L6[0], L6[1], gamma)
    F = sc.amplitude(ff.cylinder, N_PARTICLE, 5.0, 5.0)
    amps = [F] * len(positions)
    return det, sc.intensity(assembly.coherent(amps, [1.0] * len(positions), positions, sc.qx, sc.qy, S))


def ex6_lattice():
    return _ex6(0.0, 0.0, [(0.0, 0.0)])


def ex6_centered():
    return _ex6(0.0, 0.0, [(0.0, 0.0), (5.0, 5.0)])


def ex6_rotated():
    return _ex6(30 * DEG, 30 * DEG, [(0.0, 0.0)])


def ex6_variants():
    angles, w = distributions.uniform(3, 0.0, 240 * DEG)
    total = None
    for a, wj in zip(angles, w):
        det, m = _ex6(a, 0.0, [(0.0, 0.0)])
        total = wj * m if total is None else total + wj * m
    return det, total


# Example 7: ten boxes (1, m, 1), m = 1..5 twice, turned by 0, 10, ..., 90 degrees, at cycled
# in-plane positions, in air, forming one cluster whose amplitudes add coherently; detector 0 to
# 1 degree on both axes, alpha_i = 0.
def ex7_morphology():
    det = standard_detector(hi=1 * DEG, alpha_i=0.0)
    sc = Scattering(det, IN_AIR)
    cycle = [(0.0, 0.0), (5.0, 5.0), (-5.0, -5.0), (5.0, -5.0), (-5.0, 5.0)]
    amps, positions = [], []
    for k in range(10):
        m = k % 5 + 1
        shape = ff.rotated_z(ff.box, k * 10 * DEG)
        amps.append(sc.amplitude(shape, N_PARTICLE, 1.0, float(m), 1.0))
        positions.append(cycle[m - 1])
    return det, sc.intensity(assembly.coherent(amps, [0.5] * 10, positions, sc.qx, sc.qy))


# Example 8: cylinders H 5, R 5 on the substrate, square 2D paracrystal of 10 nm with 2000 sites
# per direction; Cauchy spreads (0.5, 2.0) along and across each lattice vector, and (0.5, 0.5).
def _ex8(w_across):
    det = standard_detector()
    qx, qy = det.q_par()
    pdf = (0.5, w_across, 0.0)
    S = interference.paracrystal_2d(qx, qy, 10.0, 10.0, 90 * DEG, 0.0, pdf, pdf,
                                    domain1=20000.0, domain2=20000.0)
    return _single(det, ON_SUBSTRATE, ff.cylinder, 5.0, 5.0, S=S)


def ex8_2ddl_lattice():
    return _ex8(2.0)


def ex8_2ddl_lattice2():
    return _ex8(0.5)


# Example 9: pyramids (H 5, half side 5, 54.73 degrees) on the substrate, as built and turned by
# 45 degrees about z.
def ex9_pyramid_z0():
    return _single(standard_detector(), ON_SUBSTRATE, ff.pyramid, 5.0, 5.0, 54.73 * DEG)


def ex9_pyramid_z45():
    return _single(standard_detector(), ON_SUBSTRATE, ff.rotated_z(ff.pyramid, 45 * DEG),
                   5.0, 5.0, 54.73 * DEG)


# Example 10: cylinders H 5, R 5 of index 0.99995 + 2e-8 i on a substrate 0.999995 + 2e-8 i, with
# a 1D paracrystal (D 20, w 7, L 1e7).
def ex10_para1dcyl():
    det = standard_detector()
    qx, qy = det.q_par()
    return _single(det, Stack([AIR, 0.999995 + 2e-8j]), ff.cylinder, 5.0, 5.0, n=0.99995 + 2e-8j,
                   S=interference.paracrystal_1d(qx, qy, 20.0, 7.0, 1e7))


# Example 11: in air, core-shell square prisms: shell H 8, R 8 of 0.9999 + 2e-8 i, core H 7, R 6
# of 0.99994 + 2e-8 i at the shell's origin.
def ex11_core_shell():
    det = standard_detector()
    sc = Scattering(det, IN_AIR)
    n_shell, n_core = 0.9999 + 2e-8j, 0.99994 + 2e-8j
    F = (sc.amplitude(ff.parallelepiped, n_shell, 8.0, 8.0)
         + sc.amplitude(ff.parallelepiped, n_core, 7.0, 6.0, n_medium=n_shell))
    return det, sc.intensity(np.abs(F) ** 2)


# Example 14: full spheres (R 5) of 0.99994 + 2e-8 i on a substrate 0.999994 + 2e-8 i, with a 1D
# paracrystal (D 15, w 5, L 1e7).
def ex14_fullsphere():
    det = standard_detector()
    qx, qy = det.q_par()
    return _single(det, Stack([AIR, 0.999994 + 2e-8j]), ff.truncated_sphere, 5.0, 10.0,
                   n=0.99994 + 2e-8j, S=interference.paracrystal_1d(qx, qy, 15.0, 5.0, 1e7))


# Example 15: in air, cylinders with H = R, radii Gaussian (5, sd 1.25; 30 samples over 2 sd),
# size-spacing correlation along a 1D paracrystal (D 15, w 5, L 1000, kappa 4.02698); detector
# 150 x 150 points from 0.05 to 1.5 degrees.
def ex15_ssca():
    det = standard_detector(150, 0.05 * DEG, 1.5 * DEG)
    sc = Scattering(det, IN_AIR)
    radii, w = distributions.gaussian(5.0, 1.25, 30, 2)
    amps = [sc.amplitude(ff.cylinder, N_PARTICLE, R, R) for R in radii]
    q = np.hypot(sc.qx, sc.qy)
    phi = interference.paracrystal_1d_phi(q, 15.0, 5.0, 1000.0)
    return det, sc.intensity(assembly.ssca(amps, w, radii, 4.02698, phi, q))


# The maps the comparison tests read: (example directory, file name, function).
MAPS = [
    ("ex-1", "isgi_2-types-of-islands-ewald.ima.gz", ex1_two_types_of_islands),
    ("ex-2", "isgi_bimodal.ima.gz", ex2_bimodal),
    ("ex-3", "isgi_cylinder_BA.ima.gz", ex3_cylinder_ba),
    ("ex-3", "isgi_cylinder_BA_size.ima.gz", ex3_cylinder_ba_size),
    ("ex-3", "isgi_cylinder_DWBA.ima.gz", ex3_cylinder_dwba),
    ("ex-4", "isgi_1DDL.ima.gz", ex4_1ddl),
    ("ex-4", "isgi_2DDLh.ima.gz", ex4_2ddl_hexagonal),
    ("ex-6", "isgi_lattice.ima.gz", ex6_lattice),
    ("ex-6", "isgi_centered.ima.gz", ex6_centered),
    ("ex-6", "isgi_rotated.ima.gz", ex6_rotated),
    ("ex-6", "isgi_variants.ima.gz", ex6_variants),
    ("ex-7", "isgi_morphology.ima.gz", ex7_morphology),
    ("ex-8", "isgi_2DDL_lattice.ima.gz", ex8_2ddl_lattice),
    ("ex-8", "isgi_2DDL_lattice2.ima.gz", ex8_2ddl_lattice2),
    ("ex-9", "isgi_pyramid_Z0.ima.gz", ex9_pyramid_z0),
    ("ex-9", "isgi_pyramid_Z45.ima.gz", ex9_pyramid_z45),
    ("ex-10", "isgi_para1dcyl.ima.gz", ex10_para1dcyl),
    ("ex-11", "isgi_core_shell_qxqy.ima.gz", ex11_core_shell),
    ("ex-14", "test_this_fullsphere.ima", ex14_fullsphere),
    ("ex-15", "isgi_SSCA.ima", ex15_ssca),
]
