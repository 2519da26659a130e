// Fuzz target for the reader of IsGISAXS output and fit-data files. The first byte selects the
// reader (and for output files the column); the rest is written to a file and read. The reader
// must either fill its result with well-formed scans or throw one of its documented exceptions.
#include "IsGISAXSData.h"

#include "Exceptions.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

//! Every map must be a scan: two axes, one of them of a single value, finite angles in
//! [-pi/2, pi/2] and finite cells.
void checkScans(const SafePointerVector<OutputData<double> >& maps)
{
    for (size_t m = 0; m < maps.size(); ++m) {
        const OutputData<double>* map = maps[m];
        if (!map || map->getRank() != 2)
            std::abort();
        const size_t n0 = map->getAxes()[0]->getSize(), n1 = map->getAxes()[1]->getSize();
        if ((n0 != 1) == (n1 != 1) || n0 * n1 < 2 || map->getAllocatedSize() != n0 * n1)
            std::abort();
        for (size_t k = 0; k < 2; ++k) {
            const IAxis& axis = *map->getAxes()[k];
            for (size_t i = 0; i < axis.getSize(); ++i)
                if (!(std::fabs(axis[i]) <= M_PI / 2))
                    std::abort();
        }
        for (size_t i = 0; i < map->getAllocatedSize(); ++i)
            if (!std::isfinite((*map)[i]))
                std::abort();
    }
}

std::string inputPath()
{
    return "/tmp/isgisaxs-fuzz-" + std::to_string(getpid()) + ".txt";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const std::string path = inputPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    if (size > 1 && std::fwrite(data + 1, 1, size - 1, file) != size - 1)
        std::abort();
    std::fclose(file);

    // The conversion prints a line per scan at constant phi_f; keep the fuzzer's output quiet.
    std::streambuf* cout_buffer = std::cout.rdbuf(nullptr);
    SafePointerVector<OutputData<double> > maps;
    try {
        const int selector = data[0] % 12;
        if (selector == 11)
            IsGISAXSData::read_datfile(path, maps);
        else // columns 0 to 9, and one outside the row
            IsGISAXSData::read_outfile(path, maps, static_cast<IsGISAXSData::ItemToRead>(selector));
    } catch (const Exceptions::LogicErrorException&) {
    } catch (const Exceptions::FormatErrorException&) {
    }
    // Any other exception escapes and is reported by libFuzzer as a finding.
    std::cout.rdbuf(cout_buffer);
    std::cout.clear();
    checkScans(maps);
    return 0;
}
