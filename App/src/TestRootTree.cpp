// Simulated frames in ROOT trees.
#include "TestRootTree.h"

#include "Exceptions.h"
#include "InterferenceFunctionNone.h"
#include "IsGISAXSTools.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "NDetector2d.h"
#include "ParticleDecoration.h"
#include "SampleFactory.h"
#include "Simulation.h"
#include "TCanvas.h"
#include "TFile.h"
#include "TRandom.h"
#include "TTree.h"
#include "TVirtualPad.h"
#include "TreeEventStructure.h"

#include <cmath>
#include <iostream>
#include <memory>

namespace {
const double kDegree = 0.017453292519943295; // radians per degree
}

// No sample, simulation or data exists until one of the write methods runs. m_owns_sample tells
// which of two origins m_sample has: built by initializeMesoCrystal() and owned here, or borrowed
// from the catalogue by simple_write().
TestRootTree::TestRootTree() : m_sample(0), m_simulation(0), m_data(0), m_owns_sample(false) {}

TestRootTree::~TestRootTree()
{
    deleteSample();
    delete m_simulation;
    delete m_data;
}

// Deletes the sample only if this object owns it; a borrowed one is merely forgotten. Resetting
// both members makes a second call harmless, so the methods and the destructor can call it in any
// state.
void TestRootTree::deleteSample()
{
    if (m_owns_sample)
        delete m_sample;
    m_sample = 0;
    m_owns_sample = false;
}

void TestRootTree::execute()
{
    complex_write();
}

// Simulates one frame per parameter set and stores each as one entry of a tree, whose single
// branch holds a whole TreeEventOutputData record. The same record is refilled for every frame.
void TestRootTree::complex_write()
{
    const std::string file_name = "testmeso.root";
    // RECREATE replaces an existing file of this name.
    std::unique_ptr<TFile> top(new TFile(file_name.c_str(), "RECREATE", "", 1));
    // A TFile that cannot be opened does not throw by itself, so the state has to be asked for.
    if (!top->IsOpen())
        throw Exceptions::RuntimeErrorException("TestRootTree::complex_write() -> Can't open file "
                                                + file_name + " for writing");

    // The tree belongs to the file, the current directory now; Close() deletes it.
    TTree* tree = new TTree("testmeso", "Oh, my data", 99);
    std::unique_ptr<TreeEventOutputData> event_holder(new TreeEventOutputData);
    TreeEventOutputData* event = event_holder.get();
    // The branch is given the address of the pointer, so both event and the record it points to
    // must stay alive until the last Fill().
    tree->Branch("Event", "TreeEventOutputData", &event, 16000, 2);

    TCanvas* c1 = new TCanvas("c1", "c1", 1);

    // Three scans, 210 sets in all, each changing one argument: the first runs from 5.85 to 6.30
    // in 10 steps, the second from 0 in steps of 1.2 degrees up to 118.8, the third in steps of
    // 0.1 degree up to 9.9. The set (5.85, 0, 0) starts every scan and so occurs three times.
    std::vector<MesoParSet> sets;
    for (int k = 0; k < 10; ++k)
        sets.push_back(MesoParSet(5.85 + 0.05 * double(k), 0, 0));
    for (int k = 0; k < 100; ++k)
        sets.push_back(MesoParSet(5.85, double(k) * 0.020943951023931952, 0));
    for (int k = 0; k < 100; ++k)
        sets.push_back(MesoParSet(5.85, 0, double(k) * 0.0017453292519943294));

    for (const MesoParSet& set : sets) {
        initializeMesoCrystal(set.meso_alpha, set.meso_phi, set.npR);
        std::cout << " npR:" << set.npR << " meso_phi:" << set.meso_phi << " meso_alpha:" << set.meso_alpha
                  << std::endl;

        Simulation simulation(m_program_options);
        simulation.setSample(*m_sample);
        simulation.setDetectorParameters(100, 0.005235987755982988, 0.072, 100, -0.006981317007977318,
                                         0.066, false);
        simulation.setBeamParameters(0.17700000000000002, -0.006981317007977318, 0.0);
        simulation.setBeamIntensity(1e7);
        simulation.runSimulation();
        simulation.normalize();

        // The record holds degrees, while the simulation was given radians. These constants repeat
        // the settings above and must be changed with them: the detector limit of 0.072 rad is
        // 0.072 / kDegree = 4.1253 degrees, and the beam's -0.4 degree is stored without its sign.
        event->alpha_i = 0.4;
        event->phi_i = 0.0;
        event->nphi_f = 100;
        event->phi_f_min = 0.3;
        event->phi_f_max = 4.125296124941927;
        event->nalpha_f = 100;
        event->alpha_f_min = -0.4;
        event->alpha_f_max = 3.7815214478634336;
        event->malpha = set.meso_alpha / kDegree;
        event->mphi = set.meso_phi / kDegree;
        event->npR = set.npR;

        // The clone belongs to this object. The previous frame's is released here, and the last
        // one stays until the destructor or simple_write() deletes it.
        delete m_data;
        m_data = simulation.getOutputDataClone();
        IsGISAXSTools::exportOutputDataInVectors2D(*m_data, event->vi, event->vphi_f, event->valpha_f);
        // Converts the exported angles to degrees in place. The loop bounds come from vphi_f
        // alone, so valpha_f must have the same shape.
        for (size_t i = 0; i < event->vphi_f.size(); ++i) {
            for (size_t j = 0; j < event->vphi_f[i].size(); ++j) {
                event->vphi_f[i][j] /= kDegree;
                event->valpha_f[i][j] /= kDegree;
            }
        }

        c1->cd(0);
        gPad->SetLogz(1);
        c1->Clear();
        IsGISAXSTools::setMinimum(1.);
        IsGISAXSTools::drawOutputDataInPad(*m_data, "CONT4 Z", "IsGisaxs pyramid FF");
        c1->Modified();
        c1->Update();

        // Fill() takes over the record's present values, which is why the record can be reused.
        // The counter is raised only afterwards, so the first frame carries its starting value.
        tree->Fill();
        event->nframe++;
    }
    // The tree must be written before Close(), which deletes it.
    tree->Write();
    top->Close();
}

