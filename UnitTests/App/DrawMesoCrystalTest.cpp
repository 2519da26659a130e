// The 3D view of a meso crystal: lattice vectors as arrows, the spheres of 4 x 9 x 9 cells cut to
// a narrowing outline, the picture written to a file in batch mode; samples of another make are
// refused with an error that names what is missing, after the view has opened.
#include "DrawHelper.h"

#include "AppRun.h"

#include "Crystal.h"
#include "FormFactorCylinder.h"
#include "FormFactorFullSphere.h"
#include "Lattice.h"
#include "LatticeBasis.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MesoCrystal.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "StandardSamples.h"

#include "TEveArrow.h"
#include "TEveGeoShape.h"
#include "TEveManager.h"
#include "TGLViewer.h"
#include "TGeoSphere.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

//! Runs in a temporary working directory, where the picture goes, with a fresh 3D view.
class DrawMesoCrystalTest : public ::testing::Test
{
protected:
    // A fatal assertion here makes gtest skip the test body, while TearDown still runs. The old
    // directory is stored before the change because TearDown needs it to get back.
    void SetUp() override
    {
        char buffer[4096];
        ASSERT_TRUE(getcwd(buffer, sizeof(buffer)));
        m_previous_directory = buffer;
        ASSERT_EQ(chdir(m_work.path().c_str()), 0);
        // Ends a view left by an earlier test and resets gEve to null, so a gEve found set later
        // belongs to a view opened during this test.
        TEveManager::Terminate();
    }
    void TearDown() override
    {
        // The view is closed while the process is still in the temporary directory. The directory
        // is left here because m_work is destroyed after TearDown, with the fixture object.
        TEveManager::Terminate();
        EXPECT_EQ(chdir(m_previous_directory.c_str()), 0);
    }

    AppRun::TemporaryDirectory m_work;
    std::string m_previous_directory;
};

