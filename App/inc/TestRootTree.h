// The registered test roottree: 210 simulated detector frames of one meso-crystal sample, written
// one TreeEventOutputData record per frame into the tree "testmeso" of "testmeso.root", each frame
// shown on a canvas while it runs; with a writer and a reader of a tree of per-cell values and a
// reader of record trees, which nothing in the program calls.
#ifndef TESTROOTTREE_H
#define TESTROOTTREE_H

#include "IFunctionalTest.h"
#include "OutputData.h"

#include <vector>

class ISample;
class Simulation;

//! Writes simulated frames to a ROOT tree. Owns the sample it builds (not one taken from the
//! sample catalogue), its simulation and the map of the last frame; copies are deleted.
class TestRootTree : public IFunctionalTest
{
public:
    //! One parameter set of a frame: nanoparticle size (nm) and the meso-crystal's rotations
    //! around Z and Y (radians).
    class MesoParSet
    {
    public:
        MesoParSet() : npR(0), meso_phi(0), meso_alpha(0) {}
        MesoParSet(double p_npR, double p_meso_phi, double p_meso_alpha)
            : npR(p_npR), meso_phi(p_meso_phi), meso_alpha(p_meso_alpha)
        {
        }
        double npR;
        double meso_phi;
        double meso_alpha;
    };

    TestRootTree();
    virtual ~TestRootTree();

    //! Runs complex_write().
    virtual void execute();

private:
    TestRootTree(const TestRootTree&);
    TestRootTree& operator=(const TestRootTree&);

    //! The 210 frames into "testmeso.root"; throws Exceptions::RuntimeErrorException when the
    //! file cannot be opened.
    void complex_write();
    //! Ten simulated maps of the pyramid sample as a tree of per-cell values in "mydata.root".
    void simple_write();
    //! Reads "mydata.root" back and prints its first entries.
    void simple_read();
    //! Reads the records of "mydata2.root" and prints their alpha_i.
    void complex_read();
    //! Replaces the sample by a newly built one (the same for any arguments).
    void initializeMesoCrystal(double meso_alpha, double meso_phi, double nanopart_radius);
    void deleteSample();

    ISample* m_sample;                //!< the current sample; owned when m_owns_sample
    Simulation* m_simulation;         //!< owned, used by simple_write only
    OutputData<double>* m_data;       //!< owned, the map of the last frame
    bool m_owns_sample;               //!< false for a sample of the catalogue
};

#endif // TESTROOTTREE_H