// Builds a sample of three layers, air, a decorated average layer and a substrate, and makes it
// the owned m_sample in place of the previous one.
void TestRootTree::initializeMesoCrystal(double meso_alpha, double meso_phi, double nanopart_radius)
{
    (void)meso_alpha;
    (void)meso_phi;
    (void)nanopart_radius;
    deleteSample();

    const complex_t n_particle(0.9999845, 1.37e-6);
    // Averages the squared index, not the index itself. The weights 0.7886 and 0.2114 add up to 1,
    // the second standing for a medium of index 1. The next line mixes a quarter of this with
    // three quarters of index 1; the real part of n_avg comes out near 0.99999694.
    const complex_t avg_n_squared_meso = complex_t(0.7886, 0) * n_particle * n_particle + 0.2114;
    const complex_t n_avg = std::sqrt(0.25 * avg_n_squared_meso + 1.0 - 0.25);

    MultiLayer* p_multi_layer = new MultiLayer();
    MaterialManager& materials = MaterialManager::instance();
    const IMaterial* p_air_material = materials.addHomogeneousMaterial("Air", complex_t(1.0, 0.0));
    const IMaterial* p_average_layer_material = materials.addHomogeneousMaterial("Averagelayer", n_avg);
    const IMaterial* p_substrate_material =
        materials.addHomogeneousMaterial("Substrate", complex_t(0.99999243, 1.73e-7));

    Layer air_layer;
    air_layer.setMaterial(p_air_material);
    Layer avg_layer;
    avg_layer.setMaterial(p_average_layer_material);
    avg_layer.setThickness(200);
    Layer substrate_layer;
    substrate_layer.setMaterial(p_substrate_material);

    ParticleDecoration particle_decoration;
    // A share of 0.25 divided by the area of a disc of radius 300: 0.25 / (pi x 300 x 300) is
    // about 8.84e-7 per unit area. The 0.25 is the same share as in n_avg, so the two have to
    // change together.
    particle_decoration.setTotalParticleSurfaceDensity(0.25 / M_PI / 300 / 300);
    particle_decoration.addInterferenceFunction(new InterferenceFunctionNone());
    LayerDecorator avg_layer_decorator(avg_layer, particle_decoration);

    // The order of the calls is the order of the stack, from the air on top to the substrate.
    p_multi_layer->addLayer(air_layer);
    p_multi_layer->addLayer(avg_layer_decorator);
    p_multi_layer->addLayer(substrate_layer);
    m_sample = p_multi_layer;
    // Set together with the pointer, so that deleteSample() frees this sample.
    m_owns_sample = true;
}

