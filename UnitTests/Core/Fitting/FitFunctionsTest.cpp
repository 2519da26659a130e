// The arithmetic of the chi-squared module: squared functions, intensity function, normalizers,
// and the module's sums, term maps, residuals and refusals.
#include "ChiSquaredModule.h"
#include "IIntensityFunction.h"
#include "IOutputDataNormalizer.h"
#include "ISquaredFunction.h"

#include "Exceptions.h"
#include "Mask.h"
#include "Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <typeinfo>

namespace {

// One row of the table in the first test. The label is printed when the row fails, and expected is
// worked out by hand for the two arguments in the order a, b. The order matters, because the
// default and the systematic kind divide by a value built from a alone.
struct SquaredCase {
    const char* label;
    std::shared_ptr<ISquaredFunction> function;
    double a, b, expected;
};

// Both axes run from 0 to 1, so tests differ only in cell counts and contents. Cells are numbered
// with alpha_f running fastest: in a 2 x 3 map the coordinates (1, 1) are cell 1 * 3 + 1 = 4. The
// caller owns the map.
std::unique_ptr<OutputData<double>> makeMap(size_t n_phi, size_t n_alpha, double fill)
{
    std::unique_ptr<OutputData<double>> map(new OutputData<double>());
    map->addAxis("phi_f", n_phi, 0.0, 1.0);
    map->addAxis("alpha_f", n_alpha, 0.0, 1.0);
    map->setAll(fill);
    return map;
}

} // namespace

TEST(SquaredFunctionTest, TermsOfEachKind)
{
    auto def = std::make_shared<SquaredFunctionDefault>();
    auto sys = std::make_shared<SquaredFunctionWithSystematicError>(0.08);
    auto gauss = std::make_shared<SquaredFunctionWithGaussianError>(0.01);
    auto works = std::make_shared<SquaredFunctionWhichOnlyWorks>();
    // The default kind divides by |a|, but by no less than 1: (4, 6) gives 4 / 4 and (0.5, 2)
    // gives 2.25 / 1. The systematic kind adds (0.08 a)^2 to |a|, so a = 10 gives 10 + 0.64. The
    // gaussian row is 0.02^2 / 0.01^2 = 4. The last kind divides by a root over both values,
    // sqrt(9 + 49) for (3, 7).
    const SquaredCase cases[] = {
        {"default (4, 6)", def, 4, 6, 1},
        {"default divisor at least 1", def, 0.5, 2, 2.25},
        {"default equal values", def, 3, 3, 0},
        {"default tiny difference", def, 1, 1 + 1e-9, 0},
        {"systematic (10, 12)", sys, 10, 12, 4 / 10.64},
        {"systematic uses |a|", sys, -3, 0, 9 / 3.0576},
        {"systematic error at least 1", sys, 0.1, 0.3, 0.04},
        {"gaussian", gauss, 1, 1.02, 4},
        {"which-only-works (3, 7)", works, 3, 7, 16 / std::sqrt(58.0)},
        {"which-only-works (0, 0.5)", works, 0, 0.5, 0.25 / std::sqrt(2.0)},
    };
    for (const SquaredCase& c : cases) {
        EXPECT_NEAR(c.function->calculateSquaredDifference(c.a, c.b), c.expected, 1e-9) << c.label;
        // The clone is owned by the caller. It must carry the constructor argument along, so its
        // result is compared for exact equality and not within a tolerance.
        std::unique_ptr<ISquaredFunction> copy(c.function->clone());
        EXPECT_EQ(copy->calculateSquaredDifference(c.a, c.b),
                  c.function->calculateSquaredDifference(c.a, c.b))
            << c.label;
    }
    // The value 0.2 lies below the floor of the default kind, so the squared error is 1. The
    // gaussian kind ignores both arguments and returns 0.01^2.
    EXPECT_EQ(def->calculateSquaredError(0.2, 7), 1.0);
    EXPECT_EQ(gauss->calculateSquaredError(123, -5), 1e-4);
    try {
        works->calculateSquaredError(1, 2);
        FAIL() << "no exception";
    } catch (const Exceptions::NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "ISquaredFunction::calculateError() -> Error! Not implemented.");
    }
}

