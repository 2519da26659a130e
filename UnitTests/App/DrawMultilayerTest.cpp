// The sketch of a multilayer's layer stack: one box per layer, narrowed by a gap, its material's
// name beside it and a dotted red line at each interface, on a scale set by the stack's depth.
#include "DrawHelper.h"

#include "Exceptions.h"
#include "Layer.h"
#include "MaterialManager.h"
#include "MultiLayer.h"

#include "TBox.h"
#include "TCanvas.h"
#include "TH1F.h"
#include "TLatex.h"
#include "TLine.h"
#include "TList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Collects the pad's objects of type T, or of a class derived from T, in the order they were
// drawn, so index i of the result can be matched to layer i. The pointers still belong to the pad
// and are valid while it keeps the objects.
template <class T> std::vector<T*> primitives(TVirtualPad* pad)
{
    std::vector<T*> found;
    TList* list = pad->GetListOfPrimitives();
    for (Int_t i = 0; i < list->GetSize(); ++i)
        if (T* object = dynamic_cast<T*>(list->At(i)))
            found.push_back(object);
    return found;
}

//! A multilayer of layers (material name, thickness) from the top down.
MultiLayer stack(const std::vector<std::pair<std::string, double>>& layers)
{
    // All materials get the same optical constants, so the layers differ by name and thickness
    // alone. The outermost layers are mostly given thickness 0 by the tests.
    MultiLayer multilayer;
    for (const auto& layer : layers)
        multilayer.addLayer(Layer(
            MaterialManager::instance().addHomogeneousMaterial(layer.first, 1.0 - 1e-6, 1e-8),
            layer.second));
    return multilayer;
}

// Gives each test a new canvas as the current pad, which is where the sketch is drawn. The canvas
// goes with the fixture, so the next test can use the same name again.
class DrawMultilayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_canvas.reset(new TCanvas("multilayer_test", "multilayer", 400, 400));
        m_canvas->cd();
    }
    std::unique_ptr<TCanvas> m_canvas;
};

TEST_F(DrawMultilayerTest, ThreeLayersGiveTheirBoxesNamesColoursAndInterfaces)
{
    const MultiLayer sample = stack({{"air_sketch", 0}, {"film_sketch", 10}, {"base_sketch", 0}});
    DrawHelper::instance().DrawMultilayer(&sample);

    // The frame spans -b..b and -2b..b with b = 10, the depth of the stack.
    TH1F* frame = primitives<TH1F>(gPad).at(0);
    EXPECT_DOUBLE_EQ(frame->GetXaxis()->GetXmin(), -10);
    EXPECT_DOUBLE_EQ(frame->GetXaxis()->GetXmax(), 10);
    // The stored limits are read, not limits worked out from the histogram's contents, because the
    // frame has no data of its own.
    EXPECT_DOUBLE_EQ(frame->GetMinimumStored(), -20);
    EXPECT_DOUBLE_EQ(frame->GetMaximumStored(), 10);
    EXPECT_STREQ(frame->GetXaxis()->GetTitle(), "X, [nm]");
    EXPECT_STREQ(frame->GetYaxis()->GetTitle(), "Y, [nm]");
    EXPECT_FLOAT_EQ(frame->GetYaxis()->GetTitleOffset(), 1.4f);

    const std::vector<TBox*> boxes = primitives<TBox>(gPad);
    ASSERT_EQ(boxes.size(), 3u);
    // With b = 10 the gap is 0.1 and a layer of thickness 0 is shown 3 high. The top layer spans
    // 0..3 and shrinks to 0.1..2.9, the film -10..0 to -9.9..-0.1, and the base -13..-10 to
    // -12.9..-10.1.
    const double expected[3][2] = {{0.1, 2.9}, {-9.9, -0.1}, {-12.9, -10.1}};
    const int colours[3] = {800, 861, 871};
    for (int i = 0; i < 3; ++i) {
        // The boxes take the middle half of the frame, -b/2 to b/2, which leaves room for the
        // names on the right.
        EXPECT_DOUBLE_EQ(boxes[i]->GetX1(), -5) << "layer " << i;
        EXPECT_DOUBLE_EQ(boxes[i]->GetX2(), 5) << "layer " << i;
        // The edges come from sums and differences of decimals such as 0.1, so a small rounding
        // error is allowed.
        EXPECT_NEAR(boxes[i]->GetY1(), expected[i][0], 1e-12) << "layer " << i;
        EXPECT_NEAR(boxes[i]->GetY2(), expected[i][1], 1e-12) << "layer " << i;
        EXPECT_EQ(boxes[i]->GetFillColor(), colours[i]) << "layer " << i;
        EXPECT_EQ(boxes[i]->GetFillStyle(), 1001);
    }

    const std::vector<TLatex*> names = primitives<TLatex>(gPad);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_STREQ(names[1]->GetTitle(), "film_sketch");
    // The name starts one gap right of the box, 5 + 0.1, and at the middle of the film, (0 - 10) /
    // 2 = -5.
    EXPECT_DOUBLE_EQ(names[1]->GetX(), 5.1);
    EXPECT_DOUBLE_EQ(names[1]->GetY(), -5);
    // ROOT's code 12 means left-aligned and vertically centred, so the text is centred on the
    // point checked above.
    EXPECT_EQ(names[1]->GetTextAlign(), 12);
    EXPECT_FLOAT_EQ(names[1]->GetTextSize(), 0.04f);

    // Dotted red lines at y 0 and -10; none below the substrate.
    const std::vector<TLine*> lines = primitives<TLine>(gPad);
    // Three layers have two interfaces between them, one fewer than the layers.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0]->GetY1(), 0);
    EXPECT_DOUBLE_EQ(lines[1]->GetY1(), -10);
    EXPECT_DOUBLE_EQ(lines[1]->GetX1(), -5);
    EXPECT_DOUBLE_EQ(lines[1]->GetX2(), 5);
    EXPECT_EQ(lines[1]->GetLineColor(), 632);
    EXPECT_EQ(lines[1]->GetLineStyle(), 3);
    EXPECT_EQ(lines[1]->GetLineWidth(), 1);
}

