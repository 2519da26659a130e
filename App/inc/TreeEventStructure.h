// The records written one per entry into ROOT trees: TreeEventFitData, the state of a fit at one
// call of the fit engine (tree "FitSuiteTree" of "fitsuite.root"), and TreeEventOutputData, one
// simulated detector frame of a meso-crystal sample (tree "testmeso" of "testmeso.root").
// Their class records (ClassDef, version 1) describe them member by member, so that the files
// store each member as a column of its own, titled by the member's comment.
// Tables of numbers are vectors of vectors: the outer index runs over phi_f, the inner over alpha_f.
#ifndef TREEEVENTSTRUCTURE_H
#define TREEEVENTSTRUCTURE_H

#include "Rtypes.h"

#include <string>
#include <vector>

//! The state of a fit at one call of the fit engine. Copies are deep.
class TreeEventFitData
{
public:
    TreeEventFitData();
    virtual ~TreeEventFitData() {}

    //! Every number becomes 0, every vector is emptied.
    void clear();

    int niter;                               // number of iteration
    int nstrategy;                           // number of strategy
    std::vector<std::vector<double > > real_data; // real data
    std::vector<std::vector<double > > fit_data;  // current fit iteration data
    std::vector<std::vector<double > > axis0; // values of phi_f (made in 2D for convenient drawing)
    std::vector<std::vector<double > > axis1; // values of alpha_f (made in 2D for convenient drawing)
    double chi2;                             // current value of the function to minimize
    std::vector<double > parvalues;          // vector of minimization parameters
    std::vector<std::string > parnames;      // names of parameters
    std::vector<bool > parfixed;             // contains fixed flag for parameters

    ClassDef(TreeEventFitData, 1)
};

//! One simulated detector frame of a meso-crystal sample, angles in degrees. Copies are deep.
class TreeEventOutputData
{
public:
    TreeEventOutputData();
    virtual ~TreeEventOutputData() {}

    //! Every number becomes 0, every vector is emptied.
    void clear();

    int nframe;          // number of frame
    double alpha_i;      // alpha_i
    double phi_i;        // phi_i;
    int nphi_f;          // number of phi_f bins in the frame
    double phi_f_min;    // minimum value of phi_f
    double phi_f_max;    // maximu value of phi_f
    int nalpha_f;        // number of alpha_f bins in the frame
    double alpha_f_min;  // minimum value of alpha_f
    double alpha_f_max;  // maximum value of alpha_f
    double malpha;       // rotation of meso around Y
    double mphi;         // rotation of meso around Z
    double npR;          // size of nano particles inside if meso
    std::vector<std::vector<double > > vi;       // frame of measured intensities [phi_f][alpha_f]
    std::vector<std::vector<double > > valpha_f; // values of alpha_f for the frame
    std::vector<std::vector<double > > vphi_f;   // values of phi_f for the frames

    ClassDef(TreeEventOutputData, 1)
};

#endif // TREEEVENTSTRUCTURE_H
