// The tree-writing fit observer.
#include "FitSuiteObserverWriteTree.h"

#include "Exceptions.h"
#include "FitSuite.h"
#include "IsGISAXSTools.h"
#include "TreeEventStructure.h"

#include "TFile.h"
#include "TObject.h"
#include "TTree.h"

// Each update appends one record of the running fit to the tree "FitSuiteTree" in a ROOT file: the
// real and simulated data of fit object 0, the chi2 and the parameters. The record is built first;
// then the file is opened, the tree found or made, filled, written and closed again. Between
// updates the observer keeps the file name and a copy of the last simulated data, which serves to
// compare shapes.
FitSuiteObserverWriteTree::FitSuiteObserverWriteTree(const std::string& file_name)
    : m_file_name(file_name), m_shape_copy(0)
{
}

FitSuiteObserverWriteTree::~FitSuiteObserverWriteTree()
{
    delete m_shape_copy;
}

void FitSuiteObserverWriteTree::update(IObservable* subject)
{
    FitSuite* fitSuite = dynamic_cast<FitSuite*>(subject);
    if (!fitSuite)
        throw Exceptions::NullPointerException("FitSuiteObserverWriteTree::update() -> Error! Can't cast FitSuite");
    const size_t ncall = fitSuite->getNCalls();

    // The record is filled before the file is touched, so that a suite without fit objects
    // leaves the file of the calls before as it was.
    std::unique_ptr<TreeEventFitData> event(new TreeEventFitData());
    const FitSuiteObject* fitObject = fitSuite->getFitSuiteKit()->getFitSuiteObject(0);
    const OutputData<double>* simulated = fitObject->getSimulation()->getOutputData();
    IsGISAXSTools::exportOutputDataInVectors2D(*fitObject->getRealData(), event->real_data, event->axis0,
                                               event->axis1);
    IsGISAXSTools::exportOutputDataInVectors2D(*simulated, event->fit_data, event->axis0, event->axis1);
    // The axes go into a record when the shape differs from the one kept from the previous update;
    // otherwise they are emptied, and a reader has to take them from an earlier record.
    if (m_shape_copy && m_shape_copy->hasSameShape(*simulated)) {
        event->axis0.clear();
        event->axis1.clear();
    } else {
        delete m_shape_copy;
        // Nulled before cloning: if clone() throws, the destructor must not delete the old copy a
        // second time.
        m_shape_copy = 0;
        m_shape_copy = simulated->clone();
    }
    event->chi2 = fitSuite->getCurrentChi2();
    const FitSuiteParameters* parameters = fitSuite->getFitSuiteParameters();
    for (FitSuiteParameters::const_iterator it = parameters->begin(); it != parameters->end(); ++it) {
        event->parvalues.push_back((*it)->getValue());
        event->parnames.push_back((*it)->getName());
        event->parfixed.push_back((*it)->isFixed());
    }
    event->niter = static_cast<int>(ncall);
    event->nstrategy = static_cast<int>(fitSuite->getStrategyIndex());

    // Call 0 starts the file afresh and drops what it held; later calls reopen it and extend its
    // tree.
    std::unique_ptr<TFile> top_file(new TFile(m_file_name.c_str(), ncall == 0 ? "RECREATE" : "UPDATE", "", 1));
    if (!top_file->IsOpen())
        throw Exceptions::RuntimeErrorException("FitSuiteObserverWriteTree::update() -> Can't open file " +
                                                m_file_name + " for writing");

    TreeEventFitData* address = event.get();
    TObject* stored = top_file->Get("FitSuiteTree");
    TTree* tree = dynamic_cast<TTree*>(stored);
    if (stored && !tree)
        delete stored; // not a tree: it belongs to us, and a new tree takes its name
    if (tree) {
        tree->SetBranchAddress("Event", &address);
    } else {
        tree = new TTree("FitSuiteTree", "Oh, my data", 99);
        tree->Branch("Event", "TreeEventFitData", &address, 16000, 2);
    }
    tree->Fill();
    // Replaces the key written by the previous call, so the file does not gather a tree cycle per
    // update.
    tree->Write("FitSuiteTree", TObject::kOverwrite, 0);
    top_file->Close();
}
