// The scattering amplitudes F(q) = integral of exp(i q.r) over the particle's volume, for complex
// scattering vectors q, of every particle shape of the core library. The shape classes
// (FormFactorCylinder, ...) call these; they are free functions so that they can be tested and
// timed on their own.
//
// Frame: x is the beam's in-plane direction (the incoming beam at phi_i = 0 runs along +x), y lies
// across it in the surface, z is the surface normal. Every shape stands on the plane z = 0 (its
// base there, its axis along z) and is centred on the z axis, so a particle sitting on a substrate needs no extra phase. Lengths in nm, q in 1/nm,
// angles in radians. F(0) is the volume. Analytic where a closed form exists (cylinder, box,
// parallelepiped, prism, pyramid, full sphere, full spheroid); otherwise a Gauss-Legendre
// z-integral of the cross-section's amplitude, whose node count follows the phase the integrand
// runs through (cone, truncated sphere, elliptic cone, hemi-spheroid; and the pyramid close to the
// planes q_x = 0 or q_y = 0, where its closed form cancels).
#ifndef KORVANE_FORMFACTORSHAPES_H
#define KORVANE_FORMFACTORSHAPES_H

#include "SampleTypes.h"

namespace FormFactorShapes {

//! Circular cylinder of the given height and radius.
complex_t Cylinder(const cvector_t& q, double height, double radius);

//! Rectangular box of full lengths a along x, b along y and c along z.
complex_t Box(const cvector_t& q, double a, double b, double c);

//! Square prism of the given height with the base 2 radius x 2 radius.
complex_t Parallelepiped(const cvector_t& q, double height, double radius);

//! Prism of the given height over an equilateral triangle of side 2 half_side, centred on its
//! centroid, one side parallel to x at y = -half_side / sqrt(3), the opposite vertex on the +y
//! axis at 2 half_side / sqrt(3).
complex_t Prism3(const cvector_t& q, double height, double half_side);

//! Truncated square pyramid: base 2 half_side x 2 half_side, sides at the angle alpha to the base,
//! the given height; the top has the half side half_side - height / tan(alpha) (>= 0).
complex_t Pyramid(const cvector_t& q, double height, double half_side, double alpha);

//! Ball of the given radius, touching z = 0 from above (centre at z = radius).
complex_t FullSphere(const cvector_t& q, double radius);

//! The part 0 <= z <= height of a ball of the given radius whose centre is at z = height - radius
//! (0 < height <= 2 radius): a spherical cap on its flat face; height = 2 radius is the ball.
complex_t TruncatedSphere(const cvector_t& q, double radius, double height);

//! Truncated circular cone: base radius, height, sides at the angle alpha to the base; the top
//! radius is radius - height / tan(alpha) (>= 0).
complex_t Cone(const cvector_t& q, double radius, double height, double alpha);

//! Truncated elliptic cone: base ellipse of half axes radius (x) and width (y), sides at the
//! angle alpha to the base along x; every cross-section is the base ellipse scaled by
//! 1 - z / (radius tan(alpha)).
complex_t EllipticCone(const cvector_t& q, double radius, double width, double height, double alpha);

//! Spheroid of equatorial radius and full height along z, standing on z = 0.
complex_t FullSpheroid(const cvector_t& q, double radius, double height);

//! Upper half of the ellipsoid of half axes radius (x), width (y) and height (z), flat face on z = 0.
complex_t HemiSpheroid(const cvector_t& q, double radius, double width, double height);

//! The amplitudes of the four distorted-wave channels at the in-plane components (q_x, q_y) and
//! q_z = a - b, -a - b, a + b, -a + b (channel m: s_i[m] a - s_f[m] b with s_i = (1, -1, 1, -1),
//! s_f = (1, 1, -1, -1)), each equal to the single-q function above at that q_z; the in-plane
//! part (disc factor, sinc products, triangle, in-plane exponentials, the cross-sections of a
//! z-integral) is computed once for the four.
void CylinderChannels(const complex_t& qx, const complex_t& qy, const complex_t& a, const complex_t& b,
                      double height, double radius, complex_t out[4]);
void BoxChannels(const complex_t& qx, const complex_t& qy, const complex_t& a, const complex_t& b,
                 double length, double width, double height, complex_t out[4]);
void ParallelepipedChannels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                            const complex_t& b, double height, double radius, complex_t out[4]);
void Prism3Channels(const complex_t& qx, const complex_t& qy, const complex_t& a, const complex_t& b,
                    double height, double half_side, complex_t out[4]);
void PyramidChannels(const complex_t& qx, const complex_t& qy, const complex_t& a, const complex_t& b,
                     double height, double half_side, double alpha, complex_t out[4]);
void FullSphereChannels(const complex_t& qx, const complex_t& qy, const complex_t& a, const complex_t& b,
                        double radius, complex_t out[4]);
void TruncatedSphereChannels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                             const complex_t& b, double radius, double height, complex_t out[4]);
void ConeChannels(const complex_t& qx, const complex_t& qy, const complex_t& a, const complex_t& b,
                  double radius, double height, double alpha, complex_t out[4]);

//! The in-plane parts of the shapes with vertical walls (each Channels function above is its
//! product with the segment integrals of the height): pi R^2 2 J1(q_r R)/(q_r R) of the
//! cylinder, the sinc products of the box and the parallelepiped, the triangle of the prism.
complex_t CylinderInPlane(const complex_t& qx, const complex_t& qy, double radius);
complex_t BoxInPlane(const complex_t& qx, const complex_t& qy, double length, double width);
complex_t ParallelepipedInPlane(const complex_t& qx, const complex_t& qy, double radius);
complex_t Prism3InPlane(const complex_t& qx, const complex_t& qy, double half_side);

//! Volumes of the shapes above (same arguments).
double CylinderVolume(double height, double radius);
double Prism3Volume(double height, double half_side);
double PyramidVolume(double height, double half_side, double alpha);
double FullSphereVolume(double radius);
double TruncatedSphereVolume(double radius, double height);
double ConeVolume(double radius, double height, double alpha);
double EllipticConeVolume(double radius, double width, double height, double alpha);
double FullSpheroidVolume(double radius, double height);
double HemiSpheroidVolume(double radius, double width, double height);

} // namespace FormFactorShapes

#endif // KORVANE_FORMFACTORSHAPES_H
