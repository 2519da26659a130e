// IFormFactor: the scattering amplitude of one particle shape, as particles, decorators and the
// simulation use it: evaluated for an incoming wave vector and a detector bin of outgoing wave
// vectors, with the volume, height and radius that the large-bin approximation and the drawings
// read.
#ifndef KORVANE_IFORMFACTOR_H
#define KORVANE_IFORMFACTOR_H

#include "Bin1DCVector.h"
#include "ISample.h"
#include "SampleTypes.h"

#include <cstddef>
#include <vector>

class IFormFactor : public ISample {
public:
    IFormFactor() {}
    virtual ~IFormFactor() {}

    //! A new copy, owned by the caller.
    virtual IFormFactor* clone() const = 0;

    //! Tells the form factor the refractive index of the medium around it; the bare shapes
    //! ignore it, the contrast decorators use it.
    virtual void setAmbientRefractiveIndex(const complex_t& refractive_index) { (void)refractive_index; }

    //! The complex amplitude for the incoming wave vector k_i and the bin k_f_bin of outgoing
    //! wave vectors (both in the particle's layer), the scattering vector being q = k_i - k_f.
    //! alpha_i and alpha_f are the incidence angle (negative, below the horizon) and the exit
    //! angle in radians; the Born shapes ignore them and decorators pass them on unchanged.
    virtual complex_t evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                               double alpha_f) const = 0;

    //! The amplitudes of the four distorted-wave channels of one detector cell at once:
    //! result[m] = evaluate(k_i with its z component times s_i[m], k_f_bin with its z components
    //! times s_f[m], alpha_i, alpha_f), with s_i = (1, -1, 1, -1) and s_f = (1, 1, -1, -1). The
    //! channels share the in-plane components; this default makes the four calls, the common
    //! shapes compute their in-plane part once.
    virtual void evaluateChannels(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                                  double alpha_f, complex_t result[4]) const;

    //! Shapes with vertical walls and a flat top and bottom (cylinder, box, parallelepiped,
    //! prism) scatter as the product of an in-plane part and the segment integral of their
    //! height, F(q) = P(q_x, q_y) V(q_z); the distorted-wave map then forms the sum of the
    //! channels' vertical parts with their weights once per detector row. Such a form factor
    //! (or a decorator that keeps the product form) returns true here, and then:
    //! evaluateInPlane(q_x, q_y) = P, and evaluateVerticalChannels(a, b, result) gives
    //! result[m] = V(s_i[m] a - s_f[m] b), so that for a bin of one point k_f (k_i and k_f as
    //! in evaluateChannels, a = k_i.z, b = k_f.z) evaluateChannels gives P result[m] up to
    //! rounding. The others return false and throw Exceptions::LogicErrorException from the two.
    virtual bool isSeparable() const { return false; }
    virtual complex_t evaluateInPlane(const complex_t& qx, const complex_t& qy) const;
    virtual void evaluateVerticalChannels(const complex_t& a, const complex_t& b, complex_t result[4]) const;

    //! The signs of the z components in the channels of evaluateChannels.
    static const double channel_sign_i[4];
    static const double channel_sign_f[4];

    //! The number of stochastic parameters of the shape (0 for a plain shape).
    virtual int getNumberOfStochasticParameters() const { return 0; }

    //! The modulus of evaluate() at zero wave vectors: the particle's volume (nm^3).
    virtual double getVolume() const;

    //! The height (nm); by default the real cube root of the volume.
    virtual double getHeight() const;

    //! The radius (nm); by default sqrt(volume / height / pi), 0 for a shape without height.
    virtual double getRadius() const;

    //! True if the form factor stands for a distribution of shapes that the simulation may
    //! replace by plain shapes with weights (createDistributedFormFactors).
    virtual bool isDistributedFormFactor() const { return false; }

    //! Appends 'count' plain form factors (owned by the caller) and their weights; the default
    //! appends nothing.
    virtual void createDistributedFormFactors(std::vector<IFormFactor*>& form_factors,
                                              std::vector<double>& weights, std::size_t count) const
    {
        (void)form_factors;
        (void)weights;
        (void)count;
    }

protected:
    IFormFactor(const IFormFactor& other) : ISample(other) {}
    IFormFactor& operator=(const IFormFactor&) = delete;
};

#endif // KORVANE_IFORMFACTOR_H
