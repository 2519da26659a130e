"""Optics, structure factors, assemblies, distributions and the map files of the reference."""
import gzip
import os
from fractions import Fraction
import tempfile
import unittest

import numpy as np

from References import assembly, compare, distributions, examples, interference, mapio, optics
from References import formfactors as ff
from References.geometry import DEG, Detector
from References.scattering import Scattering, Stack

K = 2 * np.pi / 0.1


class OpticsTest(unittest.TestCase):
    def test_single_interface_is_fresnel(self):
        n = 0.999994 + 2e-8j
        s = np.sin(np.array([0.0, 0.1, 0.2, 0.5, 2.0]) * DEG)
        kz, T, R = optics.layer_amplitudes([1.0, n], [0, 0], K, s)
        kz0 = K * s
        kz1 = np.sqrt(n * n * K * K - (K * np.cos(np.arcsin(s))) ** 2 + 0j)
        np.testing.assert_allclose(R[0], (kz0 - kz1) / (kz0 + kz1), rtol=1e-9, atol=1e-15)
        np.testing.assert_allclose(T[1], 2 * kz0 / (kz0 + kz1), rtol=1e-9, atol=1e-15)
        self.assertEqual(R[0][0], -1.0)  # grazing: total reflection, nothing transmitted
        self.assertEqual(T[1][0], 0.0)

    def test_flux_is_conserved_without_absorption(self):
        indices = [1.0, 0.99999, 0.999995, 0.99999, 0.999985]
        thick = [0, 12.0, 7.5, 30.0, 0]
        s = np.sin(np.linspace(0.05, 1.0, 40) * DEG)
        kz, T, R = optics.layer_amplitudes(indices, thick, K, s)
        flux = np.abs(R[0]) ** 2 + (kz[-1].real / kz[0].real) * np.abs(T[-1]) ** 2
        np.testing.assert_allclose(flux, 1.0, rtol=1e-12)

    def test_field_is_continuous_at_every_interface(self):
        indices = [1.0, 0.99999 + 1e-7j, 0.999995, 0.999985 + 3e-8j]
        thick = [0, 12.0, 7.5, 0]
        s = np.sin(np.array([0.15, 0.3]) * DEG)
        kz, T, R = optics.layer_amplitudes(indices, thick, K, s)
        for j in range(3):  # psi and dpsi/dz at the bottom of layer j and the top of layer j+1
            d = thick[j] if j > 0 else 0.0
            above = T[j] * np.exp(1j * kz[j] * d) + R[j] * np.exp(-1j * kz[j] * d)
            below = T[j + 1] + R[j + 1]
            np.testing.assert_allclose(above, below, rtol=1e-11)
            dabove = kz[j] * (-T[j] * np.exp(1j * kz[j] * d) + R[j] * np.exp(-1j * kz[j] * d))
            dbelow = kz[j + 1] * (-T[j + 1] + R[j + 1])
            np.testing.assert_allclose(dabove, dbelow, rtol=1e-11)
        np.testing.assert_array_equal(R[-1], 0.0)

    def test_layer_of_the_ambient_index_changes_nothing(self):
        s = np.sin(np.array([0.1, 0.4]) * DEG)
        _, _, R1 = optics.layer_amplitudes([1.0, 1.0, 0.99999], [0, 25.0, 0], K, s)
        kz, _, R0 = optics.layer_amplitudes([1.0, 0.99999], [0, 0], K, s)
        # the same reflection, from an interface 25 nm further down
        np.testing.assert_allclose(R1[0], R0[0] * np.exp(2j * kz[0] * 25.0), rtol=1e-12)

    def test_wave_vector_form_is_the_angle_form(self):
        indices = [1.0, 0.999995 + 5e-8j, 0.99999, 0.999995, 0.999985 + 2e-8j]
        thick = [0, 5.0, 10.0, 5.0, 0]
        alpha = np.linspace(0.02, 2.0, 25) * DEG
        sig = [1.0, 0.5, 2.0, 1.0]
        kz0, T0, R0 = optics.layer_amplitudes(indices, thick, K, np.sin(alpha), sigmas=sig)
        kz, T, R = optics.wavevector_amplitudes(indices, thick, K * np.cos(alpha),
                                                -K * np.sin(alpha), sigmas=sig)
        np.testing.assert_allclose(kz, kz0, rtol=1e-12)
        np.testing.assert_allclose(T, T0, rtol=1e-11, atol=1e-14)
        np.testing.assert_allclose(R, R0, rtol=1e-11, atol=1e-14)

    def test_roughness_damps_reflection_by_the_nevot_croce_factor(self):
        n, sigma = 0.99999, 1.5
        s = np.sin(np.array([0.3, 0.8]) * DEG)
        kz, _, R = optics.layer_amplitudes([1.0, n], [0, 0], K, s, sigmas=[sigma])
        _, _, R0 = optics.layer_amplitudes([1.0, n], [0, 0], K, s)
        np.testing.assert_allclose(R[0], R0[0] * np.exp(-2 * kz[0] * kz[1] * sigma ** 2), rtol=1e-12)


