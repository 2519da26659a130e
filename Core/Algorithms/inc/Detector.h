// Detector: the two-dimensional detector of a simulation, a grid of exit directions given by two
// axes, phi_f (the first) and alpha_f, each a list of angles (rad), with an optional resolution
// function that spreads the simulated intensity over neighbouring cells.
//
// Evaluation mode: with 'isgisaxs_style' true every cell is evaluated at its grid point, as
// IsGISAXS does; with false every cell stands for the bin that reaches half-way to its
// neighbours, so that form factors may average over the bin (their large-bin approximation).
//
// Copies are deep: the resolution function is cloned.
#ifndef KORVANE_DETECTOR_H
#define KORVANE_DETECTOR_H

#include "IAxis.h"
#include "IParameterized.h"
#include "IResolutionFunction2D.h"
#include "OutputData.h"
#include "SafePointerVector.h"

#include <memory>
#include <vector>

class Detector : public IParameterized {
public:
    Detector();
    Detector(const Detector& other);
    Detector& operator=(const Detector& other);
    virtual ~Detector();

    //! The axes "phi_f" (n_phi values from phi_min to phi_max, both included) and "alpha_f";
    //! a count of 0 or a bound that is not finite throws Exceptions::RuntimeErrorException and
    //! leaves the detector unchanged.
    void setDetectorParameters(size_t n_phi, double phi_min, double phi_max, size_t n_alpha,
                               double alpha_min, double alpha_max, bool isgisaxs_style = false);
    //! The two axes of a map (first phi, then alpha, as the map holds them, names included). A
    //! map whose rank is not 2 throws Exceptions::RuntimeErrorException.
    void setDetectorAxes(const OutputData<double>& map);

    //! The number of axes: 0 before the first set-up, then 2.
    size_t getDimension() const { return m_axes.size(); }
    //! Axis 0 (phi_f) or 1 (alpha_f); other indices throw OutOfBoundsException.
    const IAxis& getAxis(size_t index) const;
    //! The values of an axis, in order.
    std::vector<double> getAxisValues(size_t index) const;
    bool isIsgisaxsStyle() const { return m_isgisaxs_style; }
    //! The evaluation mode alone (see the header comment); the axes stay.
    void setIsgisaxsStyle(bool isgisaxs_style) { m_isgisaxs_style = isgisaxs_style; }

    //! Takes the resolution function over (null: none); the previous one is deleted.
    void setDetectorResolutionFunction(IResolutionFunction2D* p_resolution_function);
    const IResolutionFunction2D* getDetectorResolutionFunction() const { return mp_resolution.get(); }
    //! Spreads a map of this detector's shape (values[i_phi * n_alpha + i_alpha]) with the
    //! resolution function; nothing happens without one.
    void applyDetectorResolution(std::vector<double>& values) const;

    //! The solid angle (sr) of every cell of a map over the axes phi (values, rad) and alpha,
    //! in the map's order (index i_phi * n_alpha + i_alpha). A cell reaches half-way to its
    //! neighbours (half a step beyond the outer values). Cells evaluated at their grid point
    //! (point_cells) take cos(alpha_f) dphi dalpha; cells that stand for their bin take the
    //! bin's exact (sin alpha_upper - sin alpha_lower) dphi. An axis of a single value has no
    //! step: the cell is counted per radian along it (width 1).
    static std::vector<double> cellSolidAngles(const std::vector<double>& phi,
                                               const std::vector<double>& alpha, bool point_cells);

    //! Throws Exceptions::RuntimeErrorException if the detector has not been set up.
    void checkAxes() const;

    virtual std::string addParametersToExternalPool(std::string path, ParameterPool* external_pool,
                                                    int copy_number = -1) const;

private:
    SafePointerVector<IAxis> m_axes;      //!< phi_f, then alpha_f
    bool m_isgisaxs_style;                //!< true: evaluate at the grid points
    std::unique_ptr<IResolutionFunction2D> mp_resolution; //!< may be null
};

#endif // KORVANE_DETECTOR_H
