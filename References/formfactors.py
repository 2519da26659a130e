"""Particle amplitudes F(q) = integral over the particle's volume of exp(i q.r) dV, for complex q.

Frame (the one of the IsGISAXS form-factor tables, R. Lazzari, J. Appl. Cryst. 35 (2002) 406;
G. Renaud, R. Lazzari, F. Leroy, Surf. Sci. Rep. 64 (2009) 255): z up, x along the beam's
in-plane direction; every shape stands on z = 0 and is centred on the z axis.

  cylinder(H, R)              circular cylinder
  box(a, b, c)                full lengths a along x, b along y, c along z
  parallelepiped(H, R)        square prism of base 2R x 2R (edges along x and y), height H
  prism3(H, L)                prism over an equilateral triangle of side 2L, one side parallel
                              to x, the opposite vertex on +y, centred on the centroid
  pyramid(H, R, alpha)        truncated square pyramid, base 2R x 2R with edges along x and y,
                              side faces at the angle alpha to the base
  full_sphere(R)              ball touching z = 0 (centre at z = R)
  truncated_sphere(R, H)      the part 0 <= z <= H of a ball of radius R centred at z = H - R

q components are numpy arrays (broadcast together), complex allowed.
"""
import numpy as np
from scipy import special

SQRT3 = np.sqrt(3.0)


def sinc(z):
    """sin(z)/z for complex z, by its series near 0."""
    z = np.asarray(z, dtype=complex)
    small = np.abs(z) < 1e-3
    zs = np.where(small, 1.0, z)
    z2 = z * z
    return np.where(small, 1.0 - z2 / 6.0 + z2 * z2 / 120.0, np.sin(zs) / zs)


def disc(z):
    """2 J1(z)/z for complex z (the amplitude of a disc), by its series near 0."""
    z = np.asarray(z, dtype=complex)
    small = np.abs(z) < 1e-3
    zs = np.where(small, 1.0, z)
    z2 = z * z
    return np.where(small, 1.0 - z2 / 8.0 + z2 * z2 / 192.0, 2.0 * special.jv(1, zs) / zs)


def _qr(qx, qy):
    """sqrt(qx^2 + qy^2) for complex components (either root: the callers' functions are even)."""
    return np.sqrt(np.asarray(qx, dtype=complex) ** 2 + np.asarray(qy, dtype=complex) ** 2)


def _zfactor(qz, H):
    """integral_0^H exp(i qz z) dz."""
    qz = np.asarray(qz, dtype=complex)
    return H * sinc(qz * H / 2.0) * np.exp(0.5j * qz * H)


def cylinder(qx, qy, qz, H, R):
    return np.pi * R * R * disc(_qr(qx, qy) * R) * _zfactor(qz, H)


def box(qx, qy, qz, a, b, c):
    qx = np.asarray(qx, dtype=complex)
    qy = np.asarray(qy, dtype=complex)
    return a * b * sinc(qx * a / 2.0) * sinc(qy * b / 2.0) * _zfactor(qz, c)


def parallelepiped(qx, qy, qz, H, R):
    return box(qx, qy, qz, 2.0 * R, 2.0 * R, H)


def _gauss(n, a, b):
    x, w = np.polynomial.legendre.leggauss(n)
    return 0.5 * (b - a) * x + 0.5 * (b + a), 0.5 * (b - a) * w


def triangle(qx, qy, L):
    """In-plane amplitude of the equilateral triangle of side 2L (prism3's cross-section).

    Vertices (-L, -h/3), (L, -h/3), (0, 2h/3), h = sqrt(3) L. Integrating exp(i qx x) over each
    chord |x| <= w(y) = (2h/3 - y)/sqrt(3) and then over y gives
      F = [exp(2 i qx L/3) E(qy - qx/sqrt3) - exp(-2 i qx L/3) E(qy + qx/sqrt3)] / (i qx),
      E(b) = h exp(i b h/6) sinc(b h/2).
    Where qx L is small that difference cancels, and the chord integral is summed by 48-point
    Gauss-Legendre quadrature over y instead (its integrand is smooth there).
    """
    qx, qy = np.broadcast_arrays(np.asarray(qx, dtype=complex), np.asarray(qy, dtype=complex))
    shape = qx.shape
    qx, qy = qx.ravel(), qy.ravel()
    h = SQRT3 * L

    def E(b):
        return h * np.exp(1j * b * h / 6.0) * sinc(b * h / 2.0)

    small = np.abs(qx * L) < 0.05
    qxs = np.where(small, 1.0, qx)
    closed = (np.exp(2j * qxs * L / 3.0) * E(qy - qxs / SQRT3)
              - np.exp(-2j * qxs * L / 3.0) * E(qy + qxs / SQRT3)) / (1j * qxs)
    if not np.any(small):
        return closed.reshape(shape)
    y, w = _gauss(48, -h / 3.0, 2.0 * h / 3.0)
    qxq = qx[small][..., None]
    qyq = qy[small][..., None]
    half = (2.0 * h / 3.0 - y) / SQRT3
    quad = np.sum(w * np.exp(1j * qyq * y) * 2.0 * half * sinc(qxq * half), axis=-1)
    out = closed.copy()
    out[small] = quad
    return out.reshape(shape)


