"""Detector grid and wave vectors.

z points up, x is the beam's in-plane direction at phi_i = 0. A wave of wavelength lambda going
in the direction (alpha, phi) has k = (2 pi / lambda) (cos alpha cos phi, cos alpha sin phi,
sin alpha); the incident beam comes down (alpha_i < 0). The scattering vector is q = k_i - k_f.
The detector's axes hold n values from min to max, both included; every cell is evaluated at its
grid point (no averaging over the cell).

The in-plane part of q is small where k_f comes near the specular direction, while k_i and k_f
have the length k = 2 pi / lambda (~63 nm^-1 at 0.1 nm): their difference taken component by
component keeps only k times the rounding of the cosines (~1e-14 nm^-1). q_par is therefore
written in the frame of the bisector of the two azimuths, phi_m = (phi_i + phi_f) / 2, with
d = (phi_i - phi_f) / 2: there k_i,par = k cos(alpha_i) (cos d, sin d) and
k_f,par = k cos(alpha_f) (cos d, -sin d), so
    q_u = k cos d (cos alpha_i - cos alpha_f),   q_v = k sin d (cos alpha_i + cos alpha_f),
with cos alpha_i - cos alpha_f = 2 sin((alpha_f + alpha_i) / 2) sin((alpha_f - alpha_i) / 2),
and q_par is (q_u, q_v) turned by phi_m. Every factor is then accurate to its rounding, and so is q_par
relative to its own length.
"""
import numpy as np

DEG = np.pi / 180.0


def axis(n, lo, hi):
    """n values from lo to hi, both included."""
    if n == 1:
        return np.array([float(lo)])
    step = (hi - lo) / (n - 1)
    return lo + step * np.arange(n)


class Detector:
    """Detector angles (rad) and the beam: wavelength (nm), alpha_i (< 0) and phi_i (rad)."""

    def __init__(self, n_phi, phi_min, phi_max, n_alpha, alpha_min, alpha_max,
                 wavelength=0.1, alpha_i=-0.2 * DEG, phi_i=0.0):
        self.phi = axis(n_phi, phi_min, phi_max)
        self.alpha = axis(n_alpha, alpha_min, alpha_max)
        self.wavelength = wavelength
        self.alpha_i = alpha_i
        self.phi_i = phi_i
        self.k = 2.0 * np.pi / wavelength
        # grids indexed [i_phi, i_alpha], as the maps store them
        self.PHI, self.ALPHA = np.meshgrid(self.phi, self.alpha, indexing="ij")

    @classmethod
    def on_axes(cls, phi, alpha, **beam):
        """A detector on explicit axis values (radians), in the order given."""
        det = cls(1, 0.0, 0.0, 1, 0.0, 0.0, **beam)
        det.phi = np.asarray(phi, dtype=float)
        det.alpha = np.asarray(alpha, dtype=float)
        det.PHI, det.ALPHA = np.meshgrid(det.phi, det.alpha, indexing="ij")
        return det

    def k_i(self):
        k, a, p = self.k, self.alpha_i, self.phi_i
        return np.array([k * np.cos(a) * np.cos(p), k * np.cos(a) * np.sin(p), k * np.sin(a)])

    def k_f(self):
        k = self.k
        return (k * np.cos(self.ALPHA) * np.cos(self.PHI),
                k * np.cos(self.ALPHA) * np.sin(self.PHI),
                k * np.sin(self.ALPHA))

    def q_par(self):
        """In-plane components (qx, qy) of q = k_i - k_f on the grid, accurate relative to |q_par|
        (see the module's notes)."""
        k, a_i, a_f = self.k, self.alpha_i, self.ALPHA
        mid = 0.5 * (self.phi_i + self.PHI)
        half = 0.5 * (self.phi_i - self.PHI)
        cos_difference = 2.0 * np.sin(0.5 * (a_f + a_i)) * np.sin(0.5 * (a_f - a_i))
        q_u = k * np.cos(half) * cos_difference
        q_v = k * np.sin(half) * (np.cos(a_i) + np.cos(a_f))
        return q_u * np.cos(mid) - q_v * np.sin(mid), q_u * np.sin(mid) + q_v * np.cos(mid)

    def axes(self):
        return [("phi_f", self.phi), ("alpha_f", self.alpha)]
