/*
 * Simulates the scattering of a core-shell sample on a 256 x 256 detector, transforms the
 * normalized intensity and both draws and writes the modulus of the spectrum. The intensity passes
 * through m_data, which fourierTransformR() then receives as its target, so after execute() the
 * member no longer stands for the plain simulation.
 */
#include "TestFourier.h"

#include "IsGISAXSTools.h"
#include "OutputDataFunctions.h"
#include "OutputDataIOFactory.h"
#include "SampleFactory.h"
#include "Simulation.h"
#include "Utils.h"

#include <cmath>
#include <complex>
#include <memory>

namespace
{
const double degree = M_PI / 180.0;
}

void TestFourier::initializeSample()
{
    m_sample = SampleFactory::instance().createItem("IsGISAXS11_CoreShellParticle");
}

void TestFourier::execute()
{
    // The pointer is cleared before anything that can throw, so a failed run leaves null, not a
    // dangling pointer for the next delete.
    delete m_data;
    m_data = 0;
    initializeSample();

    Simulation simulation(m_program_options);
    simulation.setSample(*m_sample);
    simulation.setDetectorParameters(256, 0.3 * degree, 10.0 * degree, 256, 0.0, 10.0 * degree,
                                     false);
    simulation.setBeamParameters(1.77 * 0.1, -0.4 * degree, 0.0);
    simulation.setBeamIntensity(8e12);
    simulation.runSimulation();
    simulation.normalize();
    m_data = simulation.getOutputDataClone();

    OutputData<std::complex<double>> spectrum;
    OutputDataFunctions::fourierTransform(*m_data, &spectrum);
    std::unique_ptr<OutputData<double>> modulus(OutputDataFunctions::getModulusPart(spectrum));
    OutputDataFunctions::fourierTransformR(spectrum, m_data);

    IsGISAXSTools::drawOutputData(*modulus, "c1_four", "Fourier transform", "CONT4 Z",
                                  "Fourier transform");
    OutputDataIOFactory::writeOutputData(*modulus, Utils::FileSystem::GetHomePath()
                                                       + "./Examples/MesoCrystals/fourier.ima");
}
