"""Writes the Fresnel amplitudes of the fresnel test's multilayers (optics, transfer matrices), or
checks the shipped table.

    /usr/bin/python3 -m References.write_fresnel_reference [--check] [--out PATH]

run from the repository's top directory; the table is UnitTests/data/fresnel_reference.txt, read
by the C++ unit test of the fresnel test. --check recomputes it and compares it with the shipped
file (each value to 1e-11 of its modulus or of 1e-3, whichever is larger), writing nothing; exit
status 1 on a difference or an unreadable file, naming it.

The multilayer: ambience, ten bilayers of 5 nm of index 0.999995 over 10 nm of index 0.99999,
substrate 0.999985, every interface with the same rms roughness sigma; its absorbing variant
adds the imaginary parts 5e-8, 1e-7 and 2e-8 to the three indices. The wave has the vacuum wave
number K = 2 pi / 0.154 nm and comes in at the grazing angle alpha: k = K (cos alpha, 0,
-sin alpha). The angles: points of the test's two angle scans (2000 and 1000 values from 0 to 2
degrees, both ends included), the critical angle of the stack's total reflection (the
substrate's, arccos(Re n)) and angles just below and above it.

The table's lines (numbers in the shortest form that reads back to the same double):
  sample <name> <number of layers>, then per layer: layer <j> <Re n> <Im n> <thickness, nm>
  config <id> <sample> <sigma, nm>
  angle <id> <scan: standard | roughness | none> <index in the scan, or -1> <alpha, rad>
        <K cos alpha> <K sin alpha>
  c <config> <angle> <layer> <Re kz> <Im kz> <Re R> <Im R> <Re T> <Im T>
In layer j the field is T exp(-i kz (z - z_j)) + R exp(+i kz (z - z_j)), z_j the layer's top
interface (the top layer's bottom interface z = 0), Im kz >= 0; T = 1 in the top layer.
"""
import argparse
import math
import os
import sys

import numpy as np

from . import optics

PATH = os.path.join("UnitTests", "data", "fresnel_reference.txt")
# 2 pi / 0.154 nm, the wavelength formed as 1.54 * 0.1 (0.15400000000000003) as the test has it
K = 2.0 * np.pi / (1.54 * 0.1)
TWO_DEGREES = 2.0 * np.pi / 180.0

N_AMBIENCE, N_A, N_B, N_SUBSTRATE = 1.0, 0.999995, 0.99999, 0.999985
SAMPLES = {
    "offspec": [N_AMBIENCE] + [N_A, N_B] * 10 + [N_SUBSTRATE],
    "offspec_absorbing": [N_AMBIENCE] + [N_A + 5e-8j, N_B + 1e-7j] * 10 + [N_SUBSTRATE + 2e-8j],
}
THICKNESSES = [0.0] + [5.0, 10.0] * 10 + [0.0]


def grid_angle(n, i):
    """Value i of n equidistant angles from 0 to 2 degrees, both ends included."""
    return TWO_DEGREES * i / (n - 1)


def critical(n):
    return float(np.arccos(np.real(n)))


def angles():
    """(id, scan, index, alpha) of every angle of the table."""
    a_c = critical(N_SUBSTRATE)
    rows = []
    # the standard scan: alpha = 0, below every critical angle, near the critical angles of the
    # first layer's material and of the substrate, the first Bragg peak of the 15 nm bilayer,
    # 2 degrees
    for i in (0, 60, 181, 314, 376, 1999):
        rows.append(("standard", i, grid_angle(2000, i)))
    # the roughness scan: the same regions on its coarser grid
    for i in (0, 90, 157, 316, 999):
        rows.append(("roughness", i, grid_angle(1000, i)))
    # the critical angle of the stack's total reflection (the substrate's), and just below and
    # above it
    for alpha in (a_c, a_c * (1 - 1e-4), a_c * (1 + 1e-4)):
        rows.append(("none", -1, alpha))
    # (Not at the critical angles of the two layer materials: there the normal component of the
    # wave in those layers vanishes, their two plane waves T and R grow like 1 / kz while their
    # sum, the field, stays finite - kz of 1e-7 nm^-1 from the last digits of kz^2 gives |R| of
    # 1e6 - and a change of the wave vector in its last digit changes R by 2e-3 of itself: two
    # exact methods part there in the tenth digit even in the top layer's R.)
    return [(i,) + r for i, r in enumerate(rows)]


def configs():
    """(id, sample, sigma, the scans whose angles it takes)."""
    return [
        (0, "offspec", 1.0, ("standard", "none")),      # the standard scan's sample
        (1, "offspec", 0.0, ("roughness", "none")),     # the roughness scan: 0, 2.4, ..., 12 nm
        (2, "offspec", 2.4, ("roughness",)),
        (3, "offspec", 12.0, ("roughness", "none")),
        (4, "offspec_absorbing", 0.0, ("standard", "none")),
        (5, "offspec_absorbing", 1.0, ("standard", "none")),
    ]


