"""Form factors against a direct numerical integral of exp(i q.r) over the particle's volume, at
complex q (also with q_x = 0 or q_y = 0), and F(0) = V."""
import unittest

import numpy as np

from References import formfactors as ff

DEG = np.pi / 180


def gauss(n, a, b):
    x, w = np.polynomial.legendre.leggauss(n)
    return 0.5 * (b - a) * x + 0.5 * (b + a), 0.5 * (b - a) * w


def volume_integral(q, z_range, section, n=40):
    """integral over z of the integral over the cross-section at z of exp(i q.r), all by
    Gauss-Legendre; section(z) gives ("disc", radius) or ("rect", ((y_lo, y_hi), x_bounds(y)))."""
    qx, qy, qz = q
    total = 0.0
    xg, xw = np.polynomial.legendre.leggauss(n)
    for z, wz in zip(*gauss(n, *z_range)):
        kind, data = section(z)
        if kind == "disc":
            if data <= 0:
                continue
            rs, wr = gauss(n, 0.0, data)
            ts, wt = gauss(2 * n, 0.0, 2 * np.pi)
            R, T = np.meshgrid(rs, ts, indexing="ij")
            f = np.exp(1j * (qx * R * np.cos(T) + qy * R * np.sin(T))) * R
            inner = np.einsum("i,j,ij->", wr, wt, f)
        else:
            (y_lo, y_hi), x_bounds = data
            ys, wy = gauss(n, y_lo, y_hi)
            x_lo, x_hi = x_bounds(ys)
            x_lo, x_hi = np.broadcast_to(x_lo, ys.shape), np.broadcast_to(x_hi, ys.shape)
            X = 0.5 * (x_hi - x_lo)[:, None] * xg + 0.5 * (x_hi + x_lo)[:, None]
            WX = 0.5 * (x_hi - x_lo)[:, None] * xw
            inner = np.sum(wy[:, None] * WX * np.exp(1j * (qx * X + qy * ys[:, None])))
        total += wz * np.exp(1j * qz * z) * inner
    return total


def rect(a, b):
    return "rect", ((-b / 2, b / 2), lambda y: (-a / 2, a / 2))


SQ3 = np.sqrt(3.0)
L = 4.0
H_TRI = SQ3 * L
PYR_ALPHA = 54.73 * DEG

# name, amplitude, z range, cross-section, volume
SHAPES = [
    ("cylinder", lambda q: ff.cylinder(*q, 4.0, 3.0), (0, 4.0), lambda z: ("disc", 3.0),
     np.pi * 9 * 4),
    ("box", lambda q: ff.box(*q, 2.0, 5.0, 3.0), (0, 3.0), lambda z: rect(2.0, 5.0), 30.0),
    ("parallelepiped", lambda q: ff.parallelepiped(*q, 3.0, 2.5), (0, 3.0), lambda z: rect(5.0, 5.0),
     75.0),
    ("prism3", lambda q: ff.prism3(*q, 3.0, L), (0, 3.0),
     lambda z: ("rect", ((-H_TRI / 3, 2 * H_TRI / 3),
                         lambda y: (-(2 * H_TRI / 3 - y) / SQ3, (2 * H_TRI / 3 - y) / SQ3))),
     SQ3 * L * L * 3.0),
    ("pyramid", lambda q: ff.pyramid(*q, 4.0, 5.0, PYR_ALPHA), (0, 4.0),
     lambda z: rect(2 * (5.0 - z / np.tan(PYR_ALPHA)), 2 * (5.0 - z / np.tan(PYR_ALPHA))), None),
    ("full_sphere", lambda q: ff.full_sphere(*q, 3.0), (0, 6.0),
     lambda z: ("disc", np.sqrt(max(9.0 - (z - 3.0) ** 2, 0.0))), 4 / 3 * np.pi * 27),
    ("truncated_sphere", lambda q: ff.truncated_sphere(*q, 3.0, 4.0), (0, 4.0),
     lambda z: ("disc", np.sqrt(max(9.0 - (z - 1.0) ** 2, 0.0))), None),
    ("box turned 30 degrees", lambda q: ff.rotated_z(ff.box, 30 * DEG)(*q, 2.0, 5.0, 3.0), (0, 3.0),
     None, 30.0),
]

QS = [
    (0.31 + 0.02j, -0.73 + 0.01j, 1.1 - 0.05j),
    (0.0, 0.52 - 0.03j, 0.8 + 0.04j),
    (0.61 + 0.01j, 0.0, -0.4 + 0.02j),
    (0.9, 0.9 / SQ3, 0.3),   # along a direction where the prism's closed form has a zero denominator
    (1e-4, 0.4, 2.5 + 0.1j),
]


class FormFactorTest(unittest.TestCase):
    def test_against_volume_integral(self):
        for name, amplitude, z_range, section, _ in SHAPES:
            for q in QS:
                if section is None:  # the turned box: the box's integral at the turned q
                    c, s = np.cos(30 * DEG), np.sin(30 * DEG)
                    qt = (c * q[0] + s * q[1], -s * q[0] + c * q[1], q[2])
                    expected = volume_integral(qt, z_range, lambda z: rect(2.0, 5.0))
                else:
                    expected = volume_integral(q, z_range, section)
                got = complex(np.asarray(amplitude(tuple(np.array(v) for v in q))))
                with self.subTest(shape=name, q=q):
                    self.assertLess(abs(got - expected), 1e-11 * max(1.0, abs(expected)))

    def test_volume_at_zero(self):
        for name, amplitude, _, _, volume in SHAPES:
            if volume is None:
                continue
            zero = (np.array(0.0), np.array(0.0), np.array(0.0))
            with self.subTest(shape=name):
                self.assertAlmostEqual(complex(amplitude(zero)), volume, delta=1e-12 * volume)

    def test_pyramid_quadrature_equals_closed_form(self):
        q = (np.array([0.3, 1.2 + 0.1j]), np.array([-0.7, 0.2]), np.array([1.1, -3.0 + 0.2j]))
        np.testing.assert_allclose(ff.pyramid(*q, 5.0, 5.0, PYR_ALPHA),
                                   ff.pyramid_closed(*q, 5.0, 5.0, PYR_ALPHA), rtol=1e-12)

    def test_limits_between_shapes(self):
        q = (np.array(0.4 + 0.01j), np.array(-0.3), np.array(0.9 - 0.02j))
        # a pyramid with vertical sides is a square prism; a cap of height 2R is the ball
        np.testing.assert_allclose(ff.pyramid(*q, 3.0, 2.0, 90 * DEG), ff.parallelepiped(*q, 3.0, 2.0),
                                   rtol=1e-12)
        np.testing.assert_allclose(ff.truncated_sphere(*q, 3.0, 6.0 - 1e-9, nodes=200),
                                   ff.full_sphere(*q, 3.0), rtol=1e-8)
        # the prism in its frame: one side along x, so it is mirror-symmetric in x
        np.testing.assert_allclose(ff.prism3(q[0], q[1], q[2], 3.0, 2.0),
                                   ff.prism3(-q[0], q[1], q[2], 3.0, 2.0), rtol=1e-13)

    def test_pyramid_beyond_apex_is_refused(self):
        with self.assertRaisesRegex(ValueError, "above the apex"):
            ff.pyramid(np.array(0.1), np.array(0.1), np.array(0.1), 10.0, 5.0, PYR_ALPHA)


if __name__ == "__main__":
    unittest.main()