TEST_F(DrawMultilayerTest, TheTwoMediaHaveFixedColoursAndAMaterialKeepsItsColour)
{
    // The names "ambience" and "substrate" have colours of their own and use up none from the
    // list: layer_a, though second in the stack, gets the list's first colour, 800. Its second
    // appearance gets 800 again and not a third colour.
    const MultiLayer sample = stack({{"ambience", 0},
                                     {"layer_a", 5},
                                     {"layer_b", 5},
                                     {"layer_a", 5},
                                     {"substrate", 0}});
    DrawHelper::instance().DrawMultilayer(&sample);
    const std::vector<TBox*> boxes = primitives<TBox>(gPad);
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0]->GetFillColor(), 422);
    EXPECT_EQ(boxes[1]->GetFillColor(), 800);
    EXPECT_EQ(boxes[2]->GetFillColor(), 861);
    EXPECT_EQ(boxes[3]->GetFillColor(), 800);
    EXPECT_EQ(boxes[4]->GetFillColor(), 795);
}

TEST_F(DrawMultilayerTest, ANinthMaterialNameTakesTheColoursAgainFromTheStart)
{
    std::vector<std::pair<std::string, double>> layers;
    // Ten different names, two more than the list has colours, so the wrap is seen on two layers.
    for (int i = 0; i < 10; ++i)
        layers.push_back({"colour_" + std::to_string(i), 2});
    const MultiLayer sample = stack(layers);
    DrawHelper::instance().DrawMultilayer(&sample);
    const std::vector<TBox*> boxes = primitives<TBox>(gPad);
    ASSERT_EQ(boxes.size(), 10u);
    // The colours in the order they are handed out. With i % 8, layer 8 gets 800 again and layer 9
    // gets 861.
    const int list[8] = {800, 861, 871, 434, 886, 633, 797, 591};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(boxes[i]->GetFillColor(), list[i % 8]) << "layer " << i;
}

TEST_F(DrawMultilayerTest, ASingleLayerIsDrawnOnAScaleOfOneNanometre)
{
    // The depth of this stack is 0, which would give a frame without extent. The scale falls back
    // to b = 1, so the box runs from -0.5 to 0.5.
    const MultiLayer sample = stack({{"only_layer", 0}});
    DrawHelper::instance().DrawMultilayer(&sample);
    const std::vector<TBox*> boxes = primitives<TBox>(gPad);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0]->GetX1(), -0.5);
    EXPECT_DOUBLE_EQ(boxes[0]->GetX2(), 0.5);
    // Checks that the gap hasn't turned the box upside down at this small scale.
    EXPECT_LT(boxes[0]->GetY1(), boxes[0]->GetY2());
    EXPECT_TRUE(primitives<TLine>(gPad).empty());
}

TEST_F(DrawMultilayerTest, AnEmptyMultilayerDrawsNothing)
{
    const MultiLayer sample;
    DrawHelper::instance().DrawMultilayer(&sample);
    // Not even the frame is drawn, so the pad's list stays empty.
    EXPECT_EQ(gPad->GetListOfPrimitives()->GetSize(), 0);
}

TEST_F(DrawMultilayerTest, WithoutACurrentPadItThrows)
{
    // The sample has layers, so the error can't be avoided by the early end that an empty
    // multilayer gets.
    const MultiLayer sample = stack({{"ambience", 0}, {"substrate", 0}});
    // gPad stands for the pointer that Pad() returns by reference, so it can be set to null and
    // put back. EXPECT_THROW doesn't leave the test when it fails, so the line that restores the
    // pad is still reached before the fixture destroys its canvas.
    TVirtualPad* saved = gPad;
    TVirtualPad::Pad() = nullptr;
    EXPECT_THROW(DrawHelper::instance().DrawMultilayer(&sample), Exceptions::NullPointerException);
    TVirtualPad::Pad() = saved;
}

} // namespace
