// Test doubles for running the program's main sequence as a process: linked with App's main into
// a program of its own, they join the test registry before main starts. Two draw a registered
// canvas each, one draws and then throws, one throws a plain character string, one tells the
// number of threads a simulation of the run takes. The program's
// slowest tests are taken out of the registry.
#include "DrawHelper.h"
#include "FunctionalTestFactory.h"
#include "IsGISAXSTools.h"
#include "Simulation.h"

#include "TCanvas.h"

#include <iostream>
#include <stdexcept>
#include <string>

namespace {

//! Draws a small map on a registered canvas named after the test.
void drawCanvas(const std::string& name)
{
    TCanvas* canvas = DrawHelper::instance().createAndRegisterCanvas(name, "canvas of " + name);
    canvas->cd();
    OutputData<double> map;
    map.addAxis("phi_f", 20, -0.01, 0.01);
    map.addAxis("alpha_f", 20, 0.0, 0.02);
    for (size_t i = 0; i < map.getAllocatedSize(); ++i)
        map[i] = 1.0 + double(i);
    IsGISAXSTools::drawOutputDataInPad(map, "COLZ", name);
}

class CanvasA : public IFunctionalTest
{
public:
    void execute() override { drawCanvas("fixture_canvas_a"); }
};
class CanvasB : public IFunctionalTest
{
public:
    void execute() override { drawCanvas("fixture_canvas_b"); }
};
class Throws : public IFunctionalTest
{
public:
    void execute() override
    {
        drawCanvas("fixture_throws");
        throw std::runtime_error("fixture_throws ran out of data");
    }
};
class ThrowsString : public IFunctionalTest
{
public:
    void execute() override { throw "fixture_string gave up"; }
};

class ThreadCount : public IFunctionalTest
{
public:
    void execute() override
    {
        Simulation simulation;
        simulation.setNumberOfThreads(8);
        std::cout << "fixture_threads: a simulation asking for 8 threads runs on "
                  << simulation.getNumberOfThreads() << std::endl;
    }
};

const bool registered = [] {
    FunctionalTestFactory& registry = FunctionalTestFactory::instance();
    registry.registerItem("fixture_canvas_a", &IFactoryCreateFunction<CanvasA, IFunctionalTest>,
                          "functional test: draws canvas a");
    registry.registerItem("fixture_canvas_b", &IFactoryCreateFunction<CanvasB, IFunctionalTest>,
                          "functional test: draws canvas b");
    registry.registerItem("fixture_throws", &IFactoryCreateFunction<Throws, IFunctionalTest>,
                          "functional test: draws, then throws");
    registry.registerItem("fixture_string", &IFactoryCreateFunction<ThrowsString, IFunctionalTest>,
                          "functional test: throws a character string");
    registry.registerItem("fixture_threads", &IFactoryCreateFunction<ThreadCount, IFunctionalTest>,
                          "functional test: tells the threads of a simulation");
    // The tests that run for seconds (minutes with the sanitizers) are left out, so that "all"
    // stays a quick run of the registry's sequence; their own tests run them. The quickest fits,
    // fitting3 and fitbench, stay.
    for (const char* heavy : {"fitting1", "fitting2", "fumili", "toyexp", "mesocrystal1"})
        registry.unregisterTest(heavy);
    return true;
}();

} // namespace
