/*
 * Builds the directory tree under a fresh temporary home, then points KORVANE_HOME at it, and puts
 * the variable back on destruction. The variable is process-wide, so objects that overlap must end
 * in reverse order of creation. Maps are filled in memory and handed to the output factory under
 * that home.
 */
#include "ExampleHome.h"

#include "OutputDataIOFactory.h"

#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>

namespace {

void makeDirectories(const std::string& path)
{
    // Creates each parent in turn: "/a/b" makes "/a" here and "/a/b" below. Results are ignored,
    // so directories that already exist do no harm.
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1))
        mkdir(path.substr(0, pos).c_str(), 0755);
    mkdir(path.c_str(), 0755);
}

} // namespace

ExampleHome::ExampleHome() : m_had_home(false)
{
    // The old value is copied before setenv can invalidate the pointer; the flag tells an empty
    // variable from an unset one.
    if (const char* previous = std::getenv("KORVANE_HOME")) {
        m_had_home = true;
        m_previous_home = previous;
    }
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
        makeDirectories(exampleDir(n));
    for (const char* recipe : {"01", "02", "03", "04", "06", "07", "08", "09", "010", "011", "015"})
        makeDirectories(path() + "Tests/FunctionalTests/TestCore/IsGISAXS" + recipe);
    for (const char* meso : {"ex01_spheres", "ex02_fitspheres"})
        makeDirectories(path() + "Examples/MesoCrystals/" + meso);
    setenv("KORVANE_HOME", path().c_str(), 1);
}

ExampleHome::~ExampleHome()
{
    if (m_had_home)
        setenv("KORVANE_HOME", m_previous_home.c_str(), 1);
    else
        unsetenv("KORVANE_HOME");
}

std::string ExampleHome::exampleDir(int n) const
{
    return path() + "./Examples/IsGISAXS_examples/ex-" + std::to_string(n) + "/";
}

std::unique_ptr<OutputData<double>> ExampleHome::smallMap(size_t nphi, size_t nalpha, double base)
{
    std::unique_ptr<OutputData<double>> p_map(new OutputData<double>);
    p_map->addAxis("phi_f", nphi, 0.0, 0.01);
    p_map->addAxis("alpha_f", nalpha, 0.0, 0.01);
    // With 2 x 3 cells and base 10 the values run from 10 to 15.
    for (size_t i = 0; i < p_map->getAllocatedSize(); ++i)
        (*p_map)[i] = base + double(i);
    return p_map;
}

void ExampleHome::writeSmallMap(const std::string& relative_path, size_t nphi, size_t nalpha,
                                double base) const
{
    OutputDataIOFactory::writeOutputData(*smallMap(nphi, nalpha, base), path() + relative_path);
}
