"""Independent reference implementation of the GISAXS physics of the IsGISAXS example maps.

Written from the physics (see README.md for the sources), with numpy and scipy only; it imports
nothing of the C++ core. One module per kind of physics:

  mapio         reading and writing intensity maps in the program's map format
  geometry      detector grid, wave vectors and scattering vectors
  optics        Fresnel amplitudes of a layer stack by 2 x 2 transfer matrices
  formfactors   particle amplitudes F(q) = integral of exp(i q.r) over the volume
  interference  structure factors: 1D and 2D paracrystals, 2D lattices
  distributions sampled size and angle distributions
  assembly      how particle amplitudes combine: DA, LMA, coherent sums, SSCA
  scattering    Born and distorted-wave amplitudes of particles on a layer stack, intensities
  examples      one function per reference map of the IsGISAXS examples
"""
