"""Synthetic data of the IsGISAXS fit examples 5, 12 and 13, in the two text layouts in which
IsGISAXS reports a fit: the fit-data file (".dat") and the output file (".out").

Each example's sample is computed at chosen true parameters on two scans (a cut at constant
alpha_f across the interference peak, and a cut at constant phi_f through the peak), scaled as
the fits scale their simulations, v -> scale v / max(v) + shift (max over the scan), and given
counting (Poisson) noise from a fixed seed. The samples: cylinders of index 0.9994 + 2e-8 i, the
radius Gaussian (20 samples over +- 2 standard deviations; the height is fixed by the mean
radius), on the substrate 0.999994 + 2e-8 i in the decoupling approximation with a 1D
paracrystal (L 1e7); example 12 mixes two such populations.

Layouts, as the program reads them:
  .dat: 10 header lines, rows "T sin(phi_f) sin(alpha_f) counts error", a line of 48 '#' before
        each further scan, followed by 9 header lines.
  .out: '#' comment lines, "# Cut # = n" before each scan, rows of 10 numbers: sin(phi_f),
        sin(alpha_f), q_x, q_y, q_z (nm^-1), the fit result (here the noiseless model at the true
        parameters), the data, the data's error, (data - result) / error, and the weight 1.
"""
import numpy as np

from . import assembly, distributions, interference
from . import formfactors as ff
from .geometry import DEG, Detector
from .scattering import Scattering, Stack

N_PARTICLE = 0.9994 + 2e-8j
ON_SUBSTRATE = Stack([1.0, 0.999994 + 2e-8j])
PARACRYSTAL_LENGTH = 1e7

# The two cuts: (constant angle, its value in degrees, the scanned angle's range, points).
SCANS = [("alpha_f", 0.3, (0.02, 2.0), 100), ("phi_f", 0.45, (0.02, 2.0), 100)]


def scan_sines(scan):
    """(sin phi_f, sin alpha_f) of the scan's points, as the file gives them."""
    fixed, value, (lo, hi), n = scan
    varying = np.sin(np.linspace(lo, hi, n) * DEG)
    constant = np.full(n, np.sin(value * DEG))
    return (constant, varying) if fixed == "phi_f" else (varying, constant)


def population(sc, R, dispersion, aspect):
    """Amplitudes and weights of one population of cylinders, H = aspect * mean radius."""
    radii, w = distributions.gaussian(R, dispersion * R, 20, 2)
    H = aspect * R
    return [sc.amplitude(ff.cylinder, N_PARTICLE, H, r) for r in radii], list(w)


def intensity_on_points(sin_phi, sin_alpha, populations, distance, width):
    """The sample's intensity on the grid of the two axes (angles from their sines; a cut has one
    value on one of them). populations: list of (probability, radius, dispersion, aspect ratio)."""
    det = Detector.on_axes(np.arcsin(sin_phi), np.arcsin(sin_alpha))
    sc = Scattering(det, ON_SUBSTRATE)
    amps, weights = [], []
    total = sum(p[0] for p in populations)
    for probability, R, dispersion, aspect in populations:
        a, w = population(sc, R, dispersion, aspect)
        amps += a
        weights += [probability / total * x for x in w]
    S = interference.paracrystal_1d(sc.qx, sc.qy, distance, width, PARACRYSTAL_LENGTH)
    return det, sc, sc.intensity(assembly.decoupling(amps, weights, S))


def cut(scan, populations, distance, width):
    """The detector, scattering geometry and intensity of one cut, as a 1D array along it."""
    sin_phi, sin_alpha = scan_sines(scan)
    fixed = scan[0]
    phi = sin_phi[:1] if fixed == "phi_f" else sin_phi
    alpha = sin_alpha[:1] if fixed == "alpha_f" else sin_alpha
    det, sc, I = intensity_on_points(phi, alpha, populations, distance, width)
    return sin_phi, sin_alpha, sc, I.ravel()


