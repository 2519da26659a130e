/*
 * Simulates one scattering map per form-factor sample and writes each to its own file, then shows
 * two of the maps on a canvas. The two stages share no state in memory: finalise() reads back
 * files that execute() wrote, so execute() must have run at some time before it. A table pairs
 * every sample name with its output path and drives the loop.
 */
#include "TestFormFactors.h"

#include "DrawHelper.h"
#include "IsGISAXSTools.h"
#include "OutputDataIOFactory.h"
#include "SampleFactory.h"
#include "Simulation.h"
#include "TCanvas.h"
#include "Utils.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{

const double degree = M_PI / 180.0;

//! The catalogue's form-factor samples in the order of simulation, with the file of each map.
const struct {
    // Key passed to SampleFactory; its result is dereferenced unchecked, so the name must exist in
    // the catalogue.
    const char* sample;
    // Path below the home directory. Each entry needs its own, or a later map would overwrite an
    // earlier one.
    const char* file;
} form_factor_samples[] = {
    {"FormFactor_Box", "./Examples/FormFactors/this_Box.ima"},
    {"FormFactor_Cone", "./Examples/FormFactors/this_Cone.ima"},
    {"FormFactor_Ellipsoid", "./Examples/FormFactors/this_Ellipsoid.ima"},
    {"FormFactor_Sphere", "./Examples/FormFactors/this_Sphere.ima"},
    {"FormFactor_FullSpheroid", "./Examples/FormFactors/this_FullSpheroid.ima"},
    {"FormFactor_HemiSpheroid", "./Examples/FormFactors/this_HemiSpheroid.ima"},
    {"FormFactor_Pyramid", "./Examples/FormFactors/this_Pyramid.ima"},
    {"FormFactor_Cylinder", "./Examples/FormFactors/this_Cylinder.ima"},
    {"FormFactor_FullSphere", "./Examples/FormFactors/this_FullSphere.ima"},
    {"FormFactor_Prism3", "./Examples/FormFactors/this_Prism3.ima"},
};

} // namespace

void TestFormFactors::execute()
{
    // One simulation for all samples: setSample replaces its copy, detector and beam stay.
    Simulation simulation(m_program_options);
    bool configured = false;
    for (const auto& entry : form_factor_samples) {
        // The catalogue keeps the sample; the simulation copies it.
        simulation.setSample(*SampleFactory::instance().createItem(entry.sample));
        // Detector and beam are set on the first pass, after a sample is in place, and then serve
        // the remaining samples.
        if (!configured) {
            simulation.setDetectorParameters(100, 0.0, 2.0 * degree, 100, 0.0, 2.0 * degree, true);
            simulation.setBeamParameters(0.1, -0.2 * degree, 0.0);
            configured = true;
        }
        simulation.runSimulation();
        // The path is joined without a separator, so a home path of "/x/" gives
        // "/x/./Examples/...". The map is written before the next pass runs the simulation again.
        OutputDataIOFactory::writeOutputData(*simulation.getOutputData(),
                                             Utils::FileSystem::GetHomePath() + entry.file);
    }
}

void TestFormFactors::finalise()
{
    // These paths must stay equal to the Sphere and FullSphere entries of the table above.
    const std::string files[2] = {
        Utils::FileSystem::GetHomePath() + "./Examples/FormFactors/this_Sphere.ima",
        Utils::FileSystem::GetHomePath() + "./Examples/FormFactors/this_FullSphere.ima"};
    TCanvas* c1 =
        DrawHelper::instance().createAndRegisterCanvas("Form Factors", "TestFormFactors", 0, 0);
    c1->Divide(4, 5, 0.01, 0.01, 0);
    for (int k = 1; k <= 2; ++k) {
        // Pads are numbered from 1, because cd(0) means the whole canvas, while the array starts
        // at 0.
        std::unique_ptr<OutputData<double>> map(OutputDataIOFactory::getOutputData(files[k - 1]));
        // The minimum is shared by later drawing too, so it is set just for this plot and reset
        // afterwards. A positive value suits the log scale, which cannot show zero.
        IsGISAXSTools::setMinimum(1.);
        c1->cd(k);
        gPad->SetLogz(1);
        IsGISAXSTools::drawOutputDataInPad(*map, "CONT4 Z", "Our Form Factors");
        IsGISAXSTools::resetMinimumAndMaximum();
    }
}