def _number(x):
    return repr(float(x))


def wavevectors(text):
    """{angle id: (K cos alpha, K sin alpha)} of the angle lines of a table."""
    result = {}
    for line in text.splitlines():
        f = line.split()
        if f and f[0] == "angle":
            result[int(f[1])] = (float(f[5]), float(f[6]))
    return result


def table(given=None):
    """The text of the table. given: the wave vectors by angle id to use instead of computing
    them from the angles (a check on a machine whose cosine or sine differs in the last digit
    would otherwise see the steep amplitudes at the critical angles move)."""
    out = ["# Fresnel amplitudes of the fresnel test's multilayers from References.optics "
           "(transfer matrices),",
           "# written by /usr/bin/python3 -m References.write_fresnel_reference; see there for "
           "the layout."]
    for name, indices in SAMPLES.items():
        out.append("sample %s %d" % (name, len(indices)))
        for j, n in enumerate(indices):
            n = complex(n)
            out.append("layer %d %s %s %s" % (j, _number(n.real), _number(n.imag),
                                              _number(THICKNESSES[j])))
    all_angles = angles()
    k = {}
    for aid, scan, index, alpha in all_angles:
        k[aid] = (K * math.cos(alpha), K * math.sin(alpha))
        if given and aid in given:
            if np.max(np.abs(np.subtract(given[aid], k[aid]))) > 1e-14 * K:
                raise ValueError("angle %d: wave vector %r, not that of the angle %r"
                                 % (aid, given[aid], alpha))
            k[aid] = given[aid]
    for aid, scan, index, alpha in all_angles:
        kx, kz = k[aid]
        out.append("angle %d %s %d %s %s %s" % (aid, scan, index, _number(alpha), _number(kx),
                                                 _number(kz)))
    for cid, sample, sigma, scans in configs():
        out.append("config %d %s %s" % (cid, sample, _number(sigma)))
    for cid, sample, sigma, scans in configs():
        chosen = [a for a in all_angles if a[1] in scans]
        kx = np.array([k[a[0]][0] for a in chosen])
        kzv = np.array([k[a[0]][1] for a in chosen])
        indices = SAMPLES[sample]
        kz, T, R = optics.wavevector_amplitudes(indices, THICKNESSES, kx, kzv,
                                                sigmas=[sigma] * (len(indices) - 1))
        if not (np.all(np.isfinite(kz)) and np.all(np.isfinite(T)) and np.all(np.isfinite(R))):
            raise ArithmeticError("config %d: amplitudes that are not finite" % cid)
        for m, a in enumerate(chosen):
            for j in range(len(indices)):
                out.append("c %d %d %d %s %s %s %s %s %s" % (
                    cid, a[0], j, _number(kz[j][m].real), _number(kz[j][m].imag),
                    _number(R[j][m].real), _number(R[j][m].imag),
                    _number(T[j][m].real), _number(T[j][m].imag)))
    return "\n".join(out) + "\n"


def compare(shipped, computed):
    """None when the two texts agree (numbers of the coefficient lines to 1e-11 of the larger of
    their modulus and 1e-3, everything else exactly), else the first difference."""
    a, b = shipped.splitlines(), computed.splitlines()
    if len(a) != len(b):
        return "%d lines, the reference now gives %d" % (len(a), len(b))
    for number, (x, y) in enumerate(zip(a, b), 1):
        if x == y:
            continue
        fx, fy = x.split(), y.split()
        if fx[:4] != fy[:4] or fx[0] != "c" or len(fx) != len(fy):
            return "line %d: %r, the reference now gives %r" % (number, x, y)
        vx = np.array([float(v) for v in fx[4:]]).reshape(-1, 2) @ np.array([1, 1j])
        vy = np.array([float(v) for v in fy[4:]]).reshape(-1, 2) @ np.array([1, 1j])
        if np.any(np.abs(vx - vy) > 1e-11 * np.maximum(np.abs(vy), 1e-3)):
            return "line %d: %r, the reference now gives %r" % (number, x, y)
    return None


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--out", default=PATH)
    args = ap.parse_args(argv)
    if args.check:
        try:
            with open(args.out) as f:
                shipped = f.read()
            text = table(wavevectors(shipped))
        except OSError as e:
            print("write_fresnel_reference: cannot read %s: %s" % (args.out, e.strerror))
            return 1
        except (ValueError, IndexError) as e:
            print("write_fresnel_reference: %s: %s" % (args.out, e))
            return 1
        difference = compare(shipped, text)
        if difference:
            print("write_fresnel_reference: %s differs: %s" % (args.out, difference))
            return 1
        print("%-52s ok" % args.out)
        return 0
    text = table()
    os.makedirs(os.path.dirname(args.out) or ".", exist_ok=True)
    tmp = args.out + ".tmp"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, args.out)
    print("%-52s written (%d lines)" % (args.out, text.count("\n")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
