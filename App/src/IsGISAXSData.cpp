#include "IsGISAXSData.h"

#include "AxisDouble.h"
#include "Exceptions.h"
#include "NDetector2d.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace {

const char* const kOpenError = "TestIsGISAXS12::read_isgisaxs_datfile() -> Error. Can't open file '";
const char* const kBadError = "TestIsGISAXS12::read_isgisaxs_datfile() -> Error! File '";

//! Number of the columns of an output-file row.
const size_t kOutColumns = 10;

//! Opens the file, or throws saying why not: the system's reason, or that it is a directory.
std::ifstream openForReading(const std::string& filename)
{
    struct stat info;
    if (::stat(filename.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        throw Exceptions::FileIsBadException(kBadError + filename + "' is a directory.");
    errno = 0;
    std::ifstream fin(filename.c_str());
    if (!fin.is_open()) {
        const int error = errno;
        throw Exceptions::FileNotIsOpenException(kOpenError + filename + "' for reading: "
                                                 + (error ? std::strerror(error) : "open failed")
                                                 + ".");
    }
    return fin;
}

//! Reads the next line; false at the end of the file. A stream that has gone bad throws, naming
//! the line that could not be read.
bool nextLine(std::ifstream& fin, std::string& line, const std::string& filename,
              size_t line_number)
{
    errno = 0;
    if (std::getline(fin, line))
        return true;
    if (fin.bad()) {
        const int error = errno;
        std::ostringstream os;
        os << kBadError << filename << "' is bad after readline() at line " << line_number + 1
           << (error ? std::string(": ") + std::strerror(error) : std::string()) << ".";
        throw Exceptions::FileIsBadException(os.str());
    }
    return false;
}

//! Parses a finite number at 'text'; returns the number of characters consumed (leading white
//! space included), 0 when there is none. strtod also takes "nan", "inf" and values that
//! overflow to infinity, which no IsGISAXS file holds; they count as no number.
size_t parseNumber(const char* text, double& value)
{
    char* end = nullptr;
    const double x = std::strtod(text, &end);
    if (end == text || !std::isfinite(x))
        return 0;
    value = x;
    return static_cast<size_t>(end - text);
}

//! The numbers of an output-file row: white-space separated tokens, up to the first token that
//! is not wholly a number.
std::vector<double> numbersOfRow(const std::string& line)
{
    std::vector<double> numbers;
    std::istringstream tokens(line);
    std::string token;
    while (tokens >> token) {
        double x;
        if (parseNumber(token.c_str(), x) != token.size())
            break;
        numbers.push_back(x);
    }
    return numbers;
}

//! A line as a message quotes it: at most 80 characters.
std::string excerpt(const std::string& line)
{
    return line.size() <= 80 ? line : line.substr(0, 77) + "...";
}

std::string where(const std::string& filename, size_t line_number)
{
    std::ostringstream os;
    os << "file '" << filename << "', line " << line_number;
    return os.str();
}

//! The arcsine of a number that must be the sine of an angle; anything outside [-1, 1] would
//! become a NaN axis value, so it is refused with the place it came from.
template <class E>
double angleOfSine(double sine, const char* what, const char* reader, const std::string& filename,
                   size_t line_number)
{
    if (!(sine >= -1.0 && sine <= 1.0)) {
        std::ostringstream os;
        os << "TestIsGISAXS12::" << reader << " -> Error! The sine of " << what << ", " << sine
           << ", is outside [-1, 1] in " << where(filename, line_number) << ".";
        throw E(os.str());
    }
    return std::asin(sine);
}

//! Converts a non-empty scan, appends its map to the result and empties the scan.
void closeScan(std::vector<IsGISAXSData::IsgiData>& scan,
               SafePointerVector<OutputData<double> >& result)
{
    if (scan.empty())
        return;
    result.push_back(IsGISAXSData::convert_isgi_scan(scan));
    scan.clear();
}

} // namespace

void IsGISAXSData::read_outfile(const std::string& filename,
                                SafePointerVector<OutputData<double> >& result, ItemToRead item)
{
    result.clear();
    const int column = static_cast<int>(item);
    if (column < 0 || column >= static_cast<int>(kOutColumns)) {
        std::ostringstream os;
        os << "TestIsGISAXS12::read_isgisaxs_outfile -> Error! Column " << column
           << " to read is outside the columns 0 to 9 of the *.out file '" << filename << "'.";
        throw Exceptions::LogicErrorException(os.str());
    }
    std::ifstream fin = openForReading(filename);

    std::vector<IsgiData> scan;
    std::string line;
    size_t line_number = 0;
    while (nextLine(fin, line, filename, line_number)) {
        ++line_number;
        if (line.find("# Cut # =") != std::string::npos) {
            closeScan(scan, result);
            continue;
        }
        if (line.size() < 3 || line[0] == '#')
            continue;
        const std::vector<double> numbers = numbersOfRow(line);
        if (numbers.size() != kOutColumns)
            throw Exceptions::LogicErrorException(
                "TestIsGISAXS12::read_isgisaxs_outfile -> Error! Line doesn't have enough double "
                "numbers. Not an *.out file? Line '"
                + excerpt(line) + "' (" + where(filename, line_number) + ": "
                + std::to_string(numbers.size()) + " numbers, not "
                + std::to_string(kOutColumns) + ").");
        IsgiData point;
        point.used = true;
        point.phif = angleOfSine<Exceptions::LogicErrorException>(
            numbers[0], "phi_f", "read_isgisaxs_outfile", filename, line_number);
        point.alphaf = angleOfSine<Exceptions::LogicErrorException>(
            numbers[1], "alpha_f", "read_isgisaxs_outfile", filename, line_number);
        point.intensity = numbers[column];
        point.extra = 0.0;
        scan.push_back(point);
    }
    closeScan(scan, result);
}

void IsGISAXSData::read_datfile(const std::string& filename,
                                SafePointerVector<OutputData<double> >& result)
{
    result.clear();
    std::ifstream fin = openForReading(filename);

    const std::string separator(48, '#');
    std::vector<IsgiData> scan;
    std::string line;
    size_t line_number = 0;
    int counter = 0; // lines since the top of the file, or since the separator (which is 0)
    while (nextLine(fin, line, filename, line_number)) {
        ++line_number;
        if (line.find(separator) != std::string::npos) {
            closeScan(scan, result);
            counter = 1;
            continue;
        }
        if (counter++ <= 9)
            continue;

        // The row: one letter, three numbers and an optional fourth, read as a stream reads
        // them (a number ends where its characters end).
        const char* text = line.c_str();
        while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\v' || *text == '\f')
            ++text;
        double numbers[3];
        bool complete = *text != '\0';
        const char letter = *text;
        if (complete)
            ++text;
        for (int k = 0; complete && k < 3; ++k) {
            const size_t used = parseNumber(text, numbers[k]);
            complete = used > 0;
            text += used;
        }
        if (!complete)
            throw Exceptions::FormatErrorException(
                "TestIsGISAXS12::read_isgisaxs_datfile() -> Error! The row '" + excerpt(line) + "' in "
                + where(filename, line_number) + " is not a letter and three numbers.");
        double extra = 0.0;
        parseNumber(text, extra);

        IsgiData point;
        point.used = letter == 'T';
        point.phif = angleOfSine<Exceptions::FormatErrorException>(
            numbers[0], "phi_f", "read_isgisaxs_datfile()", filename, line_number);
        point.alphaf = angleOfSine<Exceptions::FormatErrorException>(
            numbers[1], "alpha_f", "read_isgisaxs_datfile()", filename, line_number);
        point.intensity = numbers[2];
        point.extra = extra;
        scan.push_back(point);
    }
    closeScan(scan, result);
}

void IsGISAXSData::requireScans(const SafePointerVector<OutputData<double> >& scans,
                                const std::string& filename, const std::string& who)
{
    if (scans.empty())
        throw Exceptions::FormatErrorException(who + " -> Error! File '" + filename
                                               + "' holds no scan: nothing to fit.");
}

OutputData<double>* IsGISAXSData::convert_isgi_scan(std::vector<IsgiData>& isgi_data)
{
    if (isgi_data.size() < 2)
        throw Exceptions::LogicErrorException(
            "TestIsGISAXS12::convert_isgi_scan() -> Error! Too short vector.");
    for (size_t k = 0; k < isgi_data.size(); ++k) {
        const IsgiData& p = isgi_data[k];
        if (!std::isfinite(p.phif) || !std::isfinite(p.alphaf) || !std::isfinite(p.intensity)) {
            std::ostringstream os;
            os << "TestIsGISAXS12::convert_isgi_scan() -> Error! Point " << k
               << " has a value that is not a finite number: phif " << p.phif << ", alphaf "
               << p.alphaf << ", intensity " << p.intensity << ".";
            throw Exceptions::LogicErrorException(os.str());
        }
    }

    bool fixed_phif = true;
    bool fixed_alphaf = true;
    for (size_t k = 0; k + 1 < isgi_data.size(); ++k) {
        if (isgi_data[k].phif != isgi_data[k + 1].phif)
            fixed_phif = false;
        if (isgi_data[k].alphaf != isgi_data[k + 1].alphaf)
            fixed_alphaf = false;
    }
    if (fixed_phif == fixed_alphaf)
        throw Exceptions::LogicErrorException(
            "TestIsGISAXS12::convert_isgi_scan() -> Error! Scan can't have both angle phif,alphaf "
            "fixed");

    AxisDouble phi_axis(NDetector2d::PHI_AXIS_NAME);
    AxisDouble alpha_axis(NDetector2d::ALPHA_AXIS_NAME);
    if (fixed_phif) {
        phi_axis.push_back(isgi_data.back().phif);
        std::cout << "fixed phi " << isgi_data.back().phif << std::endl;
        for (const IsgiData& p : isgi_data)
            alpha_axis.push_back(p.alphaf);
    } else {
        alpha_axis.push_back(isgi_data.back().alphaf);
        for (const IsgiData& p : isgi_data)
            phi_axis.push_back(p.phif);
    }

    std::unique_ptr<OutputData<double> > map(new OutputData<double>());
    map->addAxis(phi_axis);
    map->addAxis(alpha_axis);
    map->setAll(0.0);
    for (size_t k = 0; k < map->getAllocatedSize(); ++k)
        (*map)[k] = isgi_data[k].intensity;
    return map.release();
}
