// Speed of the form factors: one amplitude per iteration, over the scattering vectors of a
// 16 x 16 detector from 0 to 2 degrees at 0.1 nm and an incidence of 0.2 degrees (the set-up of the
// form-factor maps), for every shape of the standard samples, the bin path of the cylinder, the
// decorators and a meso-crystal.
#include "FormFactorBox.h"
#include "FormFactorCone.h"
#include "FormFactorCrystal.h"
#include "FormFactorCylinder.h"
#include "FormFactorDecoratorDebyeWaller.h"
#include "FormFactorDecoratorRefractiveIndex.h"
#include "FormFactorDecoratorTransformation.h"
#include "FormFactorEllipsoid.h"
#include "FormFactorFullSphere.h"
#include "FormFactorFullSpheroid.h"
#include "FormFactorHemiSpheroid.h"
#include "FormFactorParallelepiped.h"
#include "FormFactorPrism3.h"
#include "FormFactorPyramid.h"
#include "FormFactorSphere.h"
#include "FormFactorSphereGaussianRadius.h"
#include "Lattice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// In radians, about 54.73 degrees.
const double angle_5473 = 0.9552186996164965;

// The inputs for one detector cell, computed ahead so that the timed loops spend their time on the
// form factor. amplitudeAtQ reads q alone; amplitudeOfBin reads k_i and k_f_bin.
struct Pixel {
    cvector_t k_i;
    Bin1DCVector k_f_bin;
    cvector_t q;
};

// The result has length k for any pair of angles, as the squares of the three factors add up to 1.
// Alpha is the elevation, so a negative alpha gives a negative z component; alpha = phi = 0 gives
// (k, 0, 0).
cvector_t waveVector(double k, double alpha, double phi)
{
    return cvector_t(complex_t(k * std::cos(alpha) * std::cos(phi)),
                     complex_t(k * std::cos(alpha) * std::sin(phi)), complex_t(k * std::sin(alpha)));
}

const std::vector<Pixel>& pixels()
{
    // Filled on the first call and kept for the whole run. Both benchmark functions call pixels()
    // before their loop, so the filling is never timed.
    static const std::vector<Pixel> all = [] {
        std::vector<Pixel> v;
        // Sixteen points have fifteen gaps, hence the 15: the step is 0.1333 degrees, and index 15
        // lands on 2 degrees exactly.
        const double k = 2 * M_PI / 0.1, deg = M_PI / 180, step = 2 * deg / 15;
        const cvector_t k_i = waveVector(k, -0.2 * deg, 0.0);
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j) {
                const double phi = i * step, alpha = j * step;
                // The cell reaches half a step to each side of its centre, so the first one runs
                // from -0.0667 to +0.0667 degrees in both angles.
                const cvector_t lower = waveVector(k, alpha - 0.5 * step, phi - 0.5 * step);
                const cvector_t upper = waveVector(k, alpha + 0.5 * step, phi + 0.5 * step);
                const Bin1DCVector bin(lower, upper);
                // q is taken from the middle of the same bin that is stored beside it, so both
                // benchmark functions visit the same 256 cells in the same order, with alpha
                // running fastest.
                v.push_back({k_i, bin, k_i - bin.getMidPoint()});
            }
        return v;
    }();
    return all;
}

// Calls make once, before the loop, and owns the shape it returns. The vectors are taken in turn,
// so the reported time is an average over cheap and costly ones, not the time at one q.
void amplitudeAtQ(benchmark::State& state, const std::function<IFormFactorBorn*()>& make)
{
    std::unique_ptr<IFormFactorBorn> ff(make());
    const std::vector<Pixel>& p = pixels();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ff->evaluate_for_q(p[i].q));
        // Wraps from 255 back to 0, as the library chooses the number of iterations and may need
        // more than there are pixels.
        i = (i + 1) % p.size();
    }
}

// Works like amplitudeAtQ but goes through evaluate with the whole bin, so it accepts any
// IFormFactor, decorated shapes and crystals included. The last two arguments stay the same for
// every pixel.
void amplitudeOfBin(benchmark::State& state, const std::function<IFormFactor*()>& make)
{
    std::unique_ptr<IFormFactor> ff(make());
    const std::vector<Pixel>& p = pixels();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ff->evaluate(p[i].k_i, p[i].k_f_bin, -0.0035, 0.01));
        i = (i + 1) % p.size();
    }
}

