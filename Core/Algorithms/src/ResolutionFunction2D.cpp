// The detector response and its application to a simulated map.
#include "IResolutionFunction2D.h"
#include "ResolutionFunction2DSimple.h"

#include "Exceptions.h"

#include <cmath>
#include <limits>
#include <sstream>

std::vector<double> IResolutionFunction2D::cellEdges(const std::vector<double>& centres)
{
    const size_t n = centres.size();
    std::vector<double> edges(n + 1);
    if (n == 0)
        return edges;
    if (n == 1) {
        // A single cell records everything.
        edges[0] = -std::numeric_limits<double>::infinity();
        edges[1] = std::numeric_limits<double>::infinity();
        return edges;
    }
    for (size_t i = 1; i < n; ++i)
        edges[i] = 0.5 * (centres[i - 1] + centres[i]);
    edges[0] = centres[0] - 0.5 * (centres[1] - centres[0]);
    edges[n] = centres[n - 1] + 0.5 * (centres[n - 1] - centres[n - 2]);
    return edges;
}

void IResolutionFunction2D::applyTo(std::vector<double>& values, const std::vector<double>& x,
                                    const std::vector<double>& y) const
{
    const size_t nx = x.size(), ny = y.size();
    if (values.size() != nx * ny)
        throw Exceptions::LogicErrorException(
            "IResolutionFunction2D::applyTo() -> Error! The map does not match its axes.");
    const std::vector<double> ex = cellEdges(x), ey = cellEdges(y);
    std::vector<double> result(values.size(), 0.0);
    for (size_t jx = 0; jx < nx; ++jx)
        for (size_t jy = 0; jy < ny; ++jy) {
            const double v = values[jx * ny + jy];
            if (v == 0.0)
                continue;
            for (size_t ix = 0; ix < nx; ++ix)
                for (size_t iy = 0; iy < ny; ++iy) {
                    const double x0 = ex[ix] - x[jx], x1 = ex[ix + 1] - x[jx];
                    const double y0 = ey[iy] - y[jy], y1 = ey[iy + 1] - y[jy];
                    // The modulus: along a descending axis the edges of a cell come in
                    // reverse order, which turns the sign of the difference.
                    const double p = std::fabs(evaluateCDF(x1, y1) - evaluateCDF(x0, y1)
                                               - evaluateCDF(x1, y0) + evaluateCDF(x0, y0));
                    result[ix * ny + iy] += v * p;
                }
        }
    values.swap(result);
}

namespace {
//! Cumulative normal distribution of x for the standard deviation sigma; a step for sigma 0.
double normalCDF(double x, double sigma)
{
    if (sigma == 0.0)
        return x >= 0.0 ? 1.0 : 0.0;
    return 0.5 * std::erfc(-x / (sigma * M_SQRT2));
}

//! The matrix w[i][j]: probability that a value at centre j lands in cell i, for one axis (an
//! ascending or a descending one: the modulus of the difference is the cell's probability).
std::vector<double> spreadMatrix(const std::vector<double>& centres, double sigma)
{
    const size_t n = centres.size();
    const std::vector<double> edges = IResolutionFunction2D::cellEdges(centres);
    std::vector<double> w(n * n, 0.0);
    for (size_t j = 0; j < n; ++j)
        for (size_t i = 0; i < n; ++i)
            w[i * n + j] = std::fabs(normalCDF(edges[i + 1] - centres[j], sigma)
                                     - normalCDF(edges[i] - centres[j], sigma));
    return w;
}
} // namespace

ResolutionFunction2DSimple::ResolutionFunction2DSimple(double sigma_x, double sigma_y)
    : IResolutionFunction2D("ResolutionFunction2D"), m_sigma_x(sigma_x), m_sigma_y(sigma_y)
{
    checkWidths();
    init_parameters();
}

ResolutionFunction2DSimple::ResolutionFunction2DSimple(const ResolutionFunction2DSimple& other)
    : IResolutionFunction2D(other), m_sigma_x(other.m_sigma_x), m_sigma_y(other.m_sigma_y)
{
    init_parameters();
}

ResolutionFunction2DSimple* ResolutionFunction2DSimple::clone() const
{
    return new ResolutionFunction2DSimple(*this);
}

void ResolutionFunction2DSimple::init_parameters()
{
    getParameterPool()->clear();
    getParameterPool()->registerParameter("sigma_x", &m_sigma_x);
    getParameterPool()->registerParameter("sigma_y", &m_sigma_y);
}

void ResolutionFunction2DSimple::checkWidths() const
{
    if (!(m_sigma_x >= 0.0) || !(m_sigma_y >= 0.0) || !std::isfinite(m_sigma_x)
        || !std::isfinite(m_sigma_y)) {
        std::ostringstream msg;
        msg << "ResolutionFunction2DSimple -> Error! The widths sigma_x = " << m_sigma_x
            << " and sigma_y = " << m_sigma_y << " must be finite values >= 0.";
        throw Exceptions::LogicErrorException(msg.str());
    }
}

double ResolutionFunction2DSimple::evaluateCDF(double x, double y) const
{
    return normalCDF(x, m_sigma_x) * normalCDF(y, m_sigma_y);
}

void ResolutionFunction2DSimple::applyTo(std::vector<double>& values, const std::vector<double>& x,
                                         const std::vector<double>& y) const
{
    checkWidths(); // the widths may have been changed through the parameter tree
    const size_t nx = x.size(), ny = y.size();
    if (values.size() != nx * ny)
        throw Exceptions::LogicErrorException(
            "ResolutionFunction2DSimple::applyTo() -> Error! The map does not match its axes.");
    // A product of two responses: spread along alpha within every phi column, then along phi.
    const std::vector<double> wy = spreadMatrix(y, m_sigma_y);
    const std::vector<double> wx = spreadMatrix(x, m_sigma_x);
    std::vector<double> tmp(values.size(), 0.0);
    for (size_t ix = 0; ix < nx; ++ix)
        for (size_t iy = 0; iy < ny; ++iy) {
            double sum = 0.0;
            for (size_t jy = 0; jy < ny; ++jy)
                sum += wy[iy * ny + jy] * values[ix * ny + jy];
            tmp[ix * ny + iy] = sum;
        }
    for (size_t ix = 0; ix < nx; ++ix)
        for (size_t iy = 0; iy < ny; ++iy) {
            double sum = 0.0;
            for (size_t jx = 0; jx < nx; ++jx)
                sum += wx[ix * nx + jx] * tmp[jx * ny + iy];
            values[ix * ny + iy] = sum;
        }
}
