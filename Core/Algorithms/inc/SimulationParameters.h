// SimulationParameters: the simulation's record of three integers that choose the physics of a run.
//  - me_framework: 0 = distorted-wave Born approximation (DWBA), which falls back to the plain
//    Born approximation for a sample of one layer; 1 = Born approximation (BA) in every case,
//    the layers below a particle then do not reflect.
//  - me_if_approx, how the particles of a decoration combine: 0 = decoupling approximation (DA),
//    1 = local monodisperse approximation (LMA), 2 = size-spacing correlation approximation
//    (SSCA, with the kappa of the decoration's 1D paracrystal), 3 = morphology mode: the entries
//    of the decoration form one cluster whose amplitudes add coherently with their in-plane
//    positions.
//  - me_lattice_type: 0 = none; 1 = the positioned entries of the decoration are the basis of a
//    lattice cell, so that their amplitudes add coherently (as in the morphology mode) before the
//    decoration's lattice interference function multiplies them.
// The record is public in Simulation and may be written directly; the defaults are 0, 0, 0.
#ifndef KORVANE_SIMULATIONPARAMETERS_H
#define KORVANE_SIMULATIONPARAMETERS_H

class SimulationParameters {
public:
    enum EFramework { DWBA = 0, BA = 1 };
    enum EInterferenceApproximation { DA = 0, LMA = 1, SSCA = 2, ISGISAXSMOR = 3 };
    enum ELatticeType { NONE = 0, LATTICE = 1 };

    SimulationParameters() : me_framework(DWBA), me_if_approx(DA), me_lattice_type(NONE) {}
    SimulationParameters(int framework, int if_approx, int lattice_type)
        : me_framework(framework), me_if_approx(if_approx), me_lattice_type(lattice_type)
    {
    }

    //! Throws Exceptions::RuntimeErrorException naming a field whose value has no meaning.
    void checkValues() const;

    int me_framework;
    int me_if_approx;
    int me_lattice_type;
};

#endif // KORVANE_SIMULATIONPARAMETERS_H
