// The test mesocrystal1 and its sample builder (see TestMesoCrystal1.h).
#include "TestMesoCrystal1.h"

#include "DrawHelper.h"
#include "IsGISAXSTools.h"
#include "Lattice.h"
#include "MesoCrystal.h"
#include "MesoCrystalSamples.h"
#include "MultiLayer.h"
#include "OutputDataIOFactory.h"
#include "ParameterPool.h"
#include "ResolutionFunction2DSimple.h"
#include "Simulation.h"
#include "TCanvas.h"
#include "TH2D.h"
#include "TVirtualPad.h"
#include "Utils.h"

#include <iostream>
#include <memory>

// The defaults are in place before init_parameters registers the members' addresses, and they hold
// until a pool entry is set.
TestMesoCrystal1::SampleBuilder::SampleBuilder()
    : m_meso_radius(946.39), m_surface_filling_ratio(0.159), m_meso_height(124.7),
      m_sigma_meso_height(10.0), m_sigma_meso_radius(10.0), m_lattice_length_a(6.212),
      m_nanoparticle_radius(5.947), m_sigma_nanoparticle_radius(0.068688),
      m_sigma_lattice_length_a(2.3596), m_roughness(0.6517)
{
    init_parameters();
}

// Ties each name to the address of a member, so a value set through the pool is what the next
// buildSample reads. The addresses belong to this object, which must outlive every use of them.
// Clearing first lets the method run again without entering a name twice.
void TestMesoCrystal1::SampleBuilder::init_parameters()
{
    getParameterPool()->clear();
    getParameterPool()->registerParameter("meso_radius", &m_meso_radius);
    getParameterPool()->registerParameter("surface_filling_ratio", &m_surface_filling_ratio);
    getParameterPool()->registerParameter("meso_height", &m_meso_height);
    getParameterPool()->registerParameter("sigma_meso_height", &m_sigma_meso_height);
    getParameterPool()->registerParameter("sigma_meso_radius", &m_sigma_meso_radius);
    getParameterPool()->registerParameter("lattice_length_a", &m_lattice_length_a);
    getParameterPool()->registerParameter("nanoparticle_radius", &m_nanoparticle_radius);
    getParameterPool()->registerParameter("sigma_nanoparticle_radius", &m_sigma_nanoparticle_radius);
    getParameterPool()->registerParameter("sigma_lattice_length_a", &m_sigma_lattice_length_a);
    getParameterPool()->registerParameter("roughness", &m_roughness);
}

namespace {
//! The shared sample's parameters from this builder's: the height constant follows a.
MesoCrystalSamples::Parameters sampleParameters(double meso_radius, double surface_filling_ratio,
                                                double meso_height, double sigma_meso_height,
                                                double sigma_meso_radius, double lattice_length_a,
                                                double nanoparticle_radius,
                                                double sigma_nanoparticle_radius,
                                                double sigma_lattice_length_a, double roughness)
{
    MesoCrystalSamples::Parameters p;
    p.meso_radius = meso_radius;
    p.surface_filling_ratio = surface_filling_ratio;
    p.meso_height = meso_height;
    p.sigma_meso_height = sigma_meso_height;
    p.sigma_meso_radius = sigma_meso_radius;
    p.lattice_length_a = lattice_length_a;
    // This builder registers no parameter for c: with the default a of 6.212 both are 6.212, and a
    // change of lattice_length_a moves both.
    p.lattice_length_c = lattice_length_a;
    p.nanoparticle_radius = nanoparticle_radius;
    p.sigma_nanoparticle_radius = sigma_nanoparticle_radius;
    p.sigma_lattice_length_a = sigma_lattice_length_a;
    p.roughness = roughness;
    return p;
}
} // namespace

Lattice* TestMesoCrystal1::SampleBuilder::createLattice(double length) const
{
    return MesoCrystalSamples::createLattice(length, length);
}

// Passes the length argument for both lattice constants, next to a parameter set that still
// carries m_lattice_length_a; nothing here ties the argument to the member, so the two may differ.
MesoCrystal* TestMesoCrystal1::SampleBuilder::createMesoCrystal(double length,
                                                                complex_t particle_index,
                                                                const IFormFactor* meso_form_factor) const
{
    return MesoCrystalSamples::createMesoCrystal(
        sampleParameters(m_meso_radius, m_surface_filling_ratio, m_meso_height, m_sigma_meso_height,
                         m_sigma_meso_radius, m_lattice_length_a, m_nanoparticle_radius,
                         m_sigma_nanoparticle_radius, m_sigma_lattice_length_a, m_roughness),
        length, length, particle_index, meso_form_factor);
}

// Collects the members anew at each call, so values changed since the last call take effect.
ISample* TestMesoCrystal1::SampleBuilder::buildSample() const
{
    return MesoCrystalSamples::buildSample(
        sampleParameters(m_meso_radius, m_surface_filling_ratio, m_meso_height, m_sigma_meso_height,
                         m_sigma_meso_radius, m_lattice_length_a, m_nanoparticle_radius,
                         m_sigma_nanoparticle_radius, m_sigma_lattice_length_a, m_roughness));
}

