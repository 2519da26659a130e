// The magnifier of registered canvases: a double click of button 1 on a pad opens a copy of that
// pad alone on a new, unregistered canvas of 1024 x 768 pixels; every other event does nothing.
// The events are handed to the canvas as its window would hand them (no window in this process).
#include "DrawHelper.h"

#include "TCanvas.h"
#include "TH1D.h"
#include "TList.h"
#include "TQObject.h"
#include "TROOT.h"
#include "TSeqCollection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::set<TObject*> listedCanvases()
{
    std::set<TObject*> canvases;
    TSeqCollection* list = gROOT->GetListOfCanvases();
    for (Int_t i = 0; i < list->GetSize(); ++i)
        canvases.insert(list->At(i));
    return canvases;
}

//! A registered 2 x 2 canvas with a histogram in pad 3, and the canvases made after it.
class DrawHelperMagnifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_canvas = DrawHelper::instance().createAndRegisterCanvas("magnified_" + std::to_string(++s_count),
                                                                  "magnifier test");
        m_canvas->Divide(2, 2);
        m_canvas->cd(3);
        TH1D* hist = new TH1D(("h_pad3_" + std::to_string(s_count)).c_str(), "pad 3", 10, 0, 10);
        hist->Fill(4.0);
        hist->SetBit(TObject::kCanDelete);
        hist->Draw();
        m_canvas->cd();
        m_before = listedCanvases();
        m_registered = DrawHelper::instance().getRegisteredCanvases().size();
    }
    void TearDown() override
    {
        for (TCanvas* canvas : newCanvases())
            delete canvas;
        delete m_canvas;
    }

    //! The centre of pad n of the canvas, in canvas pixels.
    void padCentre(int n, int& px, int& py) const
    {
        double x, y, w, h;
        static_cast<TPad*>(m_canvas->GetPad(n))->GetPixelRect(x, y, w, h);
        px = int(x + w / 2);
        py = int(y + h / 2);
    }
    std::vector<TCanvas*> newCanvases() const
    {
        std::vector<TCanvas*> made;
        for (TObject* object : listedCanvases())
            if (!m_before.count(object))
                made.push_back(static_cast<TCanvas*>(object));
        return made;
    }

    static int s_count;
    TCanvas* m_canvas = nullptr;
    std::set<TObject*> m_before;
    size_t m_registered = 0;
};

int DrawHelperMagnifierTest::s_count = 0;

TEST_F(DrawHelperMagnifierTest, DoubleClickOnAPadOpensACopyOfThatPadAlone)
{
    int px, py;
    padCentre(3, px, py);
    m_canvas->HandleInput(kButton1Double, px, py);

    const std::vector<TCanvas*> made = newCanvases();
    ASSERT_EQ(made.size(), 1u);
    TCanvas* magnified = made[0];
    // The sending canvas's title, "_" and the seconds since the epoch.
    const std::string name = magnified->GetName();
    const std::string prefix = "magnifier test_";
    ASSERT_GT(name.size(), prefix.size()) << name;
    EXPECT_EQ(name.compare(0, prefix.size(), prefix), 0) << name;
    EXPECT_EQ(name.find_first_not_of("0123456789", prefix.size()), std::string::npos) << name;
    EXPECT_STREQ(magnified->GetTitle(), magnified->GetName());
    EXPECT_EQ(magnified->GetWw(), 1024u);
    EXPECT_EQ(magnified->GetWh(), 768u);
    EXPECT_EQ(gPad, static_cast<TVirtualPad*>(magnified));
    EXPECT_EQ(DrawHelper::instance().getRegisteredCanvases().size(), m_registered);

    // The one primitive is the copy of pad 3, stretched over the whole canvas, holding the
    // histogram; the original pad keeps its own.
    ASSERT_EQ(magnified->GetListOfPrimitives()->GetSize(), 1);
    TPad* copy = dynamic_cast<TPad*>(magnified->GetListOfPrimitives()->At(0));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, m_canvas->GetPad(3));
    EXPECT_STREQ(copy->GetName(), m_canvas->GetPad(3)->GetName());
    EXPECT_DOUBLE_EQ(copy->GetXlowNDC(), 0.0);
    EXPECT_DOUBLE_EQ(copy->GetYlowNDC(), 0.0);
    EXPECT_DOUBLE_EQ(copy->GetWNDC(), 1.0);
    EXPECT_DOUBLE_EQ(copy->GetHNDC(), 1.0);
    ASSERT_EQ(copy->GetListOfPrimitives()->GetSize(), 1);
    TH1D* hist = dynamic_cast<TH1D*>(copy->GetListOfPrimitives()->At(0));
    ASSERT_TRUE(hist);
    EXPECT_NE(hist, m_canvas->GetPad(3)->GetListOfPrimitives()->At(0));
    EXPECT_EQ(hist->GetEntries(), 1.0);
}

TEST_F(DrawHelperMagnifierTest, ConnectingACanvasAgainStillOpensOneCopy)
{
    DrawHelper::instance().SetMagnifier(m_canvas);
    EXPECT_EQ(m_canvas->NumberOfConnections("ProcessedEvent(Int_t,Int_t,Int_t,TObject*)"), 1);
    int px, py;
    padCentre(1, px, py);
    m_canvas->HandleInput(kButton1Double, px, py);
    EXPECT_EQ(newCanvases().size(), 1u);
}

TEST_F(DrawHelperMagnifierTest, WithoutACanvasAsSenderNothingOpens)
{
    int px, py;
    padCentre(3, px, py);
    ASSERT_EQ(gTQSender, nullptr);
    DrawHelper::instance().ExecuteMagnifier(kButton1Double, px, py, m_canvas);
    // Some other object as sender: compared with the canvases, never followed.
    int not_a_canvas = 0;
    gTQSender = &not_a_canvas;
    DrawHelper::instance().ExecuteMagnifier(kButton1Double, px, py, m_canvas);
    gTQSender = nullptr;
    EXPECT_TRUE(newCanvases().empty());
}

class MagnifierIgnoredEvent : public DrawHelperMagnifierTest,
                              public ::testing::WithParamInterface<EEventType>
{
};

TEST_P(MagnifierIgnoredEvent, OpensNothing)
{
    int px, py;
    padCentre(3, px, py);
    m_canvas->HandleInput(GetParam(), px, py);
    EXPECT_TRUE(newCanvases().empty());
}

INSTANTIATE_TEST_SUITE_P(DrawHelperMagnifierTest, MagnifierIgnoredEvent,
                         ::testing::Values(kButton1Down, kButton1Up, kMouseMotion, kKeyPress,
                                           kButton2Double, kButton3Double, kButton1Motion));

} // namespace
