#!/usr/bin/python3
"""The amplitudes of every layer of the fresnel test's multilayer for many incidence angles, by
the reference's vectorised numpy transfer matrices (References/optics.py): the peer that the
Fresnel benchmark times in the same run.

The multilayer: ambience, ten bilayers of 5 nm (n = 0.999995) over 10 nm (n = 0.99999),
substrate (n = 0.999985), every interface with the rms roughness 1 nm; the wave of 0.154 nm at
the angles of the test's scan (2000 from 0 to 2 degrees), cycled to the number of evaluations.

Prints the median wall time of all evaluations over the repeats: "seconds <t>".
Usage: numpy_fresnel_peer.py [evaluations] [repeats]
"""
import os
import sys
import time

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from References import optics  # noqa: E402


def main():
    evaluations = int(sys.argv[1]) if len(sys.argv) > 1 else 200000
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    indices = [1.0] + [0.999995, 0.99999] * 10 + [0.999985]
    thicknesses = [0.0] + [5.0, 10.0] * 10 + [0.0]
    k = 2.0 * np.pi / (1.54 * 0.1)
    alpha = (2.0 * np.pi / 180.0) * (np.arange(evaluations) % 2000) / 1999.0
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        kz, T, R = optics.wavevector_amplitudes(indices, thicknesses, k * np.cos(alpha),
                                                k * np.sin(alpha), sigmas=[1.0] * 21)
        times.append(time.perf_counter() - start)
        assert np.all(np.isfinite(R))
    print("seconds %.6g" % sorted(times)[len(times) // 2])


if __name__ == "__main__":
    main()