class InterferenceTest(unittest.TestCase):
    def test_paracrystal_1d_is_its_series(self):
        q = np.array([0.01, 0.2, 0.31, 0.6])
        phi = interference.paracrystal_1d_phi(q, 20.0, 7.0, 1000.0)
        series = 1 + 2 * np.sum([(phi ** n).real for n in range(1, 3000)], axis=0)
        np.testing.assert_allclose(interference.paracrystal_1d(q, 0 * q, 20.0, 7.0, 1000.0), series,
                                   rtol=1e-12)

    def test_paracrystal_1d_keeps_its_digits_near_q_0(self):
        # 1 - Phi at q = 1e-5 with L = 1e7: exp(z) - 1 must not be formed naively
        q = 1e-5
        z = complex(-0.5 * (q * 7) ** 2 - 20 / 1e7, q * 20)
        # against the series 1 - exp(z) = -sum z^n / n!
        ser = -sum(z ** n / np.math.factorial(n) for n in range(1, 8))
        self.assertLess(abs(interference.one_minus_exp(z) - ser) / abs(ser), 1e-14)

    def test_finite_chain_is_its_closed_form(self):
        log_phi = np.array([-0.02 + 0.3j, -1e-3 + 2.0j, -0.5 - 1.0j])
        phi = np.exp(log_phi)
        N = 300
        closed = ((1 + phi) / (1 - phi) - 2 * phi * (1 - phi ** N) / (N * (1 - phi) ** 2)).real
        np.testing.assert_allclose(interference.finite_chain(log_phi, N), closed, rtol=1e-11)

    def test_paracrystal_2d_frames(self):
        # the spread of each neighbour is taken along its own lattice vector: turning the whole
        # paracrystal (lattice and distributions' frames) by 90 degrees turns S by 90 degrees
        qx, qy = np.array([0.13, 0.4, -0.2]), np.array([0.05, -0.3, 0.61])
        args = dict(domain1=2400.0, domain2=2400.0)
        S0 = interference.paracrystal_2d(qx, qy, 10.0, 12.0, 90 * DEG, 0.0, (0.5, 2.0, 0.0), (1.0, 0.3, 0.0), **args)
        S90 = interference.paracrystal_2d(-qy, qx, 10.0, 12.0, 90 * DEG, 90 * DEG, (0.5, 2.0, 0.0), (1.0, 0.3, 0.0), **args)
        np.testing.assert_allclose(S0, S90, rtol=1e-10)

    def test_lattice_real_space_sum_is_the_reciprocal_sum(self):
        # square lattice, isotropic decay: (1/A) sum_G W(q - G) with W = 2 pi l^2 (1 + G^2 l^2)^-3/2,
        # summed to |G| < Gc plus the tail's integral 1/sqrt(1 + Gc^2 l^2)
        a, l = 10.0, 8.0
        q = np.array([[0.0, 0.0], [0.05, 0.31], [0.31, 0.31], [0.628, 0.1]])
        S = interference.lattice_2d(q[:, 0], q[:, 1], a, a, 90 * DEG, 0.0, l, l)
        b = 2 * np.pi / a
        m = np.arange(-600, 601)
        GX, GY = np.meshgrid(m * b, m * b, indexing="ij")
        Gc = 599 * b
        for (qx, qy), s in zip(q, S):
            d2 = (qx - GX) ** 2 + (qy - GY) ** 2
            inside = (GX ** 2 + GY ** 2) < Gc ** 2
            recip = np.sum(2 * np.pi * l * l * (1 + d2[inside] * l * l) ** -1.5) / a ** 2
            recip += 1 / np.sqrt(1 + Gc ** 2 * l * l)
            self.assertLess(abs(recip - s) / s, 1e-5)
        # and the real-space sum has converged: a longer reach changes nothing
        np.testing.assert_allclose(
            interference.lattice_2d(q[:, 0], q[:, 1], a, a, 90 * DEG, 0.0, l, l, cut=60.0), S, rtol=1e-13)

    def test_turned_lattice_with_turned_decay_is_the_lattice_at_turned_q(self):
        qx, qy = np.array([0.1, 0.45]), np.array([-0.2, 0.3])
        t = 30 * DEG
        S = interference.lattice_2d(qx, qy, 10.0, 10.0, 90 * DEG, t, 47.7, 15.9, gamma=t)
        S0 = interference.lattice_2d(np.cos(t) * qx + np.sin(t) * qy, -np.sin(t) * qx + np.cos(t) * qy,
                                     10.0, 10.0, 90 * DEG, 0.0, 47.7, 15.9)
        np.testing.assert_allclose(S, S0, rtol=1e-11)


