/*
 * Times a fixed list of tasks and appends their rates as one line to a history file. The
 * constructor of TestPerformance fills the list; its execute() collects data about the machine,
 * then prepares each task outside the timer and repeats it inside. Results travel as text through
 * m_performance_info, keyed by field or task name, until write_performance() lays them out in
 * columns. A task has to be initialised before it is executed.
 */
#include "TestPerformance.h"

#include "Exceptions.h"
#include "MultiLayer.h"
#include "OpticalFresnel.h"
#include "SampleFactory.h"
#include "Simulation.h"
#include "TBenchmark.h"
#include "TDatime.h"
#include "TSystem.h"
#include "Utils.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace
{

const double degree = M_PI / 180.0;

//! The catalogue's sample as a multilayer (the catalogue keeps it); another kind of sample is
//! refused, naming the task and the sample.
MultiLayer* catalogueMultiLayer(const std::string& name, const std::string& task)
{
    // The cast gives null both for a null pointer and for a sample of another class, so the one
    // test below covers both.
    MultiLayer* sample = dynamic_cast<MultiLayer*>(SampleFactory::instance().createItem(name));
    if (!sample)
        throw Exceptions::LogicErrorException("TestPerformance::initialise() -> Error! The sample '"
                                              + name + "' of the task '" + task
                                              + "' is not a multilayer.");
    return sample;
}

//! The text in exactly width characters: padded with blanks on the right, or cut.
std::string fixedWidth(const std::string& text, size_t width)
{
    // substr() takes at most width characters and resize() pads a shorter result, so "abc" at
    // width 5 becomes "abc" and two blanks.
    std::string result = text.substr(0, width);
    result.resize(width, ' ');
    return result;
}

//! A number's text in exactly width characters. A text that is too long and reads as a number is
//! written again so that it fits: without decimals when that is short enough (1.53846e+06 Hz
//! becomes "1538460"), else with fewer significant digits ("1.5e+07"); cutting it would lose the
//! exponent. Other texts are cut.
std::string numberInWidth(const std::string& text, size_t width)
{
    if (text.size() > width) {
        const char* begin = text.c_str();
        char* end = 0;
        const double value = std::strtod(begin, &end);
        // Only a text that is a number from its first to its last character is rewritten: end ==
        // begin means nothing was read, and a character left at end means trailing text.
        if (end != begin && *end == '\0') {
            // Below 1 the form without decimals would lose the value: 0.123457 would become "0".
            // It goes straight to the loop, where five digits give "0.12346", which fits in 7
            // characters.
            if (std::fabs(value) >= 1.0) {
                std::ostringstream os;
                os << std::fixed << std::setprecision(0) << value;
                if (os.str().size() <= width)
                    return fixedWidth(os.str(), width);
            }
            // Takes the largest precision that fits. For 1.53846e+07 and width 7 the plain form
            // has 8 digits, then five, four and three significant digits give 10, 9 and 8
            // characters, and two give "1.5e+07". If even one digit is too long, the text is cut
            // after all.
            for (int precision = 5; precision >= 1; --precision) {
                std::ostringstream os;
                os << std::setprecision(precision) << value;
                if (os.str().size() <= width)
                    return fixedWidth(os.str(), width);
            }
        }
    }
    return fixedWidth(text, width);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// The tasks

void PerfTest_FresnelCoeff::initialise(ProgramOptions* p_options)
{
    m_program_options = p_options;
    m_sample = catalogueMultiLayer("SimpleMultilayer", getName());
}

// The wave vector is static, so it is built once and not in each timed repetition; the Fresnel
// object and the coefficients are created anew in every call and count towards the measured time.
void PerfTest_FresnelCoeff::execute()
{
    if (!m_sample)
        throw Exceptions::NullPointerException(
            "PerfTest_FresnelCoeff::execute() -> Error! No sample: initialise() was not called.");
    // lambda 0.154 nm at 0.3 rad: k = (2 pi / lambda) (cos 0.3, 0, sin 0.3).
    static const kvector_t k(38.97763760965284, 0.0, 12.057196236813008);
    OpticalFresnel fresnel;
    OpticalFresnel::MultiLayerCoeff coeffs;
    fresnel.execute(*m_sample, k, coeffs);
}

// Only stores the parameters. The null pointers matter: execute() recognises a missing
// initialise() by them, and the destructor may run without a simulation.
PerfTest_Simulation::PerfTest_Simulation(const std::string& name, const std::string& sample_name,
                                         double wavelength, double alpha_i)
    : IFunctionalTest(name)
    , m_sample_name(sample_name)
    , m_wavelength(wavelength)
    , m_alpha_i(alpha_i)
    , m_sample(0)
    , m_simulation(0)
{
}

PerfTest_Simulation::~PerfTest_Simulation()
{
    // The simulation belongs to the task, but the sample stays with the catalogue and must not be
    // deleted here.
    delete m_simulation;
}

void PerfTest_Simulation::initialise(ProgramOptions* p_options)
{
    m_program_options = p_options;
    m_sample = catalogueMultiLayer(m_sample_name, getName());
    // Allows repeated initialisation. The pointer is cleared before the new allocation because, if
    // that throws, the destructor would otherwise delete the old simulation a second time.
    delete m_simulation;
    m_simulation = 0;
    m_simulation = new Simulation(m_program_options);
    m_simulation->setSample(*m_sample);
    m_simulation->setDetectorParameters(100, 0.0, 2.0 * degree, 100, 0.0, 2.0 * degree, true);
    m_simulation->setBeamParameters(m_wavelength, m_alpha_i, 0.0);
}

void PerfTest_Simulation::execute()
{
    if (!m_simulation)
        throw Exceptions::NullPointerException(
            "PerfTest_Simulation::execute() -> Error! Task '" + getName()
            + "' has no simulation: initialise() was not called.");
    // All the setup was done in initialise(), so the timer sees only the run itself.
    m_simulation->runSimulation();
}

PerfTest_Pyramid::PerfTest_Pyramid()
    : PerfTest_Simulation("Pyramid", "IsGISAXS9_Pyramid", 0.1, -0.2 * degree)
{
}

PerfTest_RotatedPyramid::PerfTest_RotatedPyramid()
    : PerfTest_Simulation("RotatedPyramid", "IsGISAXS9_RotatedPyramid", 0.1, -0.2 * degree)
{
}

// The wavelength is 0.77 x 0.1 nm.
PerfTest_MesoCrystal::PerfTest_MesoCrystal()
    : PerfTest_Simulation("MesoCrystal", "MesoCrystal1", 0.77 * 0.1, -0.4 * degree)
{
}

// ------------------------------------------------------------------------------------------------
// The benchmark

TestPerformance::TestPerformance()
{
    // The order here is the order of the runs and of the rate columns in the history file. Task
    // names must differ, because they are the keys under which the rates are stored. The
    // destructor deletes these entries.
    m_tests.push_back(new PerformanceTestInfo(new PerfTest_FresnelCoeff(), 200000.0));
    m_tests.push_back(new PerformanceTestInfo(new PerfTest_Pyramid(), 20.0));
    m_tests.push_back(new PerformanceTestInfo(new PerfTest_RotatedPyramid(), 20.0));
    m_tests.push_back(new PerformanceTestInfo(new PerfTest_MesoCrystal(), 2.0));
    std::cout << "TestPerformance::TestPerformance() -> Info. Preparing to run " << m_tests.size()
              << " performance tests." << std::endl;
}

TestPerformance::~TestPerformance()
{
    for (PerformanceTestInfo* info : m_tests)
        delete info;
}

void TestPerformance::execute()
{
    get_sysinfo();
    const clock_t t0 = clock();
    std::cout << "1.1 " << t0 << std::endl;

    TBenchmark mb;
    for (PerformanceTestInfo* info : m_tests) {
        const std::string name = info->m_test->getName();
        {
            std::ostringstream line;
            line << "Running test: " << std::left << std::setw(20) << name << " ... ";
            std::cout << line.str() << std::flush;
        }
        // Preparation comes before Start(), so building the sample and the simulation does not
        // enter the rate.
        info->m_test->initialise(m_program_options);
        // The name identifies the timer: Start(), Stop() and GetCpuTime() have to be given the
        // same one.
        mb.Start(name.c_str());
        for (long n = 0; n < info->m_nrepetitions; ++n)
            info->m_test->execute();
        mb.Stop(name.c_str());
        const Float_t cpu = mb.GetCpuTime(name.c_str());
        // Repetitions per second of CPU time, not of elapsed time: 20 repetitions in 4 s give 5
        // Hz.
        const double rate = info->m_nrepetitions / cpu;

        std::ostringstream line;
        line << std::left << std::setw(6) << cpu << " sec, " << std::setw(8) << rate << " Hz ("
             << std::setw(4) << info->m_nrepetitions << " repetitions )";
        std::cout << line.str() << std::endl;

        // The rate is kept with six significant digits, so 1538461.5 is stored as "1.53846e+06";
        // numberInWidth() shortens it when the line is written.
        std::ostringstream rate_text;
        rate_text << std::setprecision(6) << rate;
        m_performance_info[name] = rate_text.str();
    }
    // Reached only when every task has finished: an exception in one of them leaves the history
    // file without a line for this run.
    write_performance();

    const clock_t t1 = clock();
    std::cout << "1.2 " << t1 << std::endl;
    // The difference is in clock ticks; dividing by CLOCKS_PER_SEC would give seconds.
    std::cout << "1.3 " << t1 - t0 << std::endl;
}

void TestPerformance::get_sysinfo()
{
    TDatime td;
    m_performance_info["datime"] = td.AsSQLString();

    std::string hostname = gSystem->HostName();
    // Keeps the part before the first dot, so "node7.lab" becomes "node7"; a name without a dot
    // stays whole.
    const std::string::size_type dot = hostname.find('.');
    if (dot != std::string::npos)
        hostname = hostname.substr(0, dot);
    m_performance_info["hostname"] = hostname;

    SysInfo_t sys_info;
    if (gSystem->GetSysInfo(&sys_info) == -1) {
        std::cout << "TestPerformance::get_sysinfo() -> Warning! Can't get system info."
                  << std::endl;
        // The field is filled on failure too, so the history line shows that the query failed
        // instead of a blank column.
        m_performance_info["sysinfo"] = "failed";
    } else {
        std::ostringstream os;
        os << gSystem->GetBuildArch() << ", " << sys_info.fCpuSpeed << " MHz";
        m_performance_info["sysinfo"] = os.str();
    }
}

void TestPerformance::write_performance()
{
    const std::string filename =
        Utils::FileSystem::GetHomePath() + "./Examples/Performance/" + "perf_history.txt";

    // The whole line is composed first and goes out with one flush of a file opened for
    // appending: the lines already in the file are never touched.
    auto field = [this](const std::string& key) {
        // find() is used because operator[] would insert an empty entry for a missing key; here
        // such a key just gives an empty field.
        std::map<std::string, std::string>::const_iterator it = m_performance_info.find(key);
        return it == m_performance_info.end() ? std::string() : it->second;
    };
    std::ostringstream line;
    line << field("datime") << " | ";
    line << fixedWidth(field("hostname"), 10) << " | ";
    line << fixedWidth(field("sysinfo"), 23) << " | ";
    for (const PerformanceTestInfo* info : m_tests)
        line << numberInWidth(field(info->m_test->getName()), 7) << " | ";
    line << "\n";

    // Cleared first, so that a nonzero value afterwards comes from this attempt and not from an
    // earlier call. Streams need not set errno, hence the fallback text.
    errno = 0;
    std::ofstream file(filename.c_str(), std::ios::out | std::ios::app);
    if (!file.is_open()) {
        // Saved at once, since building the message may call functions that change errno.
        const int error = errno;
        throw Exceptions::FileNotIsOpenException(
            "TestPerformance::execute() -> Error. Can't open file '" + filename + "' for writing: "
            + (error ? std::strerror(error) : "open failed") + ".");
    }
    errno = 0;
    file << line.str() << std::flush;
    // Closing before the check lets fail() also report an error that appears only when the file is
    // closed.
    file.close();
    if (file.fail()) {
        const int error = errno;
        throw Exceptions::FileIsBadException(
            "TestPerformance::write_performance() -> Error. Can't write to file '" + filename
            + "'" + (error ? std::string(": ") + std::strerror(error) : std::string()) + ".");
    }
    std::cout << "TestPerformance::write_performance() -> Info. File '" << filename
              << "' is updated." << std::endl;
}
