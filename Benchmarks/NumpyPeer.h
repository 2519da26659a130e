// The numpy peers of the benchmarks: a script under Benchmarks/ run with Debian's python3, without
// the OPENBLAS_CORETYPE and OPENBLAS_L2_SIZE of this environment, that prints its time on a line
// "<key> <seconds>".
#ifndef KORVANE_BENCHMARKS_NUMPYPEER_H
#define KORVANE_BENCHMARKS_NUMPYPEER_H

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace NumpyPeer {

//! The command that runs the script of that name in Benchmarks/ with the arguments.
inline std::string command(const std::string& script, const std::string& arguments)
{
    return "env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 '" + std::string(KORVANE_BENCHMARK_DIR)
           + script + "' " + arguments;
}

//! Runs the command and returns the seconds of its line "<key> <seconds>"; -1 when the command
//! failed or printed no such line.
inline double seconds(const std::string& command, const std::string& key)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1.0;
    const std::string format = key + " %lf";
    double value = -1.0;
    char line[256];
    while (fgets(line, sizeof line, pipe))
        std::sscanf(line, format.c_str(), &value);
    return pclose(pipe) == 0 && value > 0.0 ? value : -1.0;
}

inline double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

} // namespace NumpyPeer

#endif // KORVANE_BENCHMARKS_NUMPYPEER_H