class AssemblyTest(unittest.TestCase):
    def setUp(self):
        rng = np.random.default_rng(5)
        self.F = [rng.normal(size=7) + 1j * rng.normal(size=7) for _ in range(4)]
        self.w = assembly.normalised([1, 2, 3, 4])
        self.S = 1 + rng.random(7)

    def test_decoupling_and_lma_of_one_kind(self):
        np.testing.assert_allclose(assembly.decoupling(self.F[:1], [1.0], self.S), np.abs(self.F[0]) ** 2 * self.S)
        np.testing.assert_allclose(assembly.local_monodisperse(self.F, self.w, 1.0), assembly.decoupling(self.F, self.w, 1.0))

    def test_coherent_sum(self):
        qx, qy = np.linspace(0, 1, 7), np.linspace(0.3, -0.2, 7)
        one = assembly.coherent(self.F[:1], [0.5], [(3.0, 4.0)], qx, qy, self.S)
        np.testing.assert_allclose(one, np.abs(self.F[0]) ** 2 * self.S)
        two = assembly.coherent([self.F[0]] * 2, [1, 1], [(0, 0), (5, 5)], qx, qy)
        np.testing.assert_allclose(two, np.abs(self.F[0]) ** 2 * np.abs(1 + np.exp(5j * (qx + qy))) ** 2 / 2)

    def test_ssca_without_coupling_is_decoupling(self):
        q = np.linspace(0.01, 1.0, 7)
        phi = interference.paracrystal_1d_phi(q, 15.0, 5.0, 1000.0)
        S = interference.paracrystal_1d(q, 0 * q, 15.0, 5.0, 1000.0)
        np.testing.assert_allclose(assembly.ssca(self.F, self.w, [4, 5, 6, 7], 0.0, phi, q),
                                   assembly.decoupling(self.F, self.w, S), rtol=1e-12)

    def test_ssca_is_its_chain_sum(self):
        # I = <|F|^2> + 2 Re sum_{m>=1} <F* e^{iqk dR}> <e^{2iqk dR}>^{m-1} <F e^{iqk dR}> Phi^m
        q = np.linspace(0.05, 0.8, 7)
        kappa = 2.0
        radii = np.array([4.0, 5.0, 6.5, 7.0])
        phi = interference.paracrystal_1d_phi(q, 15.0, 5.0, 1000.0)
        mr = np.sum(self.w * radii)
        e = [np.exp(1j * q * kappa * (r - mr)) for r in radii]
        a = sum(w * np.conj(F) * x for w, F, x in zip(self.w, self.F, e))
        b = sum(w * F * x for w, F, x in zip(self.w, self.F, e))
        c = sum(w * x * x for w, x in zip(self.w, e))
        series = sum(a * b * c ** (m - 1) * phi ** m for m in range(1, 3000))
        expected = sum(w * np.abs(F) ** 2 for w, F in zip(self.w, self.F)) + 2 * series.real
        np.testing.assert_allclose(assembly.ssca(self.F, self.w, radii, kappa, phi, q), expected, rtol=1e-12)


