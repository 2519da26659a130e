"""Sampled distributions of a particle parameter: n equidistant values from x_min to x_max (both
included), weights proportional to the density at each value, normalised to add up to 1."""
import numpy as np


def sampled(density, n, x_min, x_max):
    x = x_min + (x_max - x_min) * np.arange(n) / (n - 1) if n > 1 else np.array([0.5 * (x_min + x_max)])
    p = density(x)
    return x, p / np.sum(p)


def gaussian(mean, sd, n, n_sd):
    """n samples over mean +- n_sd standard deviations."""
    return sampled(lambda x: np.exp(-0.5 * ((x - mean) / sd) ** 2), n, mean - n_sd * sd, mean + n_sd * sd)


def uniform(n, x_min, x_max):
    return sampled(lambda x: np.ones_like(x), n, x_min, x_max)
