/*
 * Holds the detector's two angular axes and its optional resolution function, and joins detector
 * and beam into an instrument. The axes, phi first and alpha second, come either from point counts
 * and bounds or as clones of a map's axes; they have to be set before a resolution function can be
 * applied. Both setters validate their input and build the new axes aside, so a refused call keeps
 * the old ones. Cell values are laid out with alpha running fastest. Parameters are registered as
 * a tree, from the instrument to beam and detector and from there to the resolution function.
 */
#include "Detector.h"
#include "Instrument.h"

#include "AxisDouble.h"
#include "Exceptions.h"
#include "NDetector2d.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

Detector::Detector() : IParameterized("Detector"), m_isgisaxs_style(false)
{
}

// The resolution function is cloned, so two detectors do not share one; a detector without any
// yields a copy without any.
Detector::Detector(const Detector& other)
    : IParameterized(other), m_axes(other.m_axes), m_isgisaxs_style(other.m_isgisaxs_style),
      mp_resolution(other.mp_resolution ? other.mp_resolution->clone() : nullptr)
{
}

Detector& Detector::operator=(const Detector& other)
{
    if (this != &other) {
        // Cloning comes before the first member is changed: if clone() throws, this detector is
        // still as it was.
        std::unique_ptr<IResolutionFunction2D> p_resolution(
            other.mp_resolution ? other.mp_resolution->clone() : nullptr);
        IParameterized::operator=(other);
        m_axes = other.m_axes;
        m_isgisaxs_style = other.m_isgisaxs_style;
        mp_resolution = std::move(p_resolution);
    }
    return *this;
}

Detector::~Detector() = default;

