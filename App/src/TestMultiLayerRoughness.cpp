/*
 * Maps the simulated intensity of a catalogue multilayer against incidence and exit angle. For
 * each incidence angle on a grid a fresh Simulation is set up and run, and its cells at phi_f = 0
 * fill one column of the histogram. The simulation works in radians, the histogram in degrees.
 */
#include "TestMultiLayerRoughness.h"

#include "NDetector2d.h"
#include "OutputData.h"
#include "SampleFactory.h"
#include "Simulation.h"
#include "TCanvas.h"
#include "TH2D.h"
#include "TStyle.h"
#include "TVirtualPad.h"

#include <cmath>
#include <iostream>

namespace
{
const double degree = M_PI / 180.0;
}

void TestMultiLayerRoughness::execute()
{
    ISample* sample = SampleFactory::instance().createItem("MultilayerOffspecTestcase1a");
    std::cout << *sample << std::endl;
    sample->print_structure();

    // Bins of 2/99 degree centred on the 100 grid angles 0, 2/99, ..., 2 degrees.
    const int npoints = 100;
    // Adding 1/99 at both ends makes the range 200/99 degree wide, so each of the 100 bins is 2/99
    // wide and a grid angle falls in the middle of its bin, where rounding cannot push it into the
    // neighbour.
    const double half_bin = 1.0 / (npoints - 1);
    TH2D* h2 = new TH2D("h2", "h2", npoints, -half_bin, 2.0 + half_bin, npoints, -half_bin,
                        2.0 + half_bin);
    h2->SetContour(50);

    OutputData<double> alpha_i_grid;
    alpha_i_grid.addAxis("alpha_i", npoints, 0.0, 2.0 * degree);
    for (OutputData<double>::const_iterator it = alpha_i_grid.begin(); it != alpha_i_grid.end();
         ++it) {
        const double alpha_i = alpha_i_grid.getValueOfAxis("alpha_i", it.getIndex());
        const size_t k = alpha_i_grid.getIndexOfAxis("alpha_i", it.getIndex());
        if (k % 10 == 0)
            std::cout << k << " of " << npoints << std::endl;

        Simulation simulation(m_program_options);
        simulation.setSample(*sample);
        // The alpha range and point count repeat those of alpha_i_grid, so both histogram axes
        // carry the same angles. Of the very narrow phi range only the value 0 is used below.
        simulation.setDetectorParameters(2, 0.0, 1e-5 * degree, npoints, 0.0, 2.0 * degree,
                                         false);
        simulation.setBeamParameters(1.54 * 0.1, -alpha_i, 0.0);
        simulation.runSimulation();
        const OutputData<double>* data = simulation.getOutputData();
        for (OutputData<double>::const_iterator cell = data->begin(); cell != data->end();
             ++cell) {
            const double phi_f = data->getValueOfAxis(NDetector2d::PHI_AXIS_NAME, cell.getIndex());
            const double alpha_f =
                data->getValueOfAxis(NDetector2d::ALPHA_AXIS_NAME, cell.getIndex());
            // The plane of incidence: the first column, whose value is exactly 0.
            if (phi_f == 0.0)
                h2->Fill(alpha_i / degree, alpha_f / degree, *cell);
        }
    }

    gStyle->SetPalette(1, 0, 1.0);
    TCanvas* c1 = new TCanvas("c1", "c1", 1024, 768);
    c1->cd(0);
    gPad->SetLogz();
    gPad->SetRightMargin(0.2);
    h2->Draw("colz");
}
