#!/usr/bin/python3
"""The distorted-wave map of example 3 as a plain vectorised numpy script: the peer that the
simulation benchmark times in the same run.

Cylinders (radius = height = 5 nm, n = 1 - 6e-4 + 2e-8 i) on a substrate (n = 1 - 6e-6 + 2e-8 i),
no interference, lambda 0.1 nm, alpha_i 0.2 deg, 100 x 100 points from 0 to 2 deg in phi_f and
alpha_f. The four channels T_i T_f F(q_par, k_iz - k_fz) + R_i T_f F(q_par, -k_iz - k_fz)
+ T_i R_f F(q_par, k_iz + k_fz) + R_i R_f F(q_par, -k_iz + k_fz), with k_iz < 0 < k_fz and
F the cylinder's amplitude times the contrast n_ambient^2 - n_particle^2.

Prints the median wall time of one map over the repeats, in seconds: "seconds_per_map <t>".
Usage: numpy_cylinder_dwba.py [repeats] [pixels per axis]
"""
import sys
import time

import numpy as np
from scipy.special import j1


def fresnel(n_substrate, k, sin_alpha):
    """R and T of the air-substrate interface for waves at the exit/incidence sines."""
    kz0 = k * sin_alpha
    kz1 = k * np.sqrt(n_substrate ** 2 - (1.0 - sin_alpha ** 2) + 0j)
    r = (kz0 - kz1) / (kz0 + kz1)
    return r, 1.0 + r


def cylinder(q_par, qz, radius, height):
    x = q_par * radius
    safe = np.where(x == 0.0, 1.0, x)
    disc = np.where(x == 0.0, 1.0, 2.0 * j1(safe) / safe)
    half = 0.5 * qz * height
    sinc = np.where(half == 0.0, 1.0, np.sin(half) / np.where(half == 0.0, 1.0, half))
    return np.pi * radius ** 2 * height * disc * sinc * np.exp(1j * half)


def dwba_map(n_pixels):
    deg = np.pi / 180.0
    wavelength, alpha_i = 0.1, 0.2 * deg
    n_substrate = 1.0 - 6e-6 + 2e-8j
    n_particle = 1.0 - 6e-4 + 2e-8j
    radius = height = 5.0
    k = 2.0 * np.pi / wavelength
    phi = np.linspace(0.0, 2.0 * deg, n_pixels)[:, None]
    alpha = np.linspace(0.0, 2.0 * deg, n_pixels)[None, :]
    # in-plane q and the normal wave numbers
    qx = k * (np.cos(alpha_i) - np.cos(alpha) * np.cos(phi))
    qy = -k * np.cos(alpha) * np.sin(phi)
    q_par = np.sqrt(qx * qx + qy * qy)
    kiz = -k * np.sin(alpha_i)
    kfz = k * np.sin(alpha)
    r_i, t_i = fresnel(n_substrate, k, np.sin(alpha_i))
    r_f, t_f = fresnel(n_substrate, k, np.sin(alpha))
    contrast = 1.0 - n_particle ** 2
    amplitude = contrast * (t_i * t_f * cylinder(q_par, kiz - kfz, radius, height)
                            + r_i * t_f * cylinder(q_par, -kiz - kfz, radius, height)
                            + t_i * r_f * cylinder(q_par, kiz + kfz, radius, height)
                            + r_i * r_f * cylinder(q_par, -kiz + kfz, radius, height))
    intensity = np.abs(amplitude) ** 2 * (k * k / (4.0 * np.pi)) ** 2
    return np.where(alpha < 0.0, 0.0, intensity)


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 30
    n_pixels = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    dwba_map(n_pixels)  # warm up
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        dwba_map(n_pixels)
        times.append(time.perf_counter() - start)
    print("seconds_per_map %.9g" % float(np.median(times)))


if __name__ == "__main__":
    main()
