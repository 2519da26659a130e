// OpticalFresnel: the Fresnel coefficients of every layer of a (rough) multilayer for one wave
// vector: the normal wave-vector component and the amplitudes of the down- and up-going plane
// waves in each layer, by Parratt's recursion with Nevot-Croce damping (OpticalLayerStack). The
// reflectivity tools and the distorted-wave calculations stand on it.
#ifndef KORVANE_OPTICALFRESNEL_H
#define KORVANE_OPTICALFRESNEL_H

#include "SampleTypes.h"
#include "ISimulation.h"
#include "OpticalLayerStack.h"

#include <vector>

class MultiLayer;

class OpticalFresnel : public ISimulation {
public:
    //! The coefficients of one layer: kz, r, t, rb, tb, X, R, T (see OpticalLayerStack.h). The
    //! layer's amplitudes are referred to its top interface (the top layer's to z = 0).
    typedef ::FresnelCoeff FresnelCoeff;

    //! The coefficients of all layers of a multilayer for one wave vector, top layer first; empty
    //! until filled by execute().
    class MultiLayerCoeff {
    public:
        typedef std::vector<FresnelCoeff>::iterator iterator;
        typedef std::vector<FresnelCoeff>::const_iterator const_iterator;

        MultiLayerCoeff() {}

        size_t size() const { return m_data.size(); }
        bool empty() const { return m_data.empty(); }
        void clear() { m_data.clear(); }
        void resize(size_t n) { m_data.resize(n); }
        void push_back(const FresnelCoeff& c) { m_data.push_back(c); }
        FresnelCoeff& operator[](size_t i) { return m_data[i]; }
        const FresnelCoeff& operator[](size_t i) const { return m_data[i]; }
        iterator begin() { return m_data.begin(); }
        iterator end() { return m_data.end(); }
        const_iterator begin() const { return m_data.begin(); }
        const_iterator end() const { return m_data.end(); }

        std::vector<FresnelCoeff>& data() { return m_data; }
        const std::vector<FresnelCoeff>& data() const { return m_data; }

        bool operator==(const MultiLayerCoeff& o) const { return m_data == o.m_data; }
        bool operator!=(const MultiLayerCoeff& o) const { return m_data != o.m_data; }

    private:
        std::vector<FresnelCoeff> m_data;
    };

    OpticalFresnel() {}
    virtual ~OpticalFresnel() {}

    //! Fills 'coeff' (its previous contents are replaced) for the vacuum wave vector k (nm^-1):
    //! only |k| and |k.z| enter, so a wave vector pointing up or down gives the same
    //! coefficients. A sample of fewer than two layers, a wave vector of zero length or with a
    //! component that is not finite throws Exceptions::LogicErrorException.
    void execute(const MultiLayer& sample, const kvector_t& k, MultiLayerCoeff& coeff);
};

#endif // KORVANE_OPTICALFRESNEL_H