class DistributionTest(unittest.TestCase):
    def test_gaussian_samples(self):
        x, w = distributions.gaussian(5.0, 1.0, 5, 2)
        np.testing.assert_allclose(x, [3, 4, 5, 6, 7])
        self.assertAlmostEqual(np.sum(w), 1.0, places=15)
        np.testing.assert_allclose(w, w[::-1])
        self.assertAlmostEqual(w[1] / w[2], np.exp(-0.5), places=15)
        x, w = distributions.uniform(3, 0.0, 240 * DEG)
        np.testing.assert_allclose(w, 1 / 3)


def _exact_cos_sin(x):
    """cos x and sin x of the double x as fractions, from their series to 1e-40 (|x| < 1)."""
    x = Fraction(x)
    c, s, term, n = Fraction(1), Fraction(0), Fraction(1), 0
    while n < 2 or abs(term) > Fraction(1, 10 ** 40):
        n += 1
        term *= x / n
        if n % 2:
            s += term if n % 4 == 1 else -term
        else:
            c += term if n % 4 == 0 else -term
    return c, s


class GeometryTest(unittest.TestCase):
    def test_q_par_is_accurate_relative_to_its_length(self):
        # k_i - k_f in exact arithmetic of the same double angles, near the specular direction
        # and away from it, also for a beam turned in the plane
        a_i = -0.2 * DEG
        for phi_i in (0.0, 0.3 * DEG):
            phi = phi_i + np.array([0.0, 1e-7, -1e-5, 1e-3, 1.0]) * DEG
            alpha = np.array([0.2, 0.2 + 1e-8, 0.2 - 1e-6, 0.1818, 0.0, 1.5]) * DEG
            det = Detector.on_axes(phi, alpha, alpha_i=a_i, phi_i=phi_i)
            qx, qy = det.q_par()
            k = Fraction(det.k)
            ci, si = _exact_cos_sin(a_i)
            cpi, spi = _exact_cos_sin(phi_i)
            for i, p in enumerate(phi):
                cp, sp = _exact_cos_sin(p)
                for j, a in enumerate(alpha):
                    ca, _ = _exact_cos_sin(a)
                    ex = float(k * (ci * cpi - ca * cp))
                    ey = float(k * (ci * spi - ca * sp))
                    err = np.hypot(qx[i, j] - ex, qy[i, j] - ey)
                    self.assertLessEqual(err, 1e-15 * np.hypot(ex, ey), (phi_i, p, a))


class ScatteringTest(unittest.TestCase):
    def test_specular_direction_has_no_in_plane_q(self):
        det = Detector(3, -0.5 * DEG, 0.5 * DEG, 3, 0.1 * DEG, 0.3 * DEG, alpha_i=-0.2 * DEG)
        qx, qy = det.q_par()
        self.assertAlmostEqual(qx[1, 1], 0.0, delta=1e-15)
        self.assertEqual(qy[1, 1], 0.0)
        self.assertGreater(qy[0, 1], 0.0)  # phi_f < 0: k_f turned to -y, q = k_i - k_f to +y
        sc = Scattering(det, Stack([1.0]))
        self.assertAlmostEqual(sc.terms[0][1][1, 1], -2 * det.k * np.sin(0.2 * DEG), delta=1e-12)

    def test_dwba_vanishes_at_the_horizon_and_tends_to_born_over_a_vacuum_substrate(self):
        det = Detector(3, 0.0, 1 * DEG, 4, 0.0, 1.5 * DEG)
        sc = Scattering(det, Stack([1.0, 0.999994 + 2e-8j]))
        F = sc.amplitude(ff.cylinder, 0.9994, 5.0, 5.0)
        np.testing.assert_allclose(F[:, 0], 0.0, atol=1e-9 * np.max(np.abs(F)))
        born = Scattering(det, Stack([1.0])).amplitude(ff.cylinder, 0.9994, 5.0, 5.0)
        same = Scattering(det, Stack([1.0, 1.0])).amplitude(ff.cylinder, 0.9994, 5.0, 5.0)
        np.testing.assert_allclose(same, born, rtol=1e-12)


