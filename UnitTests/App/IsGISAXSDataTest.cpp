// The reader of IsGISAXS output (".out") and fit-data (".dat") files: scans split at the cut and
// separator lines, headers and comments skipped, angles from their sines, and every malformed
// file refused with its own error.
#include "IsGISAXSData.h"

#include "AppRun.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

//! What one map must hold: the axis values (radians) and the cell values in storage order.
struct ExpectedScan {
    // Angles in the order of the scan's rows. A scan keeps one angle fixed, so one of the two axis
    // lists has a single entry.
    std::vector<double> phi;
    std::vector<double> alpha;
    std::vector<double> values;
};

//! A case: the file's text, and either the scans it gives or the error it raises.
struct ReaderCase {
    const char* name;
    std::string text;
    // With an error these are the scans finished before the failure, which the reader must leave
    // in the list.
    std::vector<ExpectedScan> scans;
    std::string error;      //!< empty: no error; else a part of the message
    // Kept apart from the text because the two readers raise different exception types for similar
    // mistakes.
    const char* error_type; //!< "format", "logic" or "" (no error)
};

//! An output-file row: the two sines, the fit result in column 5, the data in column 6.
std::string outRow(double sin_phi, double sin_alpha, double result, double data)
{
    // The stream writes six significant digits by default. The sines used here are shorter than
    // that, so the reader gets back the same doubles and the expected arcsines match.
    std::ostringstream os;
    // Together this makes ten numbers, columns 0 to 9. The filler values differ from each other,
    // so reading a wrong column shows up; column 9 holds 0.9.
    os << sin_phi << " " << sin_alpha << " 0.1 0.2 0.3 " << result << " " << data
       << " 0.7 0.8 0.9\n";
    return os.str();
}

// Gives the stated number of lines, "header 0", "header 1" and so on, none of which looks like a
// data row or a separator.
std::string datHeader(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "header " + std::to_string(i) + "\n";
    return text;
}

// A run of 48 hashes ends a scan in the fit-data files. The cases below also place it inside other
// text and use a longer run.
const std::string kSeparator(48, '#');

