// The optical model of a layer stack on which the specular (Fresnel), distorted-wave and diffuse
// calculations work: the squared refractive index and the thickness of every layer, the rms
// roughness of every interface, and the z of each layer's phase reference. It is plain data, taken
// once from a MultiLayer, so that the inner loops never walk the sample tree.
//
// Geometry: z points up; the top layer (the ambient medium) and the bottom layer (the substrate)
// are half-spaces; interface j lies between layers j and j + 1, at z = 0 for j = 0 and lower down
// for the others. The amplitudes of a layer are referred to its top interface, those of the top
// layer to its bottom interface z = 0.
#ifndef KORVANE_OPTICALLAYERSTACK_H
#define KORVANE_OPTICALLAYERSTACK_H

#include <complex>
#include <cstddef>
#include <vector>

class MultiLayer;

//! The amplitudes of the plane waves in one layer for one wave vector. In the layer the field is
//! T exp(-i kz (z - z_ref)) + R exp(+i kz (z - z_ref)): T is the wave going down, R the wave going
//! up, z_ref the layer's reference (see above). The eight values are in this order.
struct FresnelCoeff {
    std::complex<double> kz; //!< normal wave-vector component in the layer, nm^-1 (branch: Im > 0, or Re >= 0 when real)
    std::complex<double> r;  //!< reflection amplitude of the interface below, from above (Nevot-Croce damped)
    std::complex<double> t;  //!< transmission amplitude of the interface below, from above
    std::complex<double> rb; //!< reflection amplitude of the interface below, from below
    std::complex<double> tb; //!< transmission amplitude of the interface below, from below
    std::complex<double> X;  //!< Parratt ratio R / T at the layer's reference
    std::complex<double> R;  //!< amplitude of the up-going wave at the layer's reference
    std::complex<double> T;  //!< amplitude of the down-going wave at the layer's reference

    bool operator==(const FresnelCoeff& o) const
    {
        return kz == o.kz && r == o.r && t == o.t && rb == o.rb && tb == o.tb && X == o.X
               && R == o.R && T == o.T;
    }
    bool operator!=(const FresnelCoeff& o) const { return !(*this == o); }
};

class OpticalLayerStack {
public:
    OpticalLayerStack() {}

    //! The optics of a multilayer (defined with OpticalFresnel, beside the sample model). A
    //! sample without layers, a layer without a material or an index that is not finite throws
    //! (LogicErrorException, or the layer's NullPointerException), naming the layer.
    static OpticalLayerStack create(const MultiLayer& sample);

    //! Appends a layer below the others: its refractive index, its thickness (nm; ignored for the
    //! top and bottom layer) and the rms roughness (nm) of its top interface (ignored for the
    //! first layer).
    void addLayer(std::complex<double> refractive_index, double thickness = 0.0,
                  double top_sigma = 0.0);

    size_t size() const { return m_n2.size(); }
    const std::complex<double>& n2(size_t i) const { return m_n2[i]; }
    //! Thickness that enters the phases: 0 for the two half-spaces.
    double thickness(size_t i) const
    {
        return (i == 0 || i + 1 == m_thickness.size()) ? 0.0 : m_thickness[i];
    }
    //! rms roughness of interface i (between layers i and i + 1).
    double sigma(size_t i) const { return m_sigma[i]; }
    //! z of the phase reference of layer i (0 for the top layer).
    double zReference(size_t i) const { return m_z_ref[i]; }
    //! z of interface i.
    double zInterface(size_t i) const { return m_z_ref[i + 1]; }

    //! True when no interface is rough.
    bool isSmooth() const;

    //! The normal component of the wave vector in layer i, for a vacuum wave vector of squared
    //! modulus k2 whose normal component has the square kz2: sqrt(n_i^2 k2 - k_par^2), written
    //! as sqrt((n_i^2 - 1) k2 + kz2) to keep its precision at grazing angles.
    std::complex<double> kz(size_t i, double k2, double kz2) const
    {
        return physicalRoot((m_n2[i] - 1.0) * k2 + kz2);
    }

    //! The square root on the branch of a wave that decays (or at least does not grow) away
    //! from its source: Im >= 0, and Re >= 0 when the root is real. The principal root alone is
    //! not enough: for an argument with a negative zero imaginary part it returns -i|.|.
    static std::complex<double> physicalRoot(std::complex<double> value);

    //! The coefficients of every layer (top first) for a vacuum wave vector of squared modulus
    //! k2 and normal component kz (only |kz| enters, so the direction up or down does not
    //! matter). The vector is resized to the number of layers. The stack must have at least two
    //! layers (else LogicErrorException).
    void computeCoefficients(double k2, double kz, std::vector<FresnelCoeff>& coeff) const;

    //! The coefficients of layer i alone (the recursion is still run over the whole stack).
    FresnelCoeff computeLayerCoefficients(size_t i, double k2, double kz) const;

private:
    std::vector<std::complex<double>> m_n2; //!< squared refractive index, top first
    std::vector<double> m_thickness;        //!< nm, as given (thickness() hides the half-spaces')
    std::vector<double> m_sigma;            //!< rms roughness of interface i, nm
    std::vector<double> m_z_ref;            //!< z of each layer's phase reference
};

#endif // KORVANE_OPTICALLAYERSTACK_H
