// Operations on whole intensity maps: a rectangular mask in axis units, a cut of a map to a range
// of one axis, and the discrete Fourier transform of a map with its inverse (on FFTW).
#ifndef KORVANE_OUTPUTDATAFUNCTIONS_H
#define KORVANE_OUTPUTDATAFUNCTIONS_H

#include "Mask.h"
#include "OutputData.h"

#include <complex>
#include <string>

namespace OutputDataFunctions
{

//! A new mask (the caller owns it) for a two-dimensional map that lets through the cells whose
//! first-axis value lies in [x1, x2] and whose second-axis value lies in [y1, y2] (in the axes'
//! units; both ends included) and masks every other cell. A map that is not two-dimensional, a
//! range with its lower end above its upper end, or a rectangle that holds no cell of the map
//! throws Exceptions::LogicErrorException naming the axis and the range.
Mask* CreateRectangularMask(const OutputData<double>& data, double x1, double y1, double x2,
                            double y2);

//! A new map (the caller owns it) holding the part of data whose bins on the named axis lie in
//! the range from x1 to x2; the other axes are kept whole. A bin runs half-way to its
//! neighbours, so the selection runs from the bin of the axis value closest to x1 to the bin of
//! the value closest to x2, and x1 == x2 selects one bin. The result has no mask. An unknown axis
//! name, x1 > x2, or a range wholly outside the axis throws Exceptions::LogicErrorException.
OutputData<double>* selectRangeOnOneAxis(const OutputData<double>& data,
                                         const std::string& axis_name, double x1, double x2);

//! The discrete Fourier transform of all the cells of a map of any rank (masks are ignored):
//! F(k) = sum_j f(j) exp(-2 pi i sum_d j_d k_d / N_d). The destination's axes and values are
//! replaced: its axes carry the names of the source's and the frequencies (k - N/2) / (N step) of
//! each axis, in cycles per unit of the source axis, with the zero frequency at the index N/2
//! (integer division), so that the spectrum is drawn centred and with increasing values. A null
//! destination throws Exceptions::NullPointerException; a map without axes, or with an axis whose
//! values are not evenly spaced, throws Exceptions::LogicErrorException naming it.
void fourierTransform(const OutputData<double>& source,
                      OutputData<std::complex<double>>* p_destination);

//! The inverse of fourierTransform: the real part of the inverse transform of a centred spectrum,
//! with the factor 1/(number of cells), so that the map that was transformed comes back. A
//! destination with the source's shape keeps its axes and mask and gets new values; a destination
//! without axes gets axes with the source's names and the sampling positions j / (N frequency
//! step), from 0. A null destination throws Exceptions::NullPointerException; a destination of
//! another shape, or a source whose axes are not evenly spaced, throws
//! Exceptions::LogicErrorException naming the shapes.
void fourierTransformR(const OutputData<std::complex<double>>& source,
                       OutputData<double>* p_destination);

//! A new map (the caller owns it) with copies of the source's axes and the modulus |z| of every
//! cell.
OutputData<double>* getModulusPart(const OutputData<std::complex<double>>& source);

} // namespace OutputDataFunctions

#endif // KORVANE_OUTPUTDATAFUNCTIONS_H
