// Signals and slots by name: signature matching with ROOT's typedefs, the slot registry, gTQSender,
// slots taking fewer arguments than the signal, refused connections and disconnection.
#include "TCanvas.h"
#include "TNamed.h"
#include "TQObject.h"
#include "TROOT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Slots are found by class name and signature text, so the recorder's methods are registered
// during static initialisation, before a test connects to them. An emission then runs the matching
// slots, which append a line to the recorder's list, and the tests compare that list with what was
// sent. One test drives a real canvas through simulated input, another a bare signal source. The
// order of the recorded lines matters, as it shows the order in which connected slots ran.
struct Recorder {
    std::vector<std::string> calls;
    void* sender = nullptr;
    void Event(int event, int px, int py, TObject* sel)
    {
        // gTQSender is set only while a signal is being delivered, so it has to be copied inside
        // the slot to be checked afterwards.
        sender = gTQSender;
        calls.push_back(std::to_string(event) + "," + std::to_string(px) + "," + std::to_string(py) + "," +
                        (sel ? sel->GetName() : "null"));
    }
    void Code(Int_t event) { calls.push_back("code " + std::to_string(event)); }
    void Text(const char* text, double value) { calls.push_back(std::string(text) + " " + std::to_string(value)); }
};
// The && chain stops at the first registration that fails, so a true value means that all three
// slots are available. Tests that connect assert it first.
const bool kRegistered = TQObject::RegisterSlot<Recorder>("Recorder", "Event", &Recorder::Event) &&
                         TQObject::RegisterSlot<Recorder>("Recorder", "Code", &Recorder::Code) &&
                         TQObject::RegisterSlot<Recorder>("Recorder", "Text", &Recorder::Text);

class Sender : public TQObject {};

TEST(TQObjectTest, SignaturesResolveRootTypedefsAndBlanks)
{
    EXPECT_EQ(TQObject::NormalizeSignature("ProcessedEvent(Int_t,Int_t,Int_t,TObject*)"),
              "ProcessedEvent(int,int,int,TObject*)");
    // Parameter names and stray blanks are dropped and typedefs resolved: Option_t becomes const
    // char, and a bare UInt_t becomes unsigned int.
    EXPECT_EQ(TQObject::NormalizeSignature(" f ( Int_t event , Option_t * opt, UInt_t, const char *s ) "),
              "f(int,const char*,unsigned int,const char*)");
    // The default value is cut off, while "unsigned long" stays whole: its second word is part of
    // the type, not a parameter name.
    EXPECT_EQ(TQObject::NormalizeSignature("g(Double_t=1.5, unsigned long)"), "g(double,unsigned long)");
    EXPECT_EQ(TQObject::NormalizeSignature("Closed()"), "Closed()");
    // A signature without its closing parenthesis gives an empty string instead of a partial
    // result.
    EXPECT_EQ(TQObject::NormalizeSignature("broken(int"), "");
    EXPECT_TRUE(TQObject::HasSlot("Recorder", "Event(Int_t, Int_t, Int_t, TObject*)"));
    EXPECT_FALSE(TQObject::HasSlot("Recorder", "Event(int,int)"));
    EXPECT_FALSE(TQObject::HasSlot("Other", "Event(int,int,int,TObject*)"));
}

TEST(TQObjectTest, CanvasSignalReachesSlotWithSenderSet)
{
    ASSERT_TRUE(kRegistered);
    // Batch mode keeps the canvas off the screen. The flag is global, so its old value is restored
    // at the end.
    Bool_t batch = gROOT->IsBatch();
    gROOT->SetBatch(kTRUE);
    TCanvas canvas("cq", "signals", 200, 100);
    canvas.Divide(2, 1, 0.01, 0.01, 0);
    Recorder r;
    ASSERT_TRUE(canvas.Connect("ProcessedEvent(Int_t,Int_t,Int_t,TObject*)", "Recorder", &r,
                               "Event(int,int,int,TObject*)"));
    // A slot with a prefix of the signal's arguments.
    ASSERT_TRUE(canvas.Connect("ProcessedEvent(Int_t,Int_t,Int_t,TObject*)", "Recorder", &r, "Code(Int_t)"));
    // The connections were made with Int_t and are counted with int, so both spellings must lead
    // to the same signal.
    EXPECT_EQ(canvas.NumberOfConnections("ProcessedEvent(int,int,int,TObject*)"), 2);

    // The canvas is 200 pixels wide and split in two, so x = 150 falls in cq_2. Both slots run, in
    // the order they were connected.
    canvas.HandleInput(kButton1Double, 150, 50); // the right pad
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0], "61,150,50,cq_2");
    EXPECT_EQ(r.calls[1], "code 61");
    EXPECT_EQ(static_cast<TCanvas*>(r.sender), &canvas);
    EXPECT_EQ(gTQSender, nullptr) << "gTQSender is reset after the emission";
    EXPECT_STREQ(gPad->GetName(), "cq_2") << "a click makes its pad current";

    canvas.HandleInput(kMouseMotion, 20, 50); // a motion over the left pad: signalled, gPad kept
    EXPECT_EQ(r.calls[2], "51,20,50,cq_1");
    EXPECT_STREQ(gPad->GetName(), "cq_2");

    // A null signal matches whatever signal the slot is connected to. The double click and the
    // motion left two lines each, so with only Event still connected the next press adds one,
    // making five.
    EXPECT_TRUE(canvas.Disconnect(nullptr, &r, "Code(int)"));
    canvas.HandleInput(kButton1Down, 20, 50);
    EXPECT_EQ(r.calls.size(), 5u);
    EXPECT_EQ(r.calls.back(), "1,20,50,cq_1");
    gROOT->SetBatch(batch);
}

TEST(TQObjectTest, RefusedConnectionsSayWhy)
{
    ASSERT_TRUE(kRegistered);
    Sender s;
    Recorder r;
    testing::internal::CaptureStderr();
    // The refusals in turn: an unregistered slot, an unknown class, a mismatched argument type, a
    // slot wanting more arguments than the signal carries, and a null receiver.
    EXPECT_FALSE(s.Connect("Sig(int)", "Recorder", &r, "Missing(int)"));
    EXPECT_FALSE(s.Connect("Sig(int)", "Nobody", &r, "Code(int)"));
    EXPECT_FALSE(s.Connect("Sig(double)", "Recorder", &r, "Code(int)"));
    EXPECT_FALSE(s.Connect("Sig(int)", "Recorder", &r, "Event(int,int,int,TObject*)"));
    EXPECT_FALSE(s.Connect("Sig(int)", "Recorder", nullptr, "Code(int)"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("slot Missing(int) of class Recorder is not registered"), std::string::npos) << err;
    EXPECT_NE(err.find("does not take the arguments of signal Sig(double)"), std::string::npos) << err;
    EXPECT_EQ(s.NumberOfConnections(), 0);

    ASSERT_TRUE(s.Connect("Sig(const char*,Double_t)", "Recorder", &r, "Text(const char*,double)"));
    // The blank after the comma does not prevent a match with the connected signal. std::to_string
    // prints six decimals, hence "2.500000".
    s.EmitVA("Sig(const char*, Double_t)", "value", 2.5);
    s.Emit("Other(int)"); // nothing connected
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0], "value 2.500000");
    Sender copy(s);
    EXPECT_EQ(copy.NumberOfConnections(), 0) << "copies keep no connections";
}

} // namespace
