// The registered test performance: times four fixed calculations of the core library (Fresnel
// coefficients of a multilayer and three simulations), prints the CPU time and rate of each and
// appends one line with the date, the machine and the four rates to the performance history.
#ifndef TESTPERFORMANCE_H
#define TESTPERFORMANCE_H

#include "IFunctionalTest.h"

#include <map>
#include <string>
#include <vector>

class MultiLayer;
class Simulation;

//! Runs its tasks in order, each prepared by its initialise() and then timed over its number of
//! repetitions of execute(), and appends the rates to Examples/Performance/perf_history.txt below
//! the home path. The test owns its task records.
class TestPerformance : public IFunctionalTest
{
public:
    //! A task and how many times its execute() runs under the clock; owns the task, not
    //! copyable.
    class PerformanceTestInfo
    {
    public:
        PerformanceTestInfo(IFunctionalTest* test, double nrepetitions)
            : m_test(test)
            , m_nrepetitions(nrepetitions)
        {
        }
        virtual ~PerformanceTestInfo() { delete m_test; }
        PerformanceTestInfo(const PerformanceTestInfo&) = delete;
        PerformanceTestInfo& operator=(const PerformanceTestInfo&) = delete;

        IFunctionalTest* m_test; //!< owned
        double m_nrepetitions;
    };

    //! Makes the four tasks and prints how many there are.
    TestPerformance();
    virtual ~TestPerformance();

    //! Times every task, prints its line and appends the history line.
    virtual void execute();

    //! Fills "datime", "hostname" (up to its first '.') and "sysinfo" (build architecture and CPU
    //! speed, or "failed") in m_performance_info.
    void get_sysinfo();

    //! Appends one line to the history: the date, the host name in 10 characters, the system
    //! information in 23 and each task's rate in 7, every field followed by " | ". A file that
    //! cannot be opened throws Exceptions::FileNotIsOpenException, one that cannot be written
    //! Exceptions::FileIsBadException, both naming the path; the lines already there stay.
    void write_performance();

protected:
    std::map<std::string, std::string> m_performance_info; //!< the history line's texts by key
    std::vector<PerformanceTestInfo*> m_tests;             //!< owned, in run order

private:
    TestPerformance(const TestPerformance&) = delete;
    TestPerformance& operator=(const TestPerformance&) = delete;
};

//! The Fresnel coefficients of the catalogue's "SimpleMultilayer" for one wave vector.
class PerfTest_FresnelCoeff : public IFunctionalTest
{
public:
    PerfTest_FresnelCoeff()
        : IFunctionalTest("Fresnel")
        , m_sample(0)
    {
    }
    virtual ~PerfTest_FresnelCoeff() {}
    virtual void initialise(ProgramOptions* p_options);
    virtual void execute();

private:
    MultiLayer* m_sample; //!< the catalogue's, never deleted here
};

//! The base of the three simulation tasks: initialise() takes the task's catalogue sample and
//! makes a new simulation of it on 100 x 100 pixels from 0 to 2 degrees; execute() runs it once.
class PerfTest_Simulation : public IFunctionalTest
{
public:
    virtual ~PerfTest_Simulation();
    virtual void initialise(ProgramOptions* p_options);
    virtual void execute();

protected:
    PerfTest_Simulation(const std::string& name, const std::string& sample_name, double wavelength,
                        double alpha_i);

private:
    PerfTest_Simulation(const PerfTest_Simulation&) = delete;
    PerfTest_Simulation& operator=(const PerfTest_Simulation&) = delete;

    std::string m_sample_name;
    double m_wavelength, m_alpha_i; //!< the beam: nm and rad (negative)
    MultiLayer* m_sample;           //!< the catalogue's, never deleted here
    Simulation* m_simulation;       //!< owned
};

//! The simulation of "IsGISAXS9_Pyramid".
class PerfTest_Pyramid : public PerfTest_Simulation
{
public:
    PerfTest_Pyramid();
};

//! The simulation of "IsGISAXS9_RotatedPyramid".
class PerfTest_RotatedPyramid : public PerfTest_Simulation
{
public:
    PerfTest_RotatedPyramid();
};

//! The simulation of "MesoCrystal1".
class PerfTest_MesoCrystal : public PerfTest_Simulation
{
public:
    PerfTest_MesoCrystal();
};

#endif // TESTPERFORMANCE_H