// Runs the catalogue's pyramid sample at ten random incidence angles and writes one tree entry per
// detector cell, in contrast to complex_write(), which stores a whole frame per entry. It first
// drops whatever an earlier call left in the members.
void TestRootTree::simple_write()
{
    delete m_simulation;
    m_simulation = 0;
    deleteSample();
    delete m_data;
    m_data = 0;

    m_sample = dynamic_cast<MultiLayer*>(SampleFactory::instance().createItem("IsGISAXS9_Pyramid"));
    // The catalogue keeps this sample; with true here, deleteSample() would destroy it under the
    // catalogue.
    m_owns_sample = false;
    m_simulation = new Simulation(m_program_options);
    m_simulation->setDetectorParameters(100, 0.0, 0.03490658503988659, 100, 0.0, 0.03490658503988659, true);
    m_simulation->setBeamParameters(0.1, -0.003490658503988659, 0.0);
    if (m_sample)
        m_simulation->setSample(*m_sample);

    double intens1(0), intens2(0), alpha_i(0), alpha_f(0), phi_f(0);
    int nev(0);

    const std::string file_name = "mydata.root";
    std::unique_ptr<TFile> top(new TFile(file_name.c_str(), "RECREATE", "", 1));
    if (!top->IsOpen())
        throw Exceptions::RuntimeErrorException("TestRootTree::simple_write() -> Can't open file "
                                                + file_name + " for writing");
    const std::string tree_name = "mytree";
    TTree* tree = new TTree(tree_name.c_str(), "Oh, my data", 99);
    // The tree remembers the addresses of these local variables and reads them at each Fill().
    // "/D" declares a double and "/I" an int, so the letter has to match the variable's type.
    tree->Branch("intens1", &intens1, "intens1/D", 32000);
    tree->Branch("intens2", &intens2, "intens2/D", 32000);
    tree->Branch("alpha_i", &alpha_i, "alpha_i/D", 32000);
    tree->Branch(NDetector2d::ALPHA_AXIS_NAME.c_str(), &alpha_f, "alpha_f/D", 32000);
    tree->Branch(NDetector2d::PHI_AXIS_NAME.c_str(), &phi_f, "phi_f/D", 32000);
    tree->Branch("nev", &nev, "nev/I", 32000);

    TCanvas* c1 = new TCanvas("c1", "c1", 1024, 768);
    // With seed 0 ROOT chooses a seed itself, so the angles differ from run to run.
    TRandom random(0);
    for (int i = 0; i < 10; ++i) {
        if (i % 10 == 0)
            std::cout << "nevent:" << i << std::endl;
        const double r = random.Rndm();
        // Maps r from 0..1 to -0.3..-0.2 degree: r = 0.5 gives -0.25. The tree stores this value
        // in degrees, and the beam gets it in radians.
        alpha_i = r * 0.1 - 0.3;
        nev = i;
        m_simulation->setBeamParameters(0.1, alpha_i * kDegree, 0.0);
        m_simulation->runSimulation();
        m_data = m_simulation->getOutputDataClone();
        // The code below takes axis 0 as phi and axis 1 as alpha, so it depends on the order in
        // which the detector creates its axes.
        const std::string axis0_name = m_data->getAxes()[0]->getName();
        const std::string axis1_name = m_data->getAxes()[1]->getName();

        c1->cd(0);
        gPad->SetLogz(1);
        c1->Clear();
        IsGISAXSTools::setMinimum(1.);
        IsGISAXSTools::drawOutputDataInPad(*m_data, "CONT4 Z", "IsGisaxs pyramid FF");
        c1->Modified();
        c1->Update();
        // Goes into the file, which is the current directory, so each frame's picture is kept as a
        // further cycle of "c1".
        c1->Write();

        // One entry per cell: 100 x 100 cells make 10000 entries per frame and 100000 for the ten
        // frames. alpha_i and nev repeat in all entries of a frame and tell the frames apart.
        for (OutputData<double>::const_iterator it = m_data->begin(); it != m_data->end(); ++it) {
            const size_t index0 = m_data->getIndexOfAxis(axis0_name, it.getIndex());
            const size_t index1 = m_data->getIndexOfAxis(axis1_name, it.getIndex());
            phi_f = (*m_data->getAxis(axis0_name))[index0] / kDegree;
            alpha_f = (*m_data->getAxis(axis1_name))[index1] / kDegree;
            intens1 = *it;
            tree->Fill();
        }
        delete m_data;
        // Cleared because the destructor and the next call of simple_write() delete m_data too.
        m_data = 0;
    }
    tree->Write();
    top->Close();
    top.reset();

    std::cout << "Root file '" << file_name << "' has been successfully created. " << std::endl
              << "Hits for root session: " << std::endl
              << "root -l " << file_name << std::endl
              << "TBrowser b; " << std::endl
              << "TTree *tree = (TTree *)_file0->Get(\"" << tree_name << "\"); " << std::endl
              << "gPad->SetLogz(); " << std::endl
              << "tree->Draw(\"alpha_i\"); " << std::endl
              << "tree->Draw(\"alpha_f:phi_f\"); " << std::endl
              << "tree->Draw(\"intens1:alpha_f:phi_f\",\"alpha_i>-0.2&&alpha_i<-0.1 \",\"prof CONT4 Z\"); "
              << std::endl
              << std::endl;
}