// ---------------------------------------------------------------------------------------------

TestMesoCrystal1::TestMesoCrystal1() : mp_intensity_output(0), mp_sample_builder(new SampleBuilder())
{
}

// The map pointer is null if execute never got as far as a result, and deleting null does nothing.
// The simulation that used the builder was local to execute, so it is gone by now.
TestMesoCrystal1::~TestMesoCrystal1()
{
    delete mp_intensity_output;
    delete mp_sample_builder;
}

void TestMesoCrystal1::execute()
{
    // The pointer is cleared right after the delete: if a later step throws before a new map is
    // stored, the destructor does not free the old one a second time.
    delete mp_intensity_output;
    mp_intensity_output = 0;

    Simulation simulation(m_program_options);
    // The builder stays the property of this object, which deletes it in its destructor.
    simulation.setSampleBuilder(mp_sample_builder);
    simulation.setDetectorParameters(218, 0.0201647, 0.0599528, 218, 0.00010879, 0.0399347, false);
    simulation.setDetectorResolutionFunction(new ResolutionFunction2DSimple(0.00017, 0.00017));
    simulation.setBeamParameters(0.17700000000000002, -0.006981317007977318, 0.0);
    simulation.setBeamIntensity(8e12);

    {
        // The tree belongs to this block and is freed at its end. Printing it before the run
        // records the values the simulation starts from.
        const std::unique_ptr<ParameterPool> p_pool(simulation.createParameterTree());
        p_pool->print(std::cout);
        std::cout << std::endl;
    }

    simulation.runSimulation();
    // Normalising needs the finished run and comes before the clone, so the stored, drawn and
    // saved map holds the normalised values. A clone is taken because the simulation ends with
    // this method while the member lives on.
    simulation.normalize();
    mp_intensity_output = simulation.getOutputDataClone();

    TCanvas* c1 = DrawHelper::instance().createAndRegisterCanvas("sim_meso_crystal", "mesocrystal",
                                                                   1024, 768);
    c1->cd(0);
    // A logarithmic scale needs a positive lower bound, which SetMinimum(100.) below gives; with
    // the maximum of 1e5 the scale spans three decades.
    gPad->SetLogz(1);
    gPad->SetRightMargin(0.115);
    gPad->SetLeftMargin(0.13);
    TH2D* p_hist = IsGISAXSTools::getOutputDataTH2D(*mp_intensity_output, "mesocrystal");
    p_hist->SetTitle("");
    p_hist->SetMinimum(100.);
    p_hist->GetXaxis()->SetTitle("#phi_{f}");
    p_hist->GetYaxis()->SetTitle("#alpha_{f}");
    p_hist->GetXaxis()->SetTitleOffset(0.9);
    p_hist->GetYaxis()->SetTitleOffset(1.0);
    p_hist->SetMaximum(1e5);
    p_hist->SetBit(TObject::kCanDelete); // the canvas keeps and deletes it
    p_hist->Draw("CONT4 Z");

    OutputDataIOFactory::writeOutputData(
        *mp_intensity_output,
        Utils::FileSystem::GetHomePath() + "./Examples/MesoCrystals/ex01_spheres/mesocrystal.ima");

    // The measured map is read only now: a missing file leaves the simulated map written and drawn.
    const std::unique_ptr<OutputData<double>> p_real_data(MesoCrystalSamples::readMeasuredMap(
        Utils::FileSystem::GetHomePath() + MesoCrystalSamples::measured_map_file,
        "TestMesoCrystal1::execute()"));
    TCanvas* c2 = DrawHelper::instance().createAndRegisterCanvas("exp_meso_crystal", "mesocrystal",
                                                                   1024, 768);
    c2->cd(0);
    gPad->SetLogz(1);
    gPad->SetRightMargin(0.115);
    gPad->SetLeftMargin(0.13);
    TH2D* p_real_hist = IsGISAXSTools::getOutputDataTH2D(*p_real_data, "mesocrystal");
    p_real_hist->SetTitle("");
    // The same limits as for the simulated map, 100 to 1e5, so the two colour scales can be
    // compared.
    p_real_hist->SetMinimum(100.);
    p_real_hist->SetMaximum(1e5);
    p_real_hist->GetXaxis()->SetTitle("#phi_{f}");
    p_real_hist->GetYaxis()->SetTitle("#alpha_{f}");
    p_real_hist->GetXaxis()->SetTitleOffset(0.9);
    p_real_hist->GetYaxis()->SetTitleOffset(1.2);
    // Zooms the view and leaves the histogram's contents alone. The upper ends 0.039 and 0.059
    // stay just below the simulated detector's 0.0399347 and 0.0599528.
    p_real_hist->GetYaxis()->SetRangeUser(0., 0.039);
    p_real_hist->GetXaxis()->SetRangeUser(0., 0.059);
    p_real_hist->SetBit(TObject::kCanDelete);
    p_real_hist->Draw("COLZ Z");
}
