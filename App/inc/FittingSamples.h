// The samples that the fitting tests fit: cylinders alone in air, and cylinders mixed with
// triangular prisms on a substrate. Lengths in nm; every particle has the refractive index
// 0.9994 + 2e-8 i and sits at depth 0 without interference.
#ifndef FITTINGSAMPLES_H
#define FITTINGSAMPLES_H

class MultiLayer;

namespace FittingSamples {

//! A new multilayer (caller owns it): one air layer (index 1) decorated with
//! FormFactorCylinder(height, radius) particles of abundance 1.
MultiLayer* createCylindersInAir(double height, double radius);

//! A new multilayer (caller owns it): the air layer decorated with
//! FormFactorCylinder(cylinder_height, cylinder_radius) particles of abundance cylinder_ratio
//! and FormFactorPrism3(prism_height, prism_half_side) particles of abundance
//! 1 - cylinder_ratio, on the substrate (index 0.999994 + 2e-8 i).
MultiLayer* createCylindersAndPrisms(double cylinder_height, double cylinder_radius,
                                     double prism_height, double prism_half_side,
                                     double cylinder_ratio);

} // namespace FittingSamples

#endif // FITTINGSAMPLES_H