def prism3(qx, qy, qz, H, L):
    return triangle(qx, qy, L) * _zfactor(qz, H)


def pyramid(qx, qy, qz, H, R, alpha, nodes=None):
    """Truncated square pyramid: the z integral of the square cross-section's amplitude,
      F = integral_0^H exp(i qz z) 4 r(z)^2 sinc(qx r(z)) sinc(qy r(z)) dz,  r(z) = R - z / tan(alpha),
    by Gauss-Legendre quadrature with enough nodes for the phase qz H (converged to rounding)."""
    if H > R * np.tan(alpha) * (1 + 1e-12):
        raise ValueError("pyramid height %g is above the apex for half side %g and angle %g"
                         % (H, R, alpha))
    qx, qy, qz = np.broadcast_arrays(*(np.asarray(v, dtype=complex) for v in (qx, qy, qz)))
    if nodes is None:
        span = np.max(np.abs(qz)) * H + 2 * np.max(np.abs(qx) + np.abs(qy)) * R if qz.size else 0
        nodes = int(min(400, 40 + 1.5 * span))
    z, w = _gauss(nodes, 0.0, H)
    r = R - z / np.tan(alpha)
    qx, qy, qz = qx[..., None], qy[..., None], qz[..., None]
    f = 4 * r * r * sinc(qx * r) * sinc(qy * r) * np.exp(1j * qz * z)
    return np.sum(w * f, axis=-1)


def pyramid_closed(qx, qy, qz, H, R, alpha):
    """The same pyramid in closed form (for qx, qy away from 0): with t = 1/tan(alpha),
    sin(qx r) sin(qy r) = [cos((qx - qy) r) - cos((qx + qy) r)] / 2 and
    integral_0^H exp(i qz z) exp(+-i a (R - t z)) dz = exp(+-i a R) G(qz -+ a t),
    G(b) = H exp(i b H/2) sinc(b H/2)."""
    qx, qy, qz = (np.asarray(v, dtype=complex) for v in (qx, qy, qz))
    t = 1.0 / np.tan(alpha)

    def G(b):
        return H * np.exp(0.5j * b * H) * sinc(b * H / 2.0)

    def cos_part(a):
        return 0.5 * (np.exp(1j * a * R) * G(qz - a * t) + np.exp(-1j * a * R) * G(qz + a * t))

    return 2.0 * (cos_part(qx - qy) - cos_part(qx + qy)) / (qx * qy)


def full_sphere(qx, qy, qz, R):
    """4 pi (sin(qR) - qR cos(qR)) / q^3, times exp(i qz R) for the centre at z = R."""
    qz = np.asarray(qz, dtype=complex)
    q = np.sqrt(np.asarray(qx, dtype=complex) ** 2 + np.asarray(qy, dtype=complex) ** 2 + qz ** 2)
    x = q * R
    small = np.abs(x) < 1e-2
    xs = np.where(small, 1.0, x)
    x2 = x * x
    series = 1.0 - x2 / 10.0 + x2 * x2 / 280.0 - x2 ** 3 / 15120.0
    ratio = np.where(small, series, 3.0 * (np.sin(xs) - xs * np.cos(xs)) / xs ** 3)
    return 4.0 / 3.0 * np.pi * R ** 3 * ratio * np.exp(1j * qz * R)


def truncated_sphere(qx, qy, qz, R, H, nodes=None):
    """Spherical cap: the full ball for H = 2R (closed form), otherwise the z integral of the
    discs' amplitudes pi r^2 disc(q_r r), r(z)^2 = R^2 - (z - (H - R))^2, by Gauss-Legendre."""
    if H > 2 * R or H < 0 or R <= 0:
        raise ValueError("truncated sphere needs 0 <= height <= 2 radius, got R=%g, H=%g" % (R, H))
    if H == 2 * R:
        return full_sphere(qx, qy, qz, R)
    qx, qy, qz = np.broadcast_arrays(*(np.asarray(v, dtype=complex) for v in (qx, qy, qz)))
    if nodes is None:
        nodes = int(min(400, 60 + 1.5 * (np.max(np.abs(qz)) * H + np.max(np.abs(_qr(qx, qy))) * R)))
    z, w = _gauss(nodes, 0.0, H)
    r = np.sqrt(np.maximum(R * R - (z - (H - R)) ** 2, 0.0))
    qr = _qr(qx, qy)[..., None]
    f = np.pi * r * r * disc(qr * r) * np.exp(1j * qz[..., None] * z)
    return np.sum(w * f, axis=-1)


def rotated_z(shape, angle):
    """A shape turned about z by angle (x towards y): F_turned(q) = F(R(-angle) q)."""
    c, s = np.cos(angle), np.sin(angle)

    def turned(qx, qy, qz, *args, **kw):
        return shape(c * qx + s * qy, -s * qx + c * qy, qz, *args, **kw)

    return turned