TEST_F(DrawMesoCrystalTest, ShowsTheCatalogueMesoCrystalAndWritesItsPicture)
{
    // The cast gives null if the catalogue returns another kind of sample, and the assertion below
    // then stops the test before the pointer is used.
    const std::unique_ptr<MultiLayer> sample(
        dynamic_cast<MultiLayer*>(StandardSamples::MesoCrystal2()));
    ASSERT_TRUE(sample);
    // Standard error is captured for two uses: it has to mention viewer.png, and it is printed
    // with the failures below to show why a picture is absent.
    testing::internal::CaptureStderr();
    DrawHelper::instance().DrawMesoCrystal(sample.get());
    const std::string err = testing::internal::GetCapturedStderr();

    // The picture: a PNG file of the viewer's size.
    std::ifstream png(m_work.path() + "/viewer.png", std::ios::binary);
    ASSERT_TRUE(png) << err;
    // Eight zero bytes, so a file shorter than the PNG signature leaves zeros behind and compares
    // unequal. The signature itself holds no zero byte, so the literal is compared in full.
    std::string magic(8, '\0');
    png.read(&magic[0], 8);
    EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
    EXPECT_NE(err.find("viewer.png"), std::string::npos) << err;

    ASSERT_TRUE(gEve);
    EXPECT_EQ(gEve->GetDefaultGLViewer()->GetCurrentCameraType(), TGLViewer::kCameraPerspXOY);
    TEveScene* scene = gEve->GetEventScene();
    // Three arrows come first and four layer elements after them, 3 + 4 = 7. The order matters,
    // since one iterator walks through both groups.
    ASSERT_EQ(scene->NumChildren(), 7);
    auto child = scene->BeginChildren();

    // The trigonal lattice of a = 10.8 and c = 2.3 a, as single-precision vectors.
    const Lattice lattice = Lattice::createTrigonalLattice(10.8, 2.3 * 10.8);
    for (const kvector_t& a : {lattice.getBasisVectorA(), lattice.getBasisVectorB(),
                               lattice.getBasisVectorC()}) {
        // The increment leaves the iterator on the first layer element once the three arrows are
        // done; the loop over the layers goes on from there.
        TEveArrow* arrow = dynamic_cast<TEveArrow*>(*child++);
        ASSERT_TRUE(arrow);
        // The arrow stores floats, so the lattice's doubles are narrowed before the comparison.
        EXPECT_FLOAT_EQ(arrow->GetVector().fX, float(a.x));
        EXPECT_FLOAT_EQ(arrow->GetVector().fY, float(a.y));
        EXPECT_FLOAT_EQ(arrow->GetVector().fZ, float(a.z));
        EXPECT_FLOAT_EQ(arrow->GetOrigin().Mag(), 0.f);
        EXPECT_EQ(arrow->GetMainColor(), 400);
        EXPECT_TRUE(arrow->IsPickable());
        EXPECT_FLOAT_EQ(arrow->GetTubeR(), 0.02f);
    }

    // The largest distance from the z axis allowed to a sphere centre in each layer, from the
    // lowest layer up. The falling values are the narrowing outline.
    const double limits[4] = {39, 34, 29, 25};
    for (int i = 0; i < 4; ++i, ++child) {
        const TEveElement* zlayer = *child;
        EXPECT_STREQ(zlayer->GetElementName(), ("zlayer" + std::to_string(i)).c_str());
        // ix and iy both run from -4 to 4, which gives 9 x 9 = 81 elements. A cell keeps its
        // element even when the outline leaves it no sphere, so the count doesn't depend on the
        // cut.
        ASSERT_EQ(zlayer->NumChildren(), 81);
        EXPECT_STREQ(zlayer->FirstChild()->GetElementName(), "basis_ix(-4)_iy(-4)");
        EXPECT_STREQ(zlayer->LastChild()->GetElementName(), "basis_ix(4)_iy(4)");
        EXPECT_TRUE(zlayer->FindChild("basis_ix(0)_iy(-1)"));
        int spheres = 0;
        for (auto cell = zlayer->BeginChildren(); cell != zlayer->EndChildren(); ++cell) {
            // A cell has at most three spheres, and fewer where the outline cuts some away. An
            // empty cell just skips the inner loop.
            EXPECT_LE((*cell)->NumChildren(), 3);
            for (auto s = (*cell)->BeginChildren(); s != (*cell)->EndChildren(); ++s) {
                const TEveGeoShape* shape = dynamic_cast<const TEveGeoShape*>(*s);
                ASSERT_TRUE(shape);
                EXPECT_STREQ(shape->GetName(), "SS");
                EXPECT_EQ(shape->GetMainColor(), 800);
                const TGeoSphere* sphere = dynamic_cast<const TGeoSphere*>(shape->GetShape());
                ASSERT_TRUE(sphere);
                EXPECT_DOUBLE_EQ(sphere->GetRmin(), 0.0);
                // Half the lattice length, 10.8 / 2 = 5.4; the zero inner radius makes the sphere
                // solid.
                EXPECT_DOUBLE_EQ(sphere->GetRmax(), 5.4);
                double x, y, z;
                // GetPos fills the three variables by reference, so they need no start value.
                shape->RefMainTrans().GetPos(x, y, z);
                EXPECT_LE(std::hypot(x, y), limits[i]);
                // Cells of layer i start at i c, shown 70 lower; the basis stays within a cell.
                EXPECT_GE(z, i * 2.3 * 10.8 - 70 - 1e-9);
                // For i = 1 the range runs from 24.84 - 70 = -45.16 to 49.68 - 70 = -20.32. The
                // lower end has a tolerance because a sphere may lie exactly on it, while the
                // upper end already belongs to the next cell.
                EXPECT_LT(z, (i + 1) * 2.3 * 10.8 - 70);
                ++spheres;
            }
        }
        // The cell at the origin shows its sphere at the origin of the cell.
        EXPECT_GT(spheres, 0);
        EXPECT_GE(zlayer->FindChild("basis_ix(0)_iy(0)")->NumChildren(), 1);
    }
}

//! A multilayer of an unnamed-material top layer and the given second layer.
MultiLayer* twoLayers(const Layer& second)
{
    // The caller owns the returned sample; the refusal test puts it into a unique_ptr.
    MultiLayer* sample = new MultiLayer();
    Layer top;
    top.setMaterial(MaterialManager::instance().addHomogeneousMaterial("Air", complex_t(1.0, 0.0)));
    sample->addLayer(top);
    // The second layer gets index 1, below the top layer at index 0.
    sample->addLayer(second);
    return sample;
}