TEST(IntensityFunctionTest, SquareRootOfPositiveValuesOnly)
{
    IntensityFunctionSqrt f;
    EXPECT_EQ(f.evaluate(9), 3);
    EXPECT_EQ(f.evaluate(0), 0);
    // Negative values and NaN both become 0 instead of NaN. A sum taken after the root therefore
    // stays finite, which is why the module has to look for bad values before it applies this
    // function.
    EXPECT_EQ(f.evaluate(-4), 0);
    EXPECT_EQ(f.evaluate(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(NormalizerTest, ScaleShiftAndMaximumIntensity)
{
    auto map = makeMap(2, 2, 0.0);
    (*map)[0] = 1;
    (*map)[1] = 2;
    (*map)[2] = 4;
    (*map)[3] = 0;

    // With scale 10 and shift 1 each value v becomes 10 * v / 4 + 1, so the largest cell lands on
    // 11 and an empty one on the shift.
    OutputDataNormalizer normalizer(10, 1); // by the map's own maximum 4
    std::unique_ptr<OutputData<double>> n1(normalizer.createNormalizedData(*map));
    EXPECT_DOUBLE_EQ((*n1)[0], 10 * 1 / 4.0 + 1);
    EXPECT_DOUBLE_EQ((*n1)[2], 11);
    EXPECT_DOUBLE_EQ((*n1)[3], 1);
    // An explicit maximum replaces the one found in the map: cell 2 becomes 10 * 4 / 2 + 1 = 21.
    normalizer.setMaximumIntensity(2);
    std::unique_ptr<OutputData<double>> n2(normalizer.createNormalizedData(*map));
    EXPECT_DOUBLE_EQ((*n2)[2], 21);

    // The fit reaches scale and shift through the parameter pool.
    std::unique_ptr<ParameterPool> tree(normalizer.createParameterTree());
    // The return value is the number of parameters matched, so 1 also shows that the pattern did
    // not hit anything else in the tree.
    EXPECT_EQ(tree->setMatchedParametersValue("*Normalizer/scale", 4), 1);
    EXPECT_EQ(tree->setMatchedParametersValue("*Normalizer/shift", 0), 1);
    std::unique_ptr<OutputDataNormalizer> copy(normalizer.clone());
    EXPECT_EQ(copy->getScale(), 4);
    // A clone whose pool still pointed at the members of its source would change the scale of the
    // source to 7 here.
    copy->getParameterPool()->setParameterValue("scale", 7); // the copy's own members
    EXPECT_EQ(normalizer.getScale(), 4);

    OutputDataSimpleNormalizer simple(3, 2);
    // The simple normalizer does not divide by a maximum. Setting one has no effect, the getter
    // stays at 1, and cell 2 becomes 3 * 4 + 2 = 14.
    simple.setMaximumIntensity(5);
    EXPECT_EQ(simple.getMaximumIntensity(), 1.0);
    std::unique_ptr<OutputDataSimpleNormalizer> simple_copy(simple.clone());
    EXPECT_EQ(simple_copy->getMaximumIntensity(), 1.0);
    EXPECT_EQ(simple_copy->getScale(), 3);
    EXPECT_EQ(simple_copy->getShift(), 2);
    std::unique_ptr<OutputData<double>> n3(simple.createNormalizedData(*map));
    EXPECT_DOUBLE_EQ((*n3)[2], 3 * 4 + 2);
    EXPECT_EQ(simple_copy->getName(), "OutputDataSimpleNormalizer");
}

TEST(ChiSquaredModuleTest, SumTermMapAndResiduals)
{
    auto real = makeMap(2, 3, 4.0);
    auto simulated = makeMap(2, 3, 4.0);
    (*simulated)[1] = 6; // term (6-4)^2/4 = 1
    (*simulated)[4] = 0; // term 16/4 = 4, residual negative
    ChiSquaredModule module;
    // A newly built module uses this kind. The sums below are worked out for the default kind, so
    // it is replaced before any data are set.
    EXPECT_TRUE(dynamic_cast<const SquaredFunctionWhichOnlyWorks*>(module.getSquaredFunction()));
    module.setChiSquaredFunction(SquaredFunctionDefault());
    module.setRealAndSimulatedData(*real, *simulated);
    EXPECT_DOUBLE_EQ(module.calculateChiSquared(), 5.0);
    std::unique_ptr<OutputData<double>> terms(module.createChi2TermMap());
    EXPECT_DOUBLE_EQ((*terms)[1], 1.0);
    EXPECT_DOUBLE_EQ((*terms)[4], 4.0);
    EXPECT_DOUBLE_EQ(terms->totalSum(), 5.0);
    // The caller provides the array, here with one entry for each of the 2 * 3 cells.
    double residuals[6];
    module.calculateResiduals(residuals);
    EXPECT_DOUBLE_EQ(residuals[1], 1.0);
    // A residual is the root of the term with the sign of simulated minus real: cell 4 has the
    // term 4 and 0 - 4 is negative, so it is -2. Squaring the residuals gives the chi-squared
    // terms back.
    EXPECT_DOUBLE_EQ(residuals[4], -2.0);

    // A positive number of degrees of freedom divides the sum, 5 / 10 = 0.5. With 0 the plain sum
    // is returned.
    module.m_ndegree_of_freedom = 10;
    EXPECT_DOUBLE_EQ(module.calculateChiSquared(), 0.5);
    module.m_ndegree_of_freedom = 0;

    // A mask of the real data keeps only its cells: cell 4 (coordinates 1, 1) is left out.
    real->setMask(MaskCoordinates({2, 3}, {0, 0}, {0, 2}));
    // The data are handed over again after masking. The mask covers (0, 0) to (0, 2), both ends
    // included, so three cells remain and only the term 1 of cell 1 is left in the sum.
    module.setRealAndSimulatedData(*real, *simulated);
    EXPECT_EQ(module.getNumberOfValidCells(), 3u);
    EXPECT_DOUBLE_EQ(module.calculateChiSquared(), 1.0);

    // The normalizer acts on the simulated map, the intensity function on both.
    ChiSquaredModule scaled;
    scaled.setChiSquaredFunction(SquaredFunctionDefault());
    scaled.setOutputDataNormalizer(OutputDataSimpleNormalizer(4, 0));
    scaled.setIntensityFunction(IntensityFunctionSqrt());
    auto ones = makeMap(1, 2, 1.0);
    auto sixteen = makeMap(1, 2, 16.0);
    scaled.setRealAndSimulatedData(*sixteen, *ones); // sqrt(16) vs sqrt(4 * 1)
    EXPECT_DOUBLE_EQ(scaled.calculateChiSquared(), 2 * 4.0 / 4.0);
    // The stored map is normalized but not yet rooted: it holds 4 * 1 = 4, while the sum uses
    // sqrt(4) = 2. Each of the two cells then adds (4 - 2)^2 / 4 = 1.
    EXPECT_DOUBLE_EQ((*scaled.getSimulationData())[0], 4.0);
    std::unique_ptr<ChiSquaredModule> copy(scaled.clone());
    EXPECT_DOUBLE_EQ(copy->calculateChiSquared(), 2.0);
}

TEST(ChiSquaredModuleTest, RefusesShapesAndValuesThatCannotBeCompared)
{
    ChiSquaredModule module;
    EXPECT_THROW(module.calculateChiSquared(), Exceptions::NullPointerException);
    auto real = makeMap(2, 3, 1.0);
    auto other = makeMap(3, 2, 1.0);
    // Both maps have six cells, so comparing only the total size would let this pair through. The
    // lengths of the axes have to agree.
    EXPECT_THROW(module.setRealAndSimulatedData(*real, *other), Exceptions::RuntimeErrorException);

    (*real)[2] = std::numeric_limits<double>::quiet_NaN();
    try {
        module.setRealAndSimulatedData(*real, *makeMap(2, 3, 1.0));
        FAIL() << "no exception";
    } catch (const Exceptions::RuntimeErrorException& e) {
        EXPECT_NE(std::string(e.what()).find("real value of cell 2"), std::string::npos) << e.what();
    }
    (*real)[2] = 1.0;
    auto simulated = makeMap(2, 3, 1.0);
    module.setRealAndSimulatedData(*real, *simulated);
    (*simulated)[5] = std::numeric_limits<double>::infinity();
    // Handing over an infinite simulated value does not throw. It is reported when the sum is
    // taken, unlike a bad real value, which is refused on being set. A wrong shape is refused at
    // once in both setters.
    module.setSimulationData(*simulated);
    try {
        module.calculateChiSquared();
        FAIL() << "no exception";
    } catch (const Exceptions::RuntimeErrorException& e) {
        EXPECT_NE(std::string(e.what()).find("simulated value of cell 5"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(module.setSimulationData(*other), Exceptions::RuntimeErrorException);
}

TEST(ChiSquaredModuleTest, DirectSumsAgreeWithTheTermMapForEveryKind)
{
    // The module sums the four kinds without virtual calls; the term map goes through them.
    auto real = makeMap(7, 5, 0.0);
    auto simulated = makeMap(7, 5, 0.0);
    // The real values start at -2 and are negative for i below 3, then grow to about 345. This
    // reaches the negative branch of the square root as well as divisors at and above the floor of
    // 1.
    for (size_t i = 0; i < real->getAllocatedSize(); ++i) {
        (*real)[i] = 0.3 * i * i - 2.0;
        (*simulated)[i] = 1.7 * i + 0.5;
    }
    std::shared_ptr<ISquaredFunction> kinds[] = {
        std::make_shared<SquaredFunctionDefault>(),
        std::make_shared<SquaredFunctionWithSystematicError>(0.08),
        std::make_shared<SquaredFunctionWithGaussianError>(0.5),
        std::make_shared<SquaredFunctionWhichOnlyWorks>()};
    // The mask is put on real in the second pass and stays there, so the unmasked pass has to come
    // first. It keeps 5 * 3 = 15 of the 35 cells.
    for (int masked = 0; masked < 2; ++masked) {
        if (masked)
            real->setMask(MaskCoordinates({7, 5}, {1, 1}, {5, 3}));
        for (int with_sqrt = 0; with_sqrt < 2; ++with_sqrt)
            for (const auto& kind : kinds) {
                ChiSquaredModule module;
                module.setChiSquaredFunction(*kind);
                if (with_sqrt)
                    module.setIntensityFunction(IntensityFunctionSqrt());
                module.setRealAndSimulatedData(*real, *simulated);
                std::unique_ptr<OutputData<double>> terms(module.createChi2TermMap());
                EXPECT_NEAR(module.calculateChiSquared(), terms->totalSum(), 1e-12 * terms->totalSum())
                    << typeid(*kind).name() << " masked " << masked << " sqrt " << with_sqrt;
            }
    }

    // A simulated value that is not a number is named even when the square root would hide it.
    ChiSquaredModule module;
    module.setIntensityFunction(IntensityFunctionSqrt());
    // Cell 9 has the coordinates (1, 4) and lies outside the mask of the second pass, which ends
    // at alpha index 3. With the mask still on, the bad value would not belong to the compared
    // cells.
    real->removeMask();
    module.setRealAndSimulatedData(*real, *simulated);
    (*simulated)[9] = std::numeric_limits<double>::quiet_NaN();
    module.setSimulationData(*simulated);
    try {
        module.calculateChiSquared();
        FAIL() << "no exception";
    } catch (const Exceptions::RuntimeErrorException& e) {
        EXPECT_NE(std::string(e.what()).find("cell 9"), std::string::npos) << e.what();
    }
}