class IsGISAXSDataTest : public ::testing::Test
{
protected:
    // Returns the full path for the reader. The stream is a temporary, so the file is flushed and
    // closed at the end of the statement, before anyone reads it.
    std::string write(const std::string& name, const std::string& text)
    {
        const std::string path = m_dir.path() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    // A fatal assertion in here leaves just this helper. The caller goes on with its next case,
    // which is why every message carries the case name.
    static void expectScans(const SafePointerVector<OutputData<double> >& maps,
                            const std::vector<ExpectedScan>& scans, const std::string& name)
    {
        // Must hold before the loop, which takes maps[m] for each expected scan.
        ASSERT_EQ(maps.size(), scans.size()) << name;
        for (size_t m = 0; m < scans.size(); ++m) {
            const OutputData<double>& map = *maps[m];
            ASSERT_EQ(map.getRank(), 2u) << name;
            const IAxis* phi = map.getAxes()[0];
            const IAxis* alpha = map.getAxes()[1];
            EXPECT_EQ(phi->getName(), "phi_f") << name;
            EXPECT_EQ(alpha->getName(), "alpha_f") << name;
            // The sizes are fatal checks because the loops below run over the expected values and
            // index the axes with them.
            ASSERT_EQ(phi->getSize(), scans[m].phi.size()) << name << " scan " << m;
            ASSERT_EQ(alpha->getSize(), scans[m].alpha.size()) << name << " scan " << m;
            for (size_t i = 0; i < scans[m].phi.size(); ++i)
                EXPECT_DOUBLE_EQ((*phi)[i], scans[m].phi[i]) << name << " scan " << m;
            for (size_t i = 0; i < scans[m].alpha.size(); ++i)
                EXPECT_DOUBLE_EQ((*alpha)[i], scans[m].alpha[i]) << name << " scan " << m;
            // One axis has a single point, so the number of cells equals the number of rows in the
            // scan and cell i belongs to row i.
            ASSERT_EQ(map.getAllocatedSize(), scans[m].values.size()) << name;
            for (size_t i = 0; i < scans[m].values.size(); ++i)
                EXPECT_EQ(map[i], scans[m].values[i]) << name << " scan " << m << " cell " << i;
            EXPECT_EQ(map.getMask(), nullptr) << name;
        }
    }

    // Runs a table against one of the two readers, passed in as a function so that both share the
    // checks. Each case gets its own file and a list that already holds a map.
    void runCases(const std::vector<ReaderCase>& cases,
                  const std::function<void(const std::string&,
                                           SafePointerVector<OutputData<double> >&)>& read)
    {
        for (const ReaderCase& c : cases) {
            const std::string path = write(std::string(c.name) + ".txt", c.text);
            SafePointerVector<OutputData<double> > maps;
            maps.push_back(new OutputData<double>()); // an old map the reader must delete
            std::string message;
            std::string type;
            // Converting a scan can print a line such as "fixed phi 0.1"; it is swallowed here and
            // checked in a test of its own. The capture ends after the handlers, so an expected
            // exception does not leave it open.
            testing::internal::CaptureStdout();
            try {
                read(path, maps);
            } catch (const Exceptions::FormatErrorException& e) {
                message = e.what();
                type = "format";
            } catch (const Exceptions::LogicErrorException& e) {
                message = e.what();
                type = "logic";
            }
            testing::internal::GetCapturedStdout();
            // If nothing was thrown the type is still empty, which is what a case without an error
            // states.
            EXPECT_EQ(type, c.error_type) << c.name << ": " << message;
            if (!c.error.empty()) {
                EXPECT_NE(message.find(c.error), std::string::npos) << c.name << ": " << message;
            }
            // Also done after an error: the old map must be gone and the scans finished before the
            // bad line must still be there.
            expectScans(maps, c.scans, c.name);
        }
    }

    AppRun::TemporaryDirectory m_dir;
};

// Files hold sines, maps hold angles. Taking the arcsine of the same literals gives the expected
// axis values without typing rounded radians.
const double a1 = std::asin(0.01), a2 = std::asin(0.02), a3 = std::asin(0.03);
const double p0 = std::asin(0.0), p5 = std::asin(0.005);
// Ends with the opening quote, so a case can append the offending row and a closing quote to check
// that the row is cited in full.
const std::string kTooFew = "TestIsGISAXS12::read_isgisaxs_outfile -> Error! Line doesn't have "
                            "enough double numbers. Not an *.out file? Line '";

TEST_F(IsGISAXSDataTest, OutputFileCases)
{
    // Scans at constant phi_f (1 x n) and constant alpha_f (n x 1); the data column 6.
    const std::string scan_phi = outRow(0.005, 0.01, 50, 5) + outRow(0.005, 0.02, 60, 6);
    // Three points in phi_f at one alpha_f, the counterpart of scan_phi. Together they cover both
    // directions in which a map can be one point wide.
    const std::string scan_alpha = outRow(0.0, 0.03, 70, 7) + outRow(0.01, 0.03, 80, 8)
                                   + outRow(0.02, 0.03, 90, 9);
    // The values 5 and 6 come from the data column; the fit results 50 and 60 in the same rows
    // would show that the wrong column was read.
    const ExpectedScan fixed_phi{{p5}, {a1, a2}, {5, 6}};
    const ExpectedScan fixed_alpha{{p0, a1, a2}, {a3}, {7, 8, 9}};
    // One number less and one more than the ten that a row must have.
    const std::string row9 = "0.005 0.01 1 2 3 4 5 6 7\n";
    const std::string row11 = "0.005 0.01 1 2 3 4 5 6 7 8 9\n";
    // The cases fix the line rules. Lines of fewer than three characters are skipped, and a hash
    // makes a comment only in the first column, yet a cut line is recognised even after blanks.
    // Cuts with no rows between them give no map, while a single row between cuts is an error.
    // Text after the tenth number is ignored, but an eleventh number is refused.
    const std::vector<ReaderCase> cases = {
        {"empty", "", {}, "", ""},
        {"comments only", "# a comment\n#\nab\n\n", {}, "", ""},
        {"one scan without cut lines", "# header\n" + scan_phi, {fixed_phi}, "", ""},
        {"cuts on top, doubled and at the end",
         "# Cut # = 1\n" + scan_phi + "# Cut # = 2\n   # Cut # = 3\n" + scan_alpha + "# Cut # = 4\n",
         {fixed_phi, fixed_alpha}, "", ""},
        {"no final newline", scan_phi + "# Cut # = 2\n" + outRow(0.0, 0.03, 70, 7) + outRow(0.01, 0.03, 80, 8)
                                 + "0.02 0.03 0.1 0.2 0.3 90 9 0.7 0.8 0.9",
         {fixed_phi, fixed_alpha}, "", ""},
        {"words after ten numbers",
         "0.005 0.01 0 0 0 0 5 0 0 0 cps\n0.005 0.02 0 0 0 0 6 0 0 0 cps\n", {fixed_phi}, "", ""},
        {"windows line ends", "# c\r\n0.005 0.01 0 0 0 0 5 0 0 0\r\n0.005 0.02 0 0 0 0 6 0 0 0\r\n",
         {fixed_phi}, "", ""},
        {"nine numbers", scan_phi + row9, {}, kTooFew + row9.substr(0, row9.size() - 1) + "'",
         "logic"},
        {"eleven numbers", row11, {}, kTooFew, "logic"},
        {"not a number stops the row", "0.005 0.01 1 2 x 4 5 6 7 8\n", {}, kTooFew, "logic"},
        {"nan is not a number", "0.005 0.01 1 2 3 4 nan 6 7 8\n", {}, kTooFew, "logic"},
        {"three blanks are a row", "   \n", {}, kTooFew, "logic"},
        {"blank then hash is a row", " # not a comment\n", {}, kTooFew, "logic"},
        // The scan before the failing line is kept, the points read since are dropped.
        {"maps before a failure stay", scan_phi + "# Cut # =\n" + outRow(0, 0.03, 1, 2) + row9,
         {fixed_phi}, kTooFew, "logic"},
        {"one-point scan", scan_phi + "# Cut # =\n" + outRow(0, 0.03, 1, 2) + "# Cut # =\n",
         {fixed_phi}, "Too short vector.", "logic"},
        {"constant angle changing mid-scan",
         outRow(0.005, 0.01, 0, 1) + outRow(0.005, 0.02, 0, 2) + outRow(0.006, 0.03, 0, 3), {},
         "Scan can't have both angle phif,alphaf fixed", "logic"},
        {"both angles constant", outRow(0.005, 0.01, 0, 1) + outRow(0.005, 0.01, 0, 2), {},
         "Scan can't have both angle phif,alphaf fixed", "logic"},
        {"sine above 1", outRow(0.005, 0.01, 0, 1) + outRow(0.005, 1.5, 0, 2), {},
         "The sine of alpha_f, 1.5, is outside [-1, 1] in file '", "logic"},
        {"sine below -1", outRow(-1.0001, 0.01, 0, 1), {}, "', line 1.", "logic"},
        // A short row names its line: the first, a middle one, the last without its line end.
        {"short row on the first line", row9 + scan_phi, {}, "', line 1: 9 numbers, not 10).", "logic"},
        {"short row on a middle line", "# c\n" + row9 + scan_phi, {}, "', line 2: 9 numbers, not 10).",
         "logic"},
        {"short last row without line end", scan_phi + "# c\n0.1 0.2 3", {},
         "', line 4: 3 numbers, not 10).", "logic"},
    };
    // DATA_TO_FIT selects column 6, the last argument of outRow().
    runCases(cases, [](const std::string& path, SafePointerVector<OutputData<double> >& maps) {
        IsGISAXSData::read_outfile(path, maps, IsGISAXSData::DATA_TO_FIT);
    });
}

TEST_F(IsGISAXSDataTest, OutputFileColumns)
{
    const std::string path = write("columns.out", outRow(0.005, 0.01, 50, 5) + outRow(0.005, 0.02, 60, 6));
    SafePointerVector<OutputData<double> > maps;
    testing::internal::CaptureStdout();
    IsGISAXSData::read_outfile(path, maps, IsGISAXSData::FIT_RESULT);
    expectScans(maps, {{{p5}, {a1, a2}, {50, 60}}}, "fit result");
    // The list still holds the map of the first call. One scan is expected again, so each read has
    // to replace the old content instead of adding to it.
    IsGISAXSData::read_outfile(path, maps, static_cast<IsGISAXSData::ItemToRead>(9));
    expectScans(maps, {{{p5}, {a1, a2}, {0.9, 0.9}}}, "column 9");
    testing::internal::GetCapturedStdout();
    // The nearest values outside the valid columns 0 to 9.
    for (int column : {10, -1}) {
        try {
            IsGISAXSData::read_outfile(path, maps, static_cast<IsGISAXSData::ItemToRead>(column));
            ADD_FAILURE() << "column " << column << " was accepted";
        } catch (const Exceptions::LogicErrorException& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Column " + std::to_string(column)), std::string::npos) << message;
            EXPECT_NE(message.find(path), std::string::npos) << message;
        }
        // The list held a map from the column 9 read, so a refused column must still empty it.
        EXPECT_EQ(maps.size(), 0u);
    }
}

TEST_F(IsGISAXSDataTest, FitDataFileCases)
{
    // A row is one character, the two sines, the value and an optional further number, which the
    // second row leaves out. Both "T" and "F" rows are taken into the scan.
    const std::string rows_phi = "T 0.005 0.01 5 0.5\nF 0.005 0.02 6\n";
    // Blanks before the letter are accepted, and so is a letter with no gap before the first
    // number, as in "x0.02".
    const std::string rows_alpha = "T 0.0 0.03 7 1\n  T 0.01 0.03 8 1\nx0.02 0.03 9 1\n";
    const ExpectedScan fixed_phi{{p5}, {a1, a2}, {5, 6}};
    const ExpectedScan fixed_alpha{{p0, a1, a2}, {a3}, {7, 8, 9}};
    const std::string format_error = "TestIsGISAXS12::read_isgisaxs_datfile() -> Error!";
    const std::vector<ReaderCase> cases = {
        {"empty", "", {}, "", ""},
        {"headers only", datHeader(10), {}, "", ""},
        {"rows after the ten header lines", datHeader(10) + rows_phi, {fixed_phi}, "", ""},
        {"two separated scans",
         datHeader(10) + rows_phi + kSeparator + "\n" + datHeader(9) + rows_alpha,
         {fixed_phi, fixed_alpha}, "", ""},
        {"sixty hashes are a separator",
         datHeader(10) + rows_phi + std::string(60, '#') + "\n" + datHeader(9) + rows_alpha,
         {fixed_phi, fixed_alpha}, "", ""},
        // A separator among the first ten lines restarts the count: 9 further header lines.
        {"separator within the header", datHeader(4) + "x" + kSeparator + "x\n" + datHeader(9) + rows_phi,
         {fixed_phi}, "", ""},
        {"no final newline", datHeader(10) + "T 0.005 0.01 5\nT 0.005 0.02 6", {{{p5}, {a1, a2}, {5, 6}}},
         "", ""},
        {"blank line among the rows", datHeader(10) + "T 0.005 0.01 5\n\nT 0.005 0.02 6\n", {},
         format_error, "format"},
        // A bad row names itself and its line: the first row, a middle one, the last without its
        // line end, the first after a separator.
        {"bad first row", datHeader(10) + "T 0.005 zz 5\n" + rows_phi, {},
         "The row 'T 0.005 zz 5' in file '", "format"},
        {"bad first row, line number", datHeader(10) + "T 0.005 zz 5\n" + rows_phi, {},
         "', line 11 is not a letter and three numbers.", "format"},
        {"bad middle row", datHeader(10) + rows_phi + "T 1 2\nT 0.005 0.03 5\n", {},
         "', line 13 is not a letter", "format"},
        {"bad last row without line end", datHeader(10) + "T 0.005 0.01 5\nT 0.005", {},
         "', line 12 is not a letter", "format"},
        {"bad row after a separator", datHeader(10) + rows_phi + kSeparator + "\n" + datHeader(9) + "T x\n",
         {fixed_phi}, "', line 23 is not a letter", "format"},
        {"two numbers only", datHeader(10) + "T 0.005 0.01\n", {}, format_error, "format"},
        {"scan kept before a bad row",
         datHeader(10) + rows_phi + kSeparator + "\n" + datHeader(9) + "T 0 0.03 1\nT 0.01 zero 2\n",
         {fixed_phi}, format_error, "format"},
        {"sine above 1", datHeader(10) + "T 0.005 0.01 5\nT 1.2 0.02 6\n", {},
         "The sine of phi_f, 1.2, is outside [-1, 1] in file '", "format"},
        {"sine above 1, line number", datHeader(10) + "T 0.005 0.01 5\nT 1.2 0.02 6\n", {},
         "', line 12.", "format"},
        {"constant angle changing mid-scan",
         datHeader(10) + "T 0.005 0.01 5\nT 0.005 0.02 6\nT 0.004 0.03 6\n", {},
         "Scan can't have both angle phif,alphaf fixed", "logic"},
    };
    runCases(cases, [](const std::string& path, SafePointerVector<OutputData<double> >& maps) {
        IsGISAXSData::read_datfile(path, maps);
    });
}

// A file that cannot be read is refused naming the path and what happened, by both readers.
TEST_F(IsGISAXSDataTest, FilesThatCannotBeReadSayWhy)
{
    const std::string dir = m_dir.path();
    // An empty file with three uses: as an existing file, as a path component that is not a
    // directory, and as a file that holds no scan.
    const std::string plain = write("plain.dat", "");
    // Its permissions are removed next, so that opening it fails although it exists.
    const std::string locked = write("locked.dat", "");
    ::chmod(locked.c_str(), 0);
    // Both readers are expected to give this same text, including the function name in it.
    const std::string open_error = "TestIsGISAXS12::read_isgisaxs_datfile() -> Error. Can't open file '";
    const struct {
        std::string path;
        std::string message;
        bool not_open; // FileNotIsOpenException, else FileIsBadException
        // Marks the case that depends on file permissions being enforced for the user who runs the
        // test.
        bool needs_permission_checks;
    } cases[] = {
        {dir + "/nothing.dat", open_error + dir + "/nothing.dat' for reading: No such file or directory.",
         true, false},
        {dir + "/no/nothing.dat",
         open_error + dir + "/no/nothing.dat' for reading: No such file or directory.", true, false},
        {plain + "/a.dat", open_error + plain + "/a.dat' for reading: Not a directory.", true, false},
        {locked, open_error + locked + "' for reading: Permission denied.", true, true},
        {dir, "TestIsGISAXS12::read_isgisaxs_datfile() -> Error! File '" + dir + "' is a directory.",
         false, false},
    };
    for (const auto& c : cases) {
        if (c.needs_permission_checks && ::geteuid() == 0)
            continue; // the superuser reads any file
        // Reader 0 is read_outfile(), reader 1 is read_datfile().
        for (int reader = 0; reader < 2; ++reader) {
            SafePointerVector<OutputData<double> > maps;
            maps.push_back(new OutputData<double>());
            try {
                if (reader == 0)
                    IsGISAXSData::read_outfile(c.path, maps, IsGISAXSData::FIT_RESULT);
                else
                    IsGISAXSData::read_datfile(c.path, maps);
                ADD_FAILURE() << c.path << " was read";
            } catch (const Exceptions::FileNotIsOpenException& e) {
                // The exception type must match the case as well: a path that cannot be opened and
                // a directory that is no file to read are reported differently.
                EXPECT_TRUE(c.not_open) << e.what();
                EXPECT_EQ(std::string(e.what()), c.message);
            } catch (const Exceptions::FileIsBadException& e) {
                EXPECT_FALSE(c.not_open) << e.what();
                EXPECT_EQ(std::string(e.what()), c.message);
            }
            // The old map must be removed even if the file could not be read, so that a caller
            // does not go on with the data of an earlier file.
            EXPECT_EQ(maps.size(), 0u);
        }
    }
    // A fit needs at least one scan: a file without any is named.
    SafePointerVector<OutputData<double> > none;
    // The readers accept an empty file without an error, so the demand for at least one scan is a
    // separate check whose message starts with the name of the caller.
    try {
        IsGISAXSData::requireScans(none, plain, "TestIsGISAXS5::run_isgisaxs_fit()");
        ADD_FAILURE() << "an empty file was taken for data";
    } catch (const Exceptions::FormatErrorException& e) {
        EXPECT_EQ(std::string(e.what()), "TestIsGISAXS5::run_isgisaxs_fit() -> Error! File '" + plain
                                             + "' holds no scan: nothing to fit.");
    }
}

TEST(IsGISAXSDataConvert, ScansAndTheirPrintedLine)
{
    // The fields are a flag, phi_f, alpha_f, the value and one more number. The second point has
    // its flag false and is still converted, so the flag does not filter points.
    std::vector<IsGISAXSData::IsgiData> scan = {{true, 0.1, 0.2, 3.0, 0.0}, {false, 0.1, 0.4, 5.0, 1.0}};
    testing::internal::CaptureStdout();
    // The function returns a bare pointer that the caller must delete, hence the smart pointer.
    std::unique_ptr<OutputData<double> > map(IsGISAXSData::convert_isgi_scan(scan));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "fixed phi 0.1\n");
    ASSERT_EQ(map->getAxes()[0]->getSize(), 1u);
    ASSERT_EQ(map->getAxes()[1]->getSize(), 2u);
    EXPECT_EQ((*map->getAxes()[1])[0], 0.2);
    EXPECT_EQ((*map->getAxes()[1])[1], 0.4);
    // With one phi_f point and two alpha_f points, cell 1 is the second point of the scan.
    EXPECT_EQ((*map)[1], 5.0);
    EXPECT_EQ(scan.size(), 2u); // the scan is left as it was

