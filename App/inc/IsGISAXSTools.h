// Static tools over intensity maps: conversion into ROOT histograms and lines, drawing of maps and
// of a map against its reference, synthetic noise, and export into tables.
#ifndef ISGISAXSTOOLS_H
#define ISGISAXSTOOLS_H

#include "OutputData.h"

#include <string>
#include <vector>

class TH1;
class TH1D;
class TH2D;
class TLine;

//! A collection of static functions; never instantiated. The histograms, lines and maps the
//! functions return are new objects that the caller owns.
//!
//! The range settings m_hist_min/m_hist_max with their switches m_has_min/m_has_max are
//! process-wide: a drawing applies a value while its switch is on, and a setting stays in force for
//! every later drawing until it is changed again.
class TCanvas;

class IsGISAXSTools
{
public:
    //! One histogram axis built from one map axis: the map's points are bin centres and the edges
    //! lie half-way between neighbouring points. A single point v gets the bin from v - 0.05|v| to
    //! v + 0.05|v|, a single point at 0 the bin from -0.05 to 0.05.
    struct AxisStructure {
        size_t nbins;
        std::vector<double> xbins; //!< the nbins + 1 bin edges, in the order of the axis points
        std::string name;
    };

    // Conversions. Two failures are thrown as plain character strings, as the histogram makers
    // have always done: a map of another rank than 2 in getOutputDataTH2D and a null axis.

    //! A TH2D of a map of rank 2, one bin per cell; cells outside the map's mask stay empty.
    static TH2D* getOutputDataTH2D(const OutputData<double>& output, const std::string& name);

    //! A TH1D, TH2D or TH3D of a map of rank 1, 2 or 3; null, after a warning, above rank 3.
    static TH1* getOutputDataTH123D(const OutputData<double>& output, const std::string& name);

    //! The one-dimensional histogram of a two-dimensional map one of whose detector axes has a
    //! single bin.
    static TH1D* getOutputDataScanHist(const OutputData<double>& data, const std::string& name);

    //! A red line marking where such a single-bin scan lies in the detector plane, undrawn.
    static TLine* getOutputDataScanLine(const OutputData<double>& data);

    // Drawing into ROOT's current pad, or into a new canvas. Drawn histograms are copies that
    // belong to the pad.

    static void drawOutputDataInPad(const OutputData<double>& output,
                                    const std::string& draw_options, const std::string& histo_title);
    static void drawOutputData(const OutputData<double>& output, const std::string& canvas_name,
                               const std::string& canvas_title, const std::string& draw_options,
                               const std::string& histo_title);
    static void drawLogOutputData(const OutputData<double>& output, const std::string& canvas_name,
                                  const std::string& canvas_title, const std::string& draw_options,
                                  const std::string& histo_title);

    //! The four-pad comparison of a map with its reference on a new canvas registered for the
    //! report: both maps, their relative difference in percent and the spectrum of the differences.
    //! Maps on other axes (rank, names, sizes or points) or holding values that are not numbers
    //! throw Exceptions::RuntimeErrorException naming the difference, before any canvas is made;
    //! a failure while drawing deletes the canvas again and takes it out of the report.
    static void drawOutputDataComparisonResults(const OutputData<double>& data,
                                                const OutputData<double>& reference,
                                                const std::string& name, const std::string& title,
                                                double hmin = 1., double hmax = -1.,
                                                double hdiff = 0.0001);
    //! The four pads of a comparison, on a canvas divided already.
    static void drawComparisonPads(TCanvas* canvas, const OutputData<double>& data,
                                   const OutputData<double>& reference, double hmin, double hmax,
                                   double hdiff);

    //! 100 (left - right) / right, into the current pad.
    static void drawOutputDataRelativeDifference2D(const OutputData<double>& left,
                                                   const OutputData<double>& right,
                                                   const std::string& draw_options,
                                                   const std::string& histo_title);
    //! (left - right)^2 normalised to a sum of 1, into the current pad.
    static void drawOutputDataChi2Difference2D(const OutputData<double>& left,
                                               const OutputData<double>& right,
                                               const std::string& draw_options,
                                               const std::string& histo_title);
    //! The spectrum of log10 |(left - right) / right|, into the current pad.
    static void drawOutputDataDifference1D(const OutputData<double>& left,
                                           const OutputData<double>& right,
                                           const std::string& draw_options,
                                           const std::string& histo_title);
    //! The distribution of the map's values, into the current pad.
    static void drawOutputDataDistribution1D(const OutputData<double>& output,
                                             const std::string& draw_options,
                                             const std::string& histo_title);

    // Derived data.

    //! A copy of the map with counting noise of width factor * sqrt(value) on every visited cell,
    //! clamped at 0.
    static OutputData<double>* createNoisyData(const OutputData<double>& exact_data,
                                               double noise_factor);
    //! A copy of the map with Gaussian noise of the given width on every visited cell.
    static OutputData<double>* createDataWithGaussianNoise(const OutputData<double>& exact_data,
                                                           double sigma);
    //! The values and the two axis values of every cell of a map of rank 2, as [row][column]
    //! tables over the first and the second axis; a map of another rank leaves the tables as they
    //! are.
    static void exportOutputDataInVectors2D(const OutputData<double>& input_data,
                                            std::vector<std::vector<double>>& v_data,
                                            std::vector<std::vector<double>>& v_axis0,
                                            std::vector<std::vector<double>>& v_axis1);

    // Range settings.
    static void setMinimum(double hist_min)
    {
        m_hist_min = hist_min;
        m_has_min = true;
    }
    static void setMaximum(double hist_max)
    {
        m_hist_max = hist_max;
        m_has_max = true;
    }
    static void resetMinimumAndMaximum()
    {
        m_hist_min = 0;
        m_hist_max = 0;
        m_has_min = false;
        m_has_max = false;
    }

    static double m_hist_min;
    static double m_hist_max;
    static bool m_has_min;
    static bool m_has_max;

private:
    IsGISAXSTools() = delete;
    static std::vector<AxisStructure> getAxisStructures(const OutputData<double>& output);
};

#endif // ISGISAXSTOOLS_H