// Reads back the file made by simple_write(), which must have run before in the same working
// directory. File name, tree name and branch names have to agree in both methods.
void TestRootTree::simple_read()
{
    std::cout << "TestRootTree::simple_read() -> going to read tree back from file" << std::endl;
    const std::string file_name = "mydata.root";
    std::unique_ptr<TFile> top(new TFile(file_name.c_str(), "READ", "", 1));
    if (!top->IsOpen())
        throw Exceptions::RuntimeErrorException("TestRootTree::simple_read() -> Can't open file "
                                                + file_name + " for reading");
    const std::string tree_name = "mytree";
    TTree* tree = dynamic_cast<TTree*>(top->Get(tree_name.c_str()));
    // Null means either that the file has no such key or that the object is not a tree.
    if (!tree)
        throw Exceptions::RuntimeErrorException("TestRootTree::simple_read() -> Can't get tree with name '"
                                                + tree_name + "' from root file");

    TCanvas* c2 = new TCanvas("c2", "reading tree back", 1024, 768);
    c2->cd(0);
    gPad->SetLogz(1);
    tree->Print();
    // Draws the mean of intens1 over the entries falling in each cell of phi_f and alpha_f, so
    // frames taken at different alpha_i are averaged together. Cells without intensity are left
    // out by the selection.
    tree->Draw("intens1:alpha_f:phi_f", "intens1>0", "prof CONT4 Z", 1000000000, 0);

    double intens1(0), intens2(0), alpha_i(0), alpha_f(0), phi_f(0);
    int nev(0);
    tree->SetBranchAddress("intens1", &intens1);
    tree->SetBranchAddress("intens2", &intens2);
    tree->SetBranchAddress("alpha_i", &alpha_i);
    tree->SetBranchAddress(NDetector2d::ALPHA_AXIS_NAME.c_str(), &alpha_f);
    tree->SetBranchAddress(NDetector2d::PHI_AXIS_NAME.c_str(), &phi_f);
    tree->SetBranchAddress("nev", &nev);
    // Prints at most the first 12 entries; a shorter tree ends the loop earlier and an empty one
    // prints nothing.
    for (Long64_t i = 0; i < 12 && i < tree->GetEntries(); ++i) {
        tree->GetEntry(i);
        std::cout << "alpha_i:" << alpha_i << " phi_i:" << 0 << " alpha_f:" << alpha_f << " phi_f:" << phi_f
                  << " intens:" << intens1 << std::endl;
    }
    top->Close();
}

void TestRootTree::complex_read()
{
    std::cout << "TestRootTree::complex_read() -> going to red tree back from file" << std::endl;
    const std::string file_name = "mydata2.root";
    std::unique_ptr<TFile> top(new TFile(file_name.c_str(), "READ", "", 1));
    if (!top->IsOpen())
        throw Exceptions::RuntimeErrorException("TestRootTree::complex_read() -> Can't open file "
                                                + file_name + " for reading");
    const std::string tree_name = "mytree2";
    TTree* tree = dynamic_cast<TTree*>(top->Get(tree_name.c_str()));
    if (!tree)
        throw Exceptions::RuntimeErrorException("TestRootTree::complex_read() -> Can't get tree with name '"
                                                + tree_name + "' from root file");
    TreeEventOutputData* event = 0; // the tree creates the record at the first read
    // The tree gets the address of the pointer, not of a record, so that it can set the pointer
    // itself; the loop therefore looks at event only after GetEntry().
    tree->SetBranchAddress("Event", &event);
    for (Long64_t i = 0; i < tree->GetEntries(); ++i) {
        tree->GetEntry(i);
        if (event)
            std::cout << event->alpha_i << "  " << std::endl;
    }
    top->Close();
}
