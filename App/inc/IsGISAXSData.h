// IsGISAXSData: the reader of the two text files in which IsGISAXS reports a fit, the output file
// (".out") and the fit-data file (".dat"). Each file holds one or more one-dimensional scans, cuts
// through the detector plane at a constant phi_f or a constant alpha_f; every scan becomes one
// intensity map over the two detector axes ("phi_f" first, "alpha_f" second), of shape 1 x n
// (constant phi_f) or n x 1 (constant alpha_f). The files give the sines of the angles; the maps
// hold the angles in radians.
//
// Output file: lines containing "# Cut # =" end a scan; other lines starting with '#' or shorter
// than 3 characters are comments; every other line is a row of exactly 10 numbers: sin(phi_f),
// sin(alpha_f), then the columns of IsGISAXS's report, of which ItemToRead picks the intensity.
// Fit-data file: a line containing 48 '#' in a row ends a scan and starts a block of 9 header
// lines (the file itself starts with 10); every other line is a row "letter sin(phi_f)
// sin(alpha_f) intensity [extra]", the letter 'T' marking a point that IsGISAXS used.
//
// A class of static functions; every call opens its file, reads it to the end and closes it.
#ifndef ISGISAXSDATA_H
#define ISGISAXSDATA_H

#include "OutputData.h"
#include "SafePointerVector.h"

#include <string>
#include <vector>

class IsGISAXSData
{
public:
    //! One point of a scan: the angles in radians (arcsines of the file's numbers), the
    //! intensity, and for fit-data files the row's flag ('T') and its fourth number.
    struct IsgiData {
        bool used;
        double phif;
        double alphaf;
        double intensity;
        double extra;
    };

    //! The zero-based column of an output-file row that gives the intensity (0 to 9).
    enum ItemToRead { FIT_RESULT = 5, DATA_TO_FIT = 6 };

    IsGISAXSData() = delete;

    //! Replaces the content of 'result' (its maps are deleted) by one map per scan of the output
    //! file, in file order, the intensity taken from column 'item'. A file that cannot be opened
    //! throws Exceptions::FileNotIsOpenException, a directory Exceptions::FileIsBadException, a
    //! row without exactly 10 numbers Exceptions::LogicErrorException quoting the row and naming
    //! the file and the line; a column
    //! outside 0 to 9 and a sine outside [-1, 1] throw Exceptions::LogicErrorException naming the
    //! file (and the line). Maps of scans completed before a failure stay in 'result'.
    static void read_outfile(const std::string& filename,
                             SafePointerVector<OutputData<double> >& result,
                             ItemToRead item = DATA_TO_FIT);

    //! The same for a fit-data file. A row that does not start with a letter and three numbers,
    //! and a sine outside [-1, 1], throw Exceptions::FormatErrorException naming the file and the
    //! line.
    static void read_datfile(const std::string& filename,
                             SafePointerVector<OutputData<double> >& result);

    //! For a fit that needs data: throws Exceptions::FormatErrorException naming the file and
    //! the caller ('who') when the file gave no scan (an empty file, or comments only).
    static void requireScans(const SafePointerVector<OutputData<double> >& scans,
                             const std::string& filename, const std::string& who);

    //! A new map (owned by the caller) of one scan: exactly one of the two angles must be the
    //! same in every point; its axis gets the last point's value, the other axis every point's
    //! value in scan order, and cell k the intensity of point k. Fewer than 2 points, both or
    //! neither angle constant, or an angle or intensity that is not finite throw
    //! Exceptions::LogicErrorException. A scan at constant phi_f prints "fixed phi <value>".
    static OutputData<double>* convert_isgi_scan(std::vector<IsgiData>& isgi_data);
};

#endif // ISGISAXSDATA_H
