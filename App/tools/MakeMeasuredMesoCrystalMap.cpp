// Writes the synthetic stand-in for the measured meso-crystal map that the tests mesocrystal1 and
// mesocrystal2 read, "Examples/MesoCrystals/ex02_fitspheres/004_230_P144_im_full_phitheta.txt.gz"
// below the home path (or the path given as the only argument):
//  - the simulation of mesocrystal1 (its sample builder, 218 x 218 detector cells, resolution and
//    beam), with the builder's ten parameters moved from their defaults by a few per cent (the
//    table below), beam intensity 8e12, normalized to counts per detector cell as the tests
//    normalize their simulations (Simulation::normalize);
//  - a flat background of 200 counts in every cell;
//  - counting noise: every cell is a Poisson number of that mean (drawn exactly below a mean of
//    1e6, from the normal approximation above), from a generator of fixed seed, so the file is
//    the same at every run of one build.
// A real measurement in the same map format replaces it under the same name.
#include "MesoCrystalSamples.h"
#include "OutputDataIOFactory.h"
#include "ParameterPool.h"
#include "ResolutionFunction2DSimple.h"
#include "Simulation.h"
#include "TestMesoCrystal1.h"
#include "Utils.h"

#include <gsl/gsl_randist.h>
#include <gsl/gsl_rng.h>

#include <cmath>
#include <exception>
#include <iostream>
#include <memory>

namespace {

struct Move {
    const char* pattern;
    double factor; //!< the value is the builder's default times this
};

const Move moves[] = {
    {"*/meso_radius", 1.03},
    {"*/surface_filling_ratio", 0.96},
    {"*/meso_height", 1.02},
    {"*/sigma_meso_height", 1.05},
    {"*/sigma_meso_radius", 0.97},
    {"*/lattice_length_a", 1.01},
    {"*/nanoparticle_radius", 0.97},
    {"*/sigma_nanoparticle_radius", 1.05},
    {"*/sigma_lattice_length_a", 0.96},
    {"*/roughness", 1.05},
};

const double background = 200.0;
const unsigned long seed = 20130101;

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::string path = argc > 1 ? std::string(argv[1])
                                          : Utils::FileSystem::GetHomePath()
                                                + MesoCrystalSamples::measured_map_file;
        TestMesoCrystal1::SampleBuilder builder;
        {
            const std::unique_ptr<ParameterPool> p_pool(builder.createParameterTree());
            for (const Move& move : moves) {
                double value = 0.0;
                for (const auto& entry : *p_pool)
                    if (ParameterPool::matchesPattern(entry.first, move.pattern))
                        value = entry.second.getValue();
                p_pool->setMatchedParametersValue(move.pattern, value * move.factor);
            }
            std::cout << "Sample builder parameters of the synthetic map:" << std::endl;
            p_pool->print(std::cout);
            std::cout << std::endl;
        }

        Simulation simulation;
        simulation.setSampleBuilder(&builder);
        simulation.setDetectorParameters(218, 0.0201647, 0.0599528, 218, 0.00010879, 0.0399347, false);
        simulation.setDetectorResolutionFunction(new ResolutionFunction2DSimple(0.00017, 0.00017));
        simulation.setBeamParameters(0.17700000000000002, -0.006981317007977318, 0.0);
        simulation.setBeamIntensity(8e12);
        simulation.runSimulation();
        simulation.normalize();
        std::unique_ptr<OutputData<double>> p_map(simulation.getOutputDataClone());

        gsl_rng* p_rng = gsl_rng_alloc(gsl_rng_mt19937);
        gsl_rng_set(p_rng, seed);
        for (size_t i = 0; i < p_map->getAllocatedSize(); ++i) {
            const double mean = (*p_map)[i] + background;
            double counts;
            if (mean < 1e6)
                counts = double(gsl_ran_poisson(p_rng, mean));
            else
                counts = std::max(0.0, std::round(mean + std::sqrt(mean) * gsl_ran_ugaussian(p_rng)));
            (*p_map)[i] = counts;
        }
        gsl_rng_free(p_rng);

        OutputDataIOFactory::writeOutputData(*p_map, path);
        std::cout << "Wrote " << path << std::endl;
        return 0;
    } catch (const std::exception& ex) {
        std::cerr << "MakeMeasuredMesoCrystalMap -> Error! " << ex.what() << std::endl;
        return 1;
    }
}