class ExampleBuildingBlockTest(unittest.TestCase):
    def test_cylinders_with_size_distribution_on_a_cut(self):
        # a cut at one phi_f of a map is the map's column; a narrow distribution is one cylinder
        full = Detector(5, 0.0, 2 * DEG, 7, 0.0, 2 * DEG)
        cut = Detector(1, 1 * DEG, 1 * DEG, 7, 0.0, 2 * DEG)
        S = lambda qx, qy: interference.paracrystal_1d(qx, qy, 12.0, 6.0, 1e7)
        stack = Stack([1.0, 0.999994 + 2e-8j])
        m = examples.cylinders_with_size_distribution(full, stack, 3.2, 4.0, 0.2, 20, 2, S)
        c = examples.cylinders_with_size_distribution(cut, stack, 3.2, 4.0, 0.2, 20, 2, S)
        np.testing.assert_allclose(c[0], m[2], rtol=1e-13)
        narrow = examples.cylinders_with_size_distribution(full, stack, 3.2, 4.0, 1e-9, 3, 1, S)
        sc = Scattering(full, stack)
        F = sc.amplitude(ff.cylinder, examples.N_PARTICLE, 3.2, 4.0)
        one = sc.intensity(np.abs(F) ** 2 * S(sc.qx, sc.qy))
        np.testing.assert_allclose(narrow, one, rtol=1e-8, atol=1e-12 * np.max(one))  # 0 at the horizon


class CompareTest(unittest.TestCase):
    def test_pixels_bright_in_either_map_count(self):
        ref = np.array([1.0, 0.5, 1e-28, 1e-9])
        # one pixel dark in the reference only, one off by 1e-3, one dark in both
        mean, worst, n = compare.relative_difference(np.array([1.0, 0.5005, 13.6, 1e-30]), ref)
        self.assertEqual(n, 3)
        self.assertAlmostEqual(worst, 1.0, places=12)
        self.assertAlmostEqual(mean, (0.0005 / 0.5005 + 1.0) / 3, places=12)
        self.assertEqual(compare.relative_difference(ref, ref)[1:], (0.0, 2))
        self.assertEqual(compare.relative_difference(np.zeros(2), np.zeros(2)), (0.0, 0.0, 0))


class MapIoTest(unittest.TestCase):
    def test_round_trip_gzip_and_plain(self):
        axes = [("phi_f", np.array([0.0, 0.1, 0.2])), ("alpha_f", np.array([1e-3, 0.5]))]
        values = np.array([[1.0, 1 / 3], [2e-300, np.pi], [7.0, 1e22]])
        with tempfile.TemporaryDirectory() as d:
            for name in ("m.ima", "m.ima.gz"):
                path = os.path.join(d, name)
                mapio.write_map(path, axes, values)
                back_axes, back = mapio.read_map(path)
                np.testing.assert_array_equal(back, values)
                self.assertEqual([a[0] for a in back_axes], ["phi_f", "alpha_f"])
            with open(os.path.join(d, "m.ima.gz"), "rb") as f:
                first = f.read()
            mapio.write_map(os.path.join(d, "m.ima.gz"), axes, values)
            with open(os.path.join(d, "m.ima.gz"), "rb") as f:
                self.assertEqual(f.read(), first)  # no time stamp: the same bytes
            text = gzip.decompress(first).decode()
            self.assertTrue(text.startswith("# Korvane intensity map\nrank 2\naxis 3 phi_f\n"))

    def test_bad_files_are_named(self):
        with tempfile.TemporaryDirectory() as d:
            missing = os.path.join(d, "none.ima.gz")
            with self.assertRaisesRegex(mapio.MapFormatError, "none.ima.gz"):
                mapio.read_map(missing)
            cut = os.path.join(d, "cut.ima")
            mapio.write_map(cut, [("x", np.arange(3.0))], np.arange(3.0))
            with open(cut) as f:
                text = f.read()
            with open(cut, "w") as f:
                f.write(text.replace("end\n", ""))
            with self.assertRaisesRegex(mapio.MapFormatError, "cut.ima.*end mark"):
                mapio.read_map(cut)


if __name__ == "__main__":
    unittest.main()