// A layer without decoration, used alone for the one-layer case and as the base of the decorated
// layer.
Layer plainLayer()
{
    Layer layer;
    layer.setMaterial(
        MaterialManager::instance().addHomogeneousMaterial("Substrate", complex_t(0.99999, 1e-7)));
    return layer;
}

//! The second layer decorated with the particle.
MultiLayer* decoratedWith(Particle* particle)
{
    ParticleDecoration decoration;
    decoration.addParticle(particle);
    return twoLayers(LayerDecorator(plainLayer(), decoration));
}

//! A meso crystal of a trigonal lattice with the basis.
MultiLayer* mesoOf(const LatticeBasis& basis)
{
    // The ratio c / a = 23 / 10 = 2.3 is the one of the catalogue sample above. The crystal is a
    // local object, so the meso crystal is given a clone that outlives this function.
    const Crystal crystal(basis, Lattice::createTrigonalLattice(10.0, 23.0));
    return decoratedWith(new MesoCrystal(crystal.clone(), new FormFactorCylinder(100.0, 100.0)));
}

// The sample is kept as a function, so it is built inside the running test and not while the cases
// are registered. The label becomes part of the test name, so it must be unique and made of
// letters and digits. The message is compared in full.
struct RefusedSample {
    std::string label;
    std::function<MultiLayer*()> build;
    std::string message;
};

// Adds the parameter to the existing fixture, so every refused sample gets its own directory and a
// closed view at the start.
class DrawMesoCrystalRefuses : public DrawMesoCrystalTest,
                               public ::testing::WithParamInterface<RefusedSample>
{
};

TEST_P(DrawMesoCrystalRefuses, ASampleOfAnotherMakeAfterTheViewOpened)
{
    // Built outside the try block, so an error in making the sample fails the test and can't pass
    // for the expected refusal.
    const std::unique_ptr<MultiLayer> sample(GetParam().build());
    try {
        DrawHelper::instance().DrawMesoCrystal(sample.get());
        FAIL() << "no error";
    } catch (const std::exception& ex) {
        EXPECT_EQ(std::string(ex.what()), GetParam().message);
    }
    // SetUp had reset gEve, so the view found here was opened before the error; its scene is still
    // empty and no picture was written.
    ASSERT_TRUE(gEve);
    EXPECT_EQ(gEve->GetEventScene()->NumChildren(), 0);
    EXPECT_TRUE(m_work.files().empty());
}

// Has static storage, so the lambdas below can use it without a capture.
const complex_t n_sphere(0.99999, 1e-6);

INSTANTIATE_TEST_SUITE_P(
    DrawMesoCrystalTest, DrawMesoCrystalRefuses,
    ::testing::Values(
        RefusedSample{"OneLayer",
                      [] {
                          MultiLayer* sample = new MultiLayer();
                          sample->addLayer(plainLayer());
                          return sample;
                      },
                      "Layer index is out of bounds"},
        RefusedSample{"CatalogueMesoCrystalOnTop",
                      [] { return dynamic_cast<MultiLayer*>(StandardSamples::MesoCrystal1()); },
                      "DrawHelper::DrawMesoCrystal() -> layer_decor panic"},
        RefusedSample{"PlainParticle",
                      [] { return decoratedWith(new Particle(n_sphere, new FormFactorFullSphere(5.0))); },
                      "DrawHelper::DrawMesoCrystal() -> meso panic"},
        RefusedSample{"EmptyBasis", [] { return mesoOf(LatticeBasis()); },
                      "LatticeBasis::check_index() -> Index is out of bounds"},
        RefusedSample{"CylindersInTheBasis",
                      [] {
                          // One position makes the basis non-empty, so this case gets past the
                          // index error of the empty basis and fails on the form factor.
                          return mesoOf(LatticeBasis(Particle(n_sphere, new FormFactorCylinder(5.0, 5.0)),
                                                     {kvector_t(0, 0, 0)}));
                      },
                      "DrawHelper::DrawMesoCrystal() -> ff_sphere panic"}),
    [](const ::testing::TestParamInfo<RefusedSample>& info) { return info.param.label; });

TEST_F(DrawMesoCrystalTest, NoSampleIsRefused)
{
    // Any standard exception will do here; the text isn't checked.
    EXPECT_THROW(DrawHelper::instance().DrawMesoCrystal(nullptr), std::exception);
}

} // namespace