// Replaces both axes and the style flag together, after the counts, the bounds and the memory
// demand have passed their checks. The order of the bounds is not checked.
void Detector::setDetectorParameters(size_t n_phi, double phi_min, double phi_max, size_t n_alpha,
                                     double alpha_min, double alpha_max, bool isgisaxs_style)
{
    if (n_phi == 0 || n_alpha == 0) {
        std::ostringstream msg;
        msg << "Detector::setDetectorParameters() -> Error! An axis of 0 points (phi_f: " << n_phi
            << ", alpha_f: " << n_alpha << "); each axis needs at least one point.";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    if (!std::isfinite(phi_min) || !std::isfinite(phi_max) || !std::isfinite(alpha_min)
        || !std::isfinite(alpha_max)) {
        std::ostringstream msg;
        msg << "Detector::setDetectorParameters() -> Error! The axis bounds phi_f " << phi_min
            << " .. " << phi_max << ", alpha_f " << alpha_min << " .. " << alpha_max
            << " must be finite.";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    // A run holds a few values per cell (the map, the cells' values in two orders): a detector
    // whose cells cannot fit in this machine's memory is refused before anything is allocated.
    const double bytes_per_cell = 4.0 * sizeof(double);
    // The product is formed in floating point because n_phi * n_alpha could wrap around in size_t
    // and slip under the limit. At 8 bytes per double, 1000 x 1000 cells count as 32 bytes each,
    // or 0.032 GB.
    const double cells = static_cast<double>(n_phi) * static_cast<double>(n_alpha);
    const long pages = ::sysconf(_SC_PHYS_PAGES), page_size = ::sysconf(_SC_PAGE_SIZE);
    const double memory = pages > 0 && page_size > 0 ? double(pages) * double(page_size) : 0.0;
    // If the system does not report its memory, a fixed bound of 1e18 bytes applies. The second
    // condition keeps the cell count far enough below the size_t range that up to 64 units per
    // cell can still be counted.
    if (cells * bytes_per_cell > (memory > 0 ? memory : 1e18)
        || cells > double(std::numeric_limits<size_t>::max() / 64)) {
        std::ostringstream msg;
        msg << "Detector::setDetectorParameters() -> Error! The detector of " << n_phi << " x "
            << n_alpha << " cells would need about " << cells * bytes_per_cell / 1e9
            << " GB, more than this machine's " << memory / 1e9 << " GB of memory.";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    // The axes are collected in a local vector and moved in at the end, so an exception while
    // building them leaves the detector unchanged. The order matters: index 0 is phi and index 1
    // is alpha for all later users.
    SafePointerVector<IAxis> axes;
    axes.push_back(new AxisDouble(NDetector2d::PHI_AXIS_NAME, n_phi, phi_min, phi_max));
    axes.push_back(new AxisDouble(NDetector2d::ALPHA_AXIS_NAME, n_alpha, alpha_min, alpha_max));
    m_axes = std::move(axes);
    m_isgisaxs_style = isgisaxs_style;
}

// Takes over the map's axes as clones; its values are not read and the style flag stays as it was.
// An axis without points passes here and is rejected later by checkAxes().
void Detector::setDetectorAxes(const OutputData<double>& map)
{
    if (map.getRank() != 2) {
        std::ostringstream msg;
        msg << "Detector::setDetectorAxes() -> Error! A detector needs a map of two axes (phi_f, "
               "alpha_f); the map given has "
            << map.getRank() << ".";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    SafePointerVector<IAxis> axes;
    for (size_t i = 0; i < 2; ++i) {
        const IAxis* axis = map.getAxes()[i];
        for (size_t j = 0; j < axis->getSize(); ++j)
            if (!std::isfinite((*axis)[j])) {
                std::ostringstream msg;
                msg << "Detector::setDetectorAxes() -> Error! Axis '" << axis->getName()
                    << "' has a value that is not finite at index " << j << ".";
                throw Exceptions::RuntimeErrorException(msg.str());
            }
        axes.push_back(axis->clone());
    }
    m_axes = std::move(axes);
}

// The reference points into this detector: do not keep it across setDetectorParameters() or
// setDetectorAxes(), which replace the axes.
const IAxis& Detector::getAxis(size_t index) const
{
    if (index >= m_axes.size())
        throw Exceptions::OutOfBoundsException(
            "Detector::getAxis() -> Error! Axis index is out of bounds.");
    return *m_axes[index];
}

std::vector<double> Detector::getAxisValues(size_t index) const
{
    const IAxis& axis = getAxis(index);
    std::vector<double> result(axis.getSize());
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = axis[i];
    return result;
}

// Takes ownership of the pointer; null removes the current function.
void Detector::setDetectorResolutionFunction(IResolutionFunction2D* p_resolution_function)
{
    // Resetting a unique_ptr to the pointer it already holds would delete the object and leave it
    // dangling, hence the test.
    if (p_resolution_function != mp_resolution.get())
        mp_resolution.reset(p_resolution_function);
}

// Changes the values in place. Without a resolution function it returns before the axes are
// checked, so a detector with no axes is accepted in that case.
void Detector::applyDetectorResolution(std::vector<double>& values) const
{
    if (!mp_resolution)
        return;
    checkAxes();
    mp_resolution->applyTo(values, getAxisValues(0), getAxisValues(1));
}

namespace {
//! The lower edges and widths of the cells centred on the values (see cellSolidAngles).
void cellExtents(const std::vector<double>& centres, std::vector<double>& lower,
                 std::vector<double>& width)
{
    const size_t n = centres.size();
    lower.assign(n, 0.0);
    width.assign(n, 1.0);
    // A single value has no neighbour to derive edges from and gets a width of 1 around it: a
    // centre of 0.2 gives the cell from -0.3 to 0.7.
    if (n == 1) {
        lower[0] = centres[0] - 0.5;
        return;
    }
    const std::vector<double> edges = IResolutionFunction2D::cellEdges(centres);
    for (size_t i = 0; i < n; ++i) {
        // The minimum and the absolute value make descending axes work too: edges 0.3 and 0.1 give
        // a lower edge of 0.1 and a width of 0.2.
        lower[i] = std::min(edges[i], edges[i + 1]);
        width[i] = std::fabs(edges[i + 1] - edges[i]);
    }
}
} // namespace

// The solid angle of a cell is its phi width times an alpha factor, computed once per alpha and
// reused for every phi.
std::vector<double> Detector::cellSolidAngles(const std::vector<double>& phi,
                                              const std::vector<double>& alpha, bool point_cells)
{
    std::vector<double> phi_lower, phi_width, alpha_lower, alpha_width;
    cellExtents(phi, phi_lower, phi_width);
    cellExtents(alpha, alpha_lower, alpha_width);
    std::vector<double> alpha_factor(alpha.size());
    for (size_t ia = 0; ia < alpha.size(); ++ia) {
        // Point cells take the cosine at the given angle times the width, the others the exact
        // integral: at centre 0 and width 0.2 that is 0.2 against 2 sin(0.1) = 0.19967. A lone
        // alpha has just the nominal width of 1, over which integrating would mean nothing.
        if (point_cells || alpha.size() == 1)
            alpha_factor[ia] = std::cos(alpha[ia]) * alpha_width[ia];
        else // integral of cos(alpha) over the bin: 2 cos(centre) sin(width / 2)
            alpha_factor[ia] = 2.0 * std::cos(alpha_lower[ia] + 0.5 * alpha_width[ia])
                               * std::sin(0.5 * alpha_width[ia]);
    }
    std::vector<double> result(phi.size() * alpha.size());
    // With 3 alpha values, the cell at phi index 1 and alpha index 2 lands at 1 * 3 + 2 = 5.
    for (size_t ip = 0; ip < phi.size(); ++ip)
        for (size_t ia = 0; ia < alpha.size(); ++ia)
            result[ip * alpha.size() + ia] = phi_width[ip] * alpha_factor[ia];
    return result;
}

// Guards work that needs both axes. A default-constructed detector has none and fails the first
// test; the second catches empty axes taken from a map.
void Detector::checkAxes() const
{
    if (m_axes.size() != 2)
        throw Exceptions::RuntimeErrorException(
            "Detector::checkAxes() -> Error! No detector defined: call "
            "setDetectorParameters() first.");
    for (const IAxis* axis : m_axes)
        if (axis->getSize() == 0)
            throw Exceptions::RuntimeErrorException("Detector::checkAxes() -> Error! Axis '"
                                                    + axis->getName() + "' has no points.");
}

std::string Detector::addParametersToExternalPool(std::string path, ParameterPool* external_pool,
                                                  int copy_number) const
{
    // The path returned by the base class becomes the parent of the resolution function's
    // parameters, so this call has to come first.
    std::string new_path = IParameterized::addParametersToExternalPool(path, external_pool, copy_number);
    if (mp_resolution)
        mp_resolution->addParametersToExternalPool(new_path, external_pool, -1);
    return new_path;
}

Instrument::Instrument() : IParameterized("Instrument") {}

Instrument::Instrument(const Instrument& other)
    : IParameterized(other), m_detector(other.m_detector), m_beam(other.m_beam)
{
}

Instrument& Instrument::operator=(const Instrument& other)
{
    if (this != &other) {
        IParameterized::operator=(other);
        m_detector = other.m_detector;
        m_beam = other.m_beam;
    }
    return *this;
}

std::string Instrument::addParametersToExternalPool(std::string path, ParameterPool* external_pool,
                                                    int copy_number) const
{
    // Beam and detector register below the instrument's own path; the detector then adds its
    // resolution function one level deeper.
    std::string new_path = IParameterized::addParametersToExternalPool(path, external_pool, copy_number);
    m_beam.addParametersToExternalPool(new_path, external_pool, -1);
    m_detector.addParametersToExternalPool(new_path, external_pool, -1);
    return new_path;
}