class Example:
    """One example's true parameters and its noisy scans."""

    def __init__(self, populations, distance, width, scale, shift, seed):
        self.populations = populations
        self.distance, self.width = distance, width
        self.scale, self.shift = scale, shift
        rng = np.random.default_rng(seed)
        self.scans = []
        for scan in SCANS:
            sin_phi, sin_alpha, sc, I = cut(scan, populations, distance, width)
            model = scale * I / np.max(I) + shift
            counts = rng.poisson(model).astype(float)
            self.scans.append((sin_phi, sin_alpha, sc, model, counts))

    def optimum_map(self):
        """The noiseless intensity on the examples' 100 x 100 detector (0 to 2 degrees)."""
        det = Detector(100, 0.0, 2 * DEG, 100, 0.0, 2 * DEG)
        sc = Scattering(det, ON_SUBSTRATE)
        amps, weights = [], []
        total = sum(p[0] for p in self.populations)
        for probability, R, dispersion, aspect in self.populations:
            a, w = population(sc, R, dispersion, aspect)
            amps += a
            weights += [probability / total * x for x in w]
        S = interference.paracrystal_1d(sc.qx, sc.qy, self.distance, self.width, PARACRYSTAL_LENGTH)
        return det, sc.intensity(assembly.decoupling(amps, weights, S))


def _n(x):
    return repr(float(x))


def format_dat(example, header):
    """The fit-data file: header lines (padded or cut to 10, then 9 per scan) and the rows."""
    lines = []
    for i, (sin_phi, sin_alpha, _, _, counts) in enumerate(example.scans):
        head = list(header) + ["cut %d: %s" % (i + 1, describe(SCANS[i]))]
        n_head = 10 if i == 0 else 9
        head = (head + ["#"] * n_head)[:n_head]
        if i > 0:
            lines.append("#" * 48)
        lines += [h if h.startswith("#") else "# " + h for h in head]
        for sp, sa, c in zip(sin_phi, sin_alpha, counts):
            lines.append("T %s %s %s %s" % (_n(sp), _n(sa), _n(c), _n(np.sqrt(max(c, 1.0)))))
    return "\n".join(lines) + "\n"


def format_out(example, header):
    """The output file: comment lines, a cut line per scan and rows of 10 numbers."""
    lines = ["# " + h for h in header]
    for i, (sin_phi, sin_alpha, sc, model, counts) in enumerate(example.scans):
        lines.append("# Cut # = %d  (%s)" % (i + 1, describe(SCANS[i])))
        lines.append("# sin(phi_f) sin(alpha_f) qx qy qz fit_result data error residual weight")
        qz = (sc.det.k * (np.sin(sc.det.alpha_i) - np.sin(sc.det.ALPHA))).ravel()  # q = k_i - k_f
        qx, qy = sc.qx.ravel(), sc.qy.ravel()
        for k in range(len(counts)):
            err = np.sqrt(max(counts[k], 1.0))
            lines.append(" ".join(_n(x) for x in (sin_phi[k], sin_alpha[k], qx[k], qy[k], qz[k],
                                                   model[k], counts[k], err,
                                                   (counts[k] - model[k]) / err, 1.0)))
    return "\n".join(lines) + "\n"


def describe(scan):
    fixed, value, (lo, hi), n = scan
    other = "phi_f" if fixed == "alpha_f" else "alpha_f"
    return "%s = %g deg, %s from %g to %g deg in %d points" % (fixed, value, other, lo, hi, n)


def truth_lines(names_values, seed):
    return (["synthetic data for the fit example, made by References/write_fit_data.py",
             "true parameters: " + ", ".join("%s %s" % nv for nv in names_values),
             "counting noise: Poisson, numpy default_rng seed %d" % seed])


# The examples: (directory, files, true parameters, seed).
EX5 = dict(populations=[(1.0, 4.5, 0.15, 0.9)], distance=13.0, width=5.0, scale=1.3e5, shift=5.0,
           seed=5)
EX12 = dict(populations=[(0.4, 4.5, 0.15, 1.0), (0.6, 3.8, 0.2, 0.8)],
            distance=13.0, width=5.0, scale=1.2e5, shift=5.0, seed=12)
EX13 = dict(populations=[(1.0, 4.5, 0.15, 1.0)], distance=14.0, width=3.5, scale=1.2e5, shift=8.0,
            seed=13)


def parameter_names(truth):
    pops = truth["populations"]
    out = [("scale", truth["scale"]), ("shift", truth["shift"])]
    if len(pops) == 1:
        _, R, d, h = pops[0]
        out += [("particle_radius", R), ("dispersion_radius", d), ("height_aspect_ratio", h)]
    else:
        for i, (p, R, d, h) in enumerate(pops, 1):
            out += [("particle_probability%d" % i, p), ("particle_radius%d" % i, R),
                    ("dispersion_radius%d" % i, d), ("height_aspect_ratio%d" % i, h)]
    out += [("interf_distance", truth["distance"]), ("interf_width", truth["width"])]
    return out


def make(truth):
    s = dict(truth)
    seed = s.pop("seed")
    return Example(seed=seed, **s), truth_lines(parameter_names(truth), seed)
