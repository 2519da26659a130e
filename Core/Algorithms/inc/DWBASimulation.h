// DWBASimulation: the distorted-wave calculation of one sample for one run: prepared once for a
// beam, a detector and the simulation's parameter record (init), it then gives the scattered
// intensity of any detector cell (evaluate), from several threads at once. A sample may supply
// its own through ISample::createDWBASimulation(); otherwise the simulation makes the one for a
// MultiLayer (MultiLayerDWBASimulation).
//
// Intensities are differential cross-sections per unit area of the sample, dSigma/dOmega (sr^-1),
// before the beam intensity and the detector resolution are applied.
#ifndef KORVANE_DWBASIMULATION_H
#define KORVANE_DWBASIMULATION_H

#include "Bin1DCVector.h"
#include "SampleTypes.h"
#include "SimulationParameters.h"

#include <functional>
#include <vector>

//! What a distorted-wave calculation needs of the beam and the detector.
struct DWBASimulationContext {
    double wavelength = 0.0;          //!< nm
    double alpha_i = 0.0;             //!< rad, negative for a beam going down
    double phi_i = 0.0;               //!< rad
    kvector_t k_i;                    //!< vacuum incoming wave vector (nm^-1)
    std::vector<double> alpha_f;      //!< the detector's exit angles, in axis order (rad)
    SimulationParameters sim_params;  //!< the approximations
    //! Runs body(i) for every i in [0, n) on the run's threads (the bodies must be independent
    //! of each other; the first exception is rethrown once all have stopped); empty: the
    //! calculation runs them one after another (see forEach).
    std::function<void(size_t n, const std::function<void(size_t)>& body)> for_each;

    //! Runs body(i) for every i in [0, n), through for_each when it is set.
    void forEach(size_t n, const std::function<void(size_t)>& body) const
    {
        if (for_each)
            for_each(n, body);
        else
            for (size_t i = 0; i < n; ++i)
                body(i);
    }
};

//! One detector cell.
struct DetectorPixel {
    double phi_f = 0.0;       //!< centre (rad)
    double alpha_f = 0.0;     //!< centre (rad)
    size_t alpha_index = 0;   //!< index of alpha_f in DWBASimulationContext::alpha_f
    Bin1DCVector k_f_bin;     //!< vacuum outgoing wave vectors at the corners (equal: a point)
    cvector_t k_f_mid;        //!< vacuum outgoing wave vector at the centre
    //! The in-plane part of q = k_i - k_f_mid, formed from the angles without the cancellation of
    //! the difference of two vectors of length k (which costs q_par digits near the specular
    //! direction); when not set, the calculation forms k_i - k_f_mid itself.
    bool has_q_par = false;
    double q_x = 0.0, q_y = 0.0;
};

class DWBASimulation {
public:
    DWBASimulation() {}
    virtual ~DWBASimulation() {}

    //! Prepares the calculation; may throw for a sample it cannot compute.
    virtual void init(const DWBASimulationContext& context) = 0;

    //! dSigma/dOmega (sr^-1) of one cell; thread-safe after init().
    virtual double evaluate(const DetectorPixel& pixel) const = 0;

private:
    DWBASimulation(const DWBASimulation&) = delete;
    DWBASimulation& operator=(const DWBASimulation&) = delete;
};

#endif // KORVANE_DWBASIMULATION_H
