// Simulation: a GISAS simulation: a sample (or a builder that makes a fresh one for each run), an
// instrument (beam and detector) and the intensity map over the detector's two axes, phi_f then
// alpha_f. runSimulation() computes every detector cell with the distorted-wave Born
// approximation (DWBASimulation) on several threads, applies the detector resolution and the beam
// intensity. The map holds dSigma/dOmega per unit area of the sample (sr^-1) times the beam
// intensity: the cross-section of each cell is the average over the cell where cells stand for
// their bins.
//
// normalize() turns that map into counts per detector cell: a beam of intensity I (per unit
// time) lights a footprint of its cross-section / sin|alpha_i| on the sample, so a cell of solid
// angle dOmega receives I (dSigma/dOmega / A) dOmega / sin|alpha_i|. dOmega is
// cos(alpha_f) dphi_f dalpha_f for cells evaluated at their grid point and the exact
// (sin alpha_upper - sin alpha_lower) dphi_f of the bin otherwise (Detector::cellSolidAngles).
// The counts are linear in the beam intensity and comparable between simulations.
//
// Parameter tree: "/Simulation/Instrument/Beam/intensity" (and the beam's other parameters, the
// detector resolution's), then the sample's ("/Simulation/MultiLayer/...") or the builder's
// ("/Simulation/SampleBuilder/...").
//
// Copies are deep: the sample, the instrument and the map are copied; a sample builder is shared
// (it is never owned).
#ifndef KORVANE_SIMULATION_H
#define KORVANE_SIMULATION_H

#include "ICloneable.h"
#include "IParameterized.h"
#include "Instrument.h"
#include "OutputData.h"
#include "SimulationParameters.h"

#include <memory>
#include <vector>

class DWBASimulation;
class IResolutionFunction2D;
class ISample;
class ISampleBuilder;
class ProgramOptions;

class Simulation : public IParameterized, public ICloneable {
public:
    Simulation();
    //! The options may choose the number of threads ("threads"; 0 or absent: the hardware's
    //! count). The pointer is kept and must outlive the simulation (it may be null).
    explicit Simulation(const ProgramOptions* p_options);
    Simulation(const Simulation& other);
    virtual ~Simulation();

    virtual Simulation* clone() const;

    //! Keeps a deep copy of the sample, replacing an earlier one (and any sample builder).
    void setSample(const ISample& sample);
    //! The sample of the last setSample or of the last run with a builder; null before.
    ISample* getSample() const { return mp_sample.get(); }
    //! Keeps the pointer (not owned, never deleted); every run asks it for a new sample. Null
    //! removes it.
    void setSampleBuilder(ISampleBuilder* p_sample_builder);
    ISampleBuilder* getSampleBuilder() const { return mp_sample_builder; }

    //! The detector axes "phi_f" (n_phi values from phi_min to phi_max, both ends included) and
    //! "alpha_f"; the map is made with these axes (all 0) at once. isgisaxs_style: true evaluates
    //! every cell at its grid point, false over the cell's bin (see Detector). An axis of 0
    //! points or bounds that are not finite throw Exceptions::RuntimeErrorException.
    void setDetectorParameters(size_t n_phi, double phi_min, double phi_max, size_t n_alpha,
                               double alpha_min, double alpha_max, bool isgisaxs_style = false);
    //! The detector takes the two axes of the map (phi_f, then alpha_f); the simulation's map is
    //! made with them at once. A map whose rank is not 2 throws RuntimeErrorException.
    void setDetectorParameters(const OutputData<double>& output_data);
    //! Takes the resolution function over (null: none).
    void setDetectorResolutionFunction(IResolutionFunction2D* p_resolution_function);

    //! Wavelength (nm), alpha_i (rad, negative: the beam goes down) and phi_i (rad). A
    //! wavelength that is not a finite value > 0 throws Exceptions::RuntimeErrorException.
    void setBeamParameters(double lambda, double alpha_i, double phi_i);
    //! The factor of the map; negative or not finite throws RuntimeErrorException. Default 1.
    void setBeamIntensity(double intensity);

    Instrument& getInstrument() { return m_instrument; }
    const Instrument& getInstrument() const { return m_instrument; }

    //! The record of approximations (see SimulationParameters); also writable directly.
    void setSimulationParameters(const SimulationParameters& params) { m_sim_params = params; }
    const SimulationParameters& getSimulationParameters() const { return m_sim_params; }

    //! Threads for the detector cells: n >= 1, or 0 for the hardware's count. The result does
    //! not depend on it.
    void setNumberOfThreads(int n_threads);
    //! The threads a run uses: the number set, at most the process-wide limit.
    int getNumberOfThreads() const;
    //! At most n threads for every simulation of this process (0: no limit), as the command
    //! line's --threads asks.
    static void setThreadLimit(int n_threads);

    //! Computes the map. Without sample and builder throws Exceptions::NullPointerException;
    //! without detector or beam, or with a sample the engine cannot compute, throws
    //! RuntimeErrorException or LogicErrorException naming the problem. On any failure the map
    //! keeps its previous values. Virtual so that derived simulations may compute their own.
    virtual void runSimulation();

    //! Turns the map of the last run into counts per detector cell (see above), with the
    //! alpha_i and the cell mode of that run. It acts once per run: before any run, or again
    //! after it, the map stays as it is. An alpha_i of 0 (a footprint without bound) throws
    //! Exceptions::RuntimeErrorException and leaves the map as the run made it. A subclass
    //! that fills the map itself leaves nothing to normalize.
    void normalize();
    //! True while the map is that of a run and not yet normalized.
    bool isNormalizable() const { return m_normalizable; }

    //! The simulation's own map (axes phi_f, alpha_f); a subclass may fill it.
    OutputData<double>* getOutputData() { return &m_intensity_map; }
    const OutputData<double>* getOutputData() const { return &m_intensity_map; }
    //! A new copy of the map, owned by the caller.
    OutputData<double>* getOutputDataClone() const { return m_intensity_map.clone(); }

    //! Adds the simulation's own parameters, the instrument's and the sample's (or the
    //! builder's) below "<path>Simulation/".
    virtual std::string addParametersToExternalPool(std::string path, ParameterPool* external_pool,
                                                    int copy_number = -1) const;

    //! The approximations of the next run; written directly by the recipes.
    SimulationParameters m_sim_params;

protected:
    //! Registers nothing: the simulation's parameters live in its instrument and sample.
    virtual void init_parameters();

private:
    Simulation& operator=(const Simulation&) = delete;

    //! Remakes the map with the detector's axes, all values 0.
    void updateIntensityMapAxes();

    std::unique_ptr<ISample> mp_sample;  //!< may be null
    ISampleBuilder* mp_sample_builder;   //!< not owned, may be null
    Instrument m_instrument;
    OutputData<double> m_intensity_map;
    const ProgramOptions* mp_options;    //!< not owned, may be null
    int m_n_threads;                     //!< 0: as many as the hardware offers
    bool m_normalizable;                 //!< the map is a run's, not yet normalized
    double m_run_alpha_i;                //!< alpha_i of the run that made the map
    bool m_run_point_cells;              //!< the run evaluated every cell at its grid point
    //! The run's working buffers, kept from run to run: a map allocates nothing of its size (a
    //! large block given back to the system and taken again costs page faults on every run).
    std::vector<double> m_cell_values, m_cells_in_row_order;
    //! The detector cells' tables of the last run (null before it); not copied
    struct CellTables;
    std::unique_ptr<CellTables> mp_cell_tables;
};

#endif // KORVANE_SIMULATION_H
