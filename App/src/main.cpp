// App: the functional-test and demonstration program of the Korvane GISAS framework.
// For now a short demonstration of the core library's intensity maps: a small detector map is
// written as a gzip-compressed map file and read back. Arguments are not read yet.
#include "NDetector2d.h"
#include "OutputDataIOFactory.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <unistd.h>

int main()
{
    std::cout << "Korvane Functional tests v0.4" << std::endl;
    try {
        OutputData<double> map;
        map.addAxis(NDetector2d::PHI_AXIS_NAME, 5, -0.02, 0.02);
        map.addAxis(NDetector2d::ALPHA_AXIS_NAME, 4, 0.0, 0.03);
        for (OutputData<double>::iterator it = map.begin(); it != map.end(); ++it) {
            const double phi = map.getValueOfAxis(NDetector2d::PHI_AXIS_NAME, it.getIndex());
            const double alpha = map.getValueOfAxis(NDetector2d::ALPHA_AXIS_NAME, it.getIndex());
            *it = std::exp(-(phi * phi + alpha * alpha) / 2e-4);
        }

        const std::string path = (std::filesystem::temp_directory_path()
                                  / ("korvane-demo-" + std::to_string(::getpid()) + ".ima.gz"))
                                     .string();
        OutputDataIOFactory::writeOutputData(map, path);
        std::unique_ptr<OutputData<double>> back(OutputDataIOFactory::getOutputData(path));
        std::remove(path.c_str());

        bool identical = back->hasSameShape(map);
        for (size_t i = 0; identical && i < map.getAllocatedSize(); ++i)
            identical = (*back)[i] == map[i];
        std::cout << "Map of " << map.getAllocatedSize() << " cells over "
                  << NDetector2d::PHI_AXIS_NAME << " and " << NDetector2d::ALPHA_AXIS_NAME
                  << " written to " << path << " and read back: "
                  << (identical ? "identical" : "DIFFERENT") << std::endl;
        return identical ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
}