// Takes over p_outer and deletes it; the caller must not use it afterwards and owns the crystal
// that is returned.
IFormFactor* mesoCrystal(IFormFactor* p_outer)
{
    // the meso-crystal of the standard sample: spheres of radius 6.1 on a trigonal lattice
    // a = 12.2, c = 2.3 a, three per cell, in a cylinder of height 200 and radius 300
    const Lattice lattice = Lattice::createTrigonalLattice(12.2, 2.3 * 12.2);
    const kvector_t a1 = lattice.getBasisVectorA(), a2 = lattice.getBasisVectorB(),
                    a3 = lattice.getBasisVectorC();
    // The three places in the cell are the origin and the fractional coordinates (2/3, 1/3, 1/3)
    // and (1/3, 2/3, 2/3).
    const std::vector<kvector_t> positions = {kvector_t(), (2.0 * a1 + a2 + a3) * 0.3333333333333333,
                                              (a1 + 2.0 * a2 + 2.0 * a3) * 0.3333333333333333};
    FormFactorCrystal* p_crystal = new FormFactorCrystal(lattice, *p_outer, 0.0);
    // Must stay after the constructor above, which still reads the outer shape.
    delete p_outer;
    // One sphere form factor serves all three positions. Its radius 6.1 is half of a = 12.2, so
    // neighbours along a just touch.
    p_crystal->addBasisFormFactor(
        new FormFactorDecoratorRefractiveIndex(new FormFactorFullSphere(6.1), complex_t(0.999985, 1.3e-6)),
        positions);
    return p_crystal;
}

} // namespace

// Each capture adds its label to the function's name, as in amplitudeAtQ/Cylinder, and passes a
// lambda that makes a fresh shape for each run of the benchmark.
BENCHMARK_CAPTURE(amplitudeAtQ, Cylinder, [] { return new FormFactorCylinder(5, 5); });
BENCHMARK_CAPTURE(amplitudeAtQ, Box, [] { return new FormFactorBox(5, 5, 5); });
BENCHMARK_CAPTURE(amplitudeAtQ, Parallelepiped, [] { return new FormFactorParallelepiped(8, 8); });
BENCHMARK_CAPTURE(amplitudeAtQ, Prism3, [] { return new FormFactorPrism3(5, 5); });
BENCHMARK_CAPTURE(amplitudeAtQ, Pyramid, [] { return new FormFactorPyramid(5, 5, angle_5473); });
BENCHMARK_CAPTURE(amplitudeAtQ, FullSphere, [] { return new FormFactorFullSphere(5); });
BENCHMARK_CAPTURE(amplitudeAtQ, Sphere, [] { return new FormFactorSphere(5, 5); });
BENCHMARK_CAPTURE(amplitudeAtQ, Cone, [] { return new FormFactorCone(5, 5, angle_5473); });
BENCHMARK_CAPTURE(amplitudeAtQ, Ellipsoid, [] { return new FormFactorEllipsoid(5, 5, 5, angle_5473); });
BENCHMARK_CAPTURE(amplitudeAtQ, FullSpheroid, [] { return new FormFactorFullSpheroid(5, 7); });
BENCHMARK_CAPTURE(amplitudeAtQ, HemiSpheroid, [] { return new FormFactorHemiSpheroid(5, 4, 2); });
BENCHMARK_CAPTURE(amplitudeAtQ, SphereGaussianRadius, [] { return new FormFactorSphereGaussianRadius(5, 1); });
// the large shapes of the meso-crystals
BENCHMARK_CAPTURE(amplitudeAtQ, LargeCylinder, [] { return new FormFactorCylinder(200, 300); });
BENCHMARK_CAPTURE(amplitudeAtQ, LargePyramid, [] { return new FormFactorPyramid(200, 300, 1.4660765716752369); });

// whole bins: the mid-point path, the large-bin path, and decorated shapes
BENCHMARK_CAPTURE(amplitudeOfBin, Cylinder, [] { return new FormFactorCylinder(5, 5); });
// The same shape as LargeCylinder above, here through evaluate, which lets the bin path be set
// against the plain amplitude.
BENCHMARK_CAPTURE(amplitudeOfBin, LargeBinCylinder, [] { return new FormFactorCylinder(200, 300); });
// Wraps the shape of the Cylinder case, so the difference between the two times is the cost of the
// decorator.
BENCHMARK_CAPTURE(amplitudeOfBin, ParticleCylinder, [] {
    auto* p = new FormFactorDecoratorRefractiveIndex(new FormFactorCylinder(5, 5), complex_t(0.9994, 2e-8));
    return p;
});
BENCHMARK_CAPTURE(amplitudeOfBin, TurnedPyramid, [] {
    return new FormFactorDecoratorTransformation(new FormFactorPyramid(5, 5, angle_5473),
                                                 new Geometry::RotateZ3D(M_PI / 4));
});
// The lambda has nothing to free, because mesoCrystal disposes of the cylinder passed to it.
BENCHMARK_CAPTURE(amplitudeOfBin, MesoCrystalCylinder, [] { return mesoCrystal(new FormFactorCylinder(200, 300)); });
BENCHMARK_CAPTURE(amplitudeOfBin, MesoCrystalPyramid,
                  [] { return mesoCrystal(new FormFactorPyramid(200, 300, 1.4660765716752369)); });
// The Debye-Waller decorator wraps the outer shape alone, not the spheres of the basis. The
// cylinder also has other dimensions than in MesoCrystalCylinder, so the two times differ by more
// than the decorator.
BENCHMARK_CAPTURE(amplitudeOfBin, MesoCrystalDebyeWallerCylinder, [] {
    return mesoCrystal(new FormFactorDecoratorDebyeWaller(new FormFactorCylinder(124.7, 946.39), 50, 50));
});
