// Fuzz target for the ROOT file reader. The input is written to a file and opened for reading;
// every key is read back, and every tree read entry by entry into its branches. The reader must
// either refuse the file (not open), or return objects or null, with its error messages; it must
// never crash, read outside its data or take corrupt lengths as sizes to allocate. A file that
// opens is then updated with one object more (its free segments, whatever they say, decide where
// the new records go) and read again, with the same demands.
#include "TError.h"
#include "TFile.h"
#include "TKey.h"
#include "TList.h"
#include "TNamed.h"
#include "TTree.h"
#include "TreeEventStructure.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void ReadTree(TTree* tree)
{
    // Addresses for every leaf branch and every object branch (the tree creates the objects).
    std::vector<double> values(static_cast<size_t>(tree->GetNbranches()) + 1, 0);
    std::vector<void*> objects(values.size(), nullptr);
    size_t i = 0;
    for (TBranch* b : tree->GetListOfBranchesVector()) {
        if (dynamic_cast<TBranchElement*>(b))
            b->SetAddress(&objects[i]);
        else
            b->SetAddress(&values[i]);
        ++i;
    }
    Long64_t n = tree->GetEntries();
    for (Long64_t e = 0; e < n && e < 64; ++e)
        tree->GetEntry(e);
    for (TBranch* b : tree->GetListOfBranchesVector())
        b->SetAddress(nullptr); // the addresses go out of scope before the tree
}

} // namespace

// The records' class descriptions come with their code: keep it linked in.
[[maybe_unused]] const TreeEventFitData kLinkFitRecord;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gErrorIgnoreLevel = kFatal; // the messages of refused input are expected here
    static const std::string path = "/tmp/fuzz_rootfile_" + std::to_string(getpid()) + ".root";
    static const int cleanup = std::atexit([] { std::remove(path.c_str()); });
    (void)cleanup;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    bool opened = false;
    for (const char* mode : {"READ", "UPDATE", "READ"}) {
        if (std::string(mode) == "UPDATE") {
            if (!opened)
                break;
            TFile file(path.c_str(), "UPDATE");
            TNamed added("added", "by an update");
            file.WriteTObject(&added);
            continue;
        }
        TFile file(path.c_str(), mode);
        opened = opened || file.IsOpen();
        if (file.IsOpen()) {
            std::vector<std::string> names;
            for (const auto& e : *file.GetListOfKeys())
                names.push_back(std::string(e.obj->GetName()) + ";"
                                + std::to_string(static_cast<TKey*>(e.obj)->GetCycle()));
            for (const std::string& name : names) {
                TObject* obj = file.Get(name.c_str());
                if (TTree* tree = dynamic_cast<TTree*>(obj))
                    ReadTree(tree); // held by the file
                else
                    delete obj;
            }
        }
    }
    return 0;
}