    // Descending values are kept in scan order; constant alpha_f prints nothing.
    scan = {{true, 0.3, 0.2, 1.0, 0.0}, {true, 0.1, 0.2, 2.0, 0.0}, {true, -0.1, 0.2, 4.0, 0.0}};
    testing::internal::CaptureStdout();
    map.reset(IsGISAXSData::convert_isgi_scan(scan));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(map->getAxes()[0]->getSize(), 3u);
    // The angles fall from 0.3 to -0.1, and the last one stays last: the points are not sorted, so
    // cell 2 still belongs to the third row.
    EXPECT_EQ((*map->getAxes()[0])[2], -0.1);
    EXPECT_EQ((*map)[2], 4.0);

    // Two points are the minimum. Angles as well as values must be finite: the third entry has NaN
    // as its phi_f, the fourth an infinite value.
    const std::vector<std::pair<std::vector<IsGISAXSData::IsgiData>, std::string> > bad = {
        {{}, "Too short vector."},
        {{{true, 0.1, 0.2, 1.0, 0.0}}, "Too short vector."},
        {{{true, NAN, 0.2, 1.0, 0.0}, {true, NAN, 0.3, 1.0, 0.0}}, "not a finite number"},
        {{{true, 0.1, 0.2, 1.0, 0.0}, {true, 0.2, 0.2, INFINITY, 0.0}}, "not a finite number"},
    };
    // The entry is a copy, so the conversion works on a scan that may be changed while the table
    // stays constant.
    for (auto entry : bad) {
        try {
            // The delete matters only if the conversion wrongly succeeds: it frees the map before
            // the failure is recorded.
            delete IsGISAXSData::convert_isgi_scan(entry.first);
            ADD_FAILURE() << entry.second << " was converted";
        } catch (const Exceptions::LogicErrorException& e) {
            EXPECT_NE(std::string(e.what()).find(entry.second), std::string::npos) << e.what();
        }
    }
}

} // namespace
