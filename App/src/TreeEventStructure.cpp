// The tree records and their class descriptions: one element per data member, in declaration
// order, titled by the member's comment; numbers as basic types, tables as standard containers.
#include "TreeEventStructure.h"

#include "TStreamerLayout.h"

// Gives the two tree records a blank state and describes their members to ROOT, so that trees can
// store them and read them back. During static initialisation the constant at the end runs both
// Describe() functions. Each one fetches the TClass of its record, installs the functions that
// create and delete a record, and then adds the members with accessors that reach them in a given
// object. Records created through those functions pass through the default constructor and so
// through clear(), which makes clear() the one place that sets the starting values.
ClassImp(TreeEventFitData)
ClassImp(TreeEventOutputData)

TreeEventFitData::TreeEventFitData()
{
    clear();
}

// Serves both the constructor and the reuse of a record. A new member needs a line here as well as
// an entry in Describe(), or it would carry its value over from one filling to the next.
void TreeEventFitData::clear()
{
    niter = 0;
    nstrategy = 0;
    real_data.clear();
    fit_data.clear();
    axis0.clear();
    axis1.clear();
    chi2 = 0;
    parvalues.clear();
    parnames.clear();
    parfixed.clear();
}

TreeEventOutputData::TreeEventOutputData()
{
    clear();
}

// Resets the numbers to zero and empties the tables, so a frame filled afterwards cannot inherit
// rows from the previous one.
void TreeEventOutputData::clear()
{
    nframe = 0;
    alpha_i = 0;
    phi_i = 0;
    nphi_f = 0;
    phi_f_min = 0;
    phi_f_max = 0;
    nalpha_f = 0;
    alpha_f_min = 0;
    alpha_f_max = 0;
    malpha = 0;
    mphi = 0;
    npR = 0;
    vi.clear();
    valpha_f.clear();
    vphi_f.clear();
}

namespace {

typedef std::vector<std::vector<double>> Table;
// The compiler cannot check this text against the typedef above, so the two have to be changed
// together.
const char* const kTableType = "vector<vector<double> >";

// Returns an untyped pointer, so that one function signature serves every record type; ownership
// passes to the caller.
template <class T> void* NewRecord()
{
    return new T;
}
template <class T> void DeleteRecord(void* p)
{
    // The cast back to T is needed for the destructor to run and free the vectors; p must come
    // from NewRecord of the same T.
    delete static_cast<T*>(p);
}

} // namespace

template <> struct TStreamerOf<TreeEventFitData> {
    typedef TreeEventFitData R;
    static void Describe()
    {
        // The class object is the shared target: the creation functions and the layout below are
        // both attached to it.
        TClass* cl = R::Class();
        cl->SetNewObject(&NewRecord<R>, &DeleteRecord<R>);
        // Each accessor returns a reference, so the same one can serve for reading a member and
        // for filling it. In the container entries the type text, the element kind and the write
        // and read functions must agree: vector<double> goes with kDouble and the VectorDouble
        // pair, vector<bool> with kBool and the VectorBool pair, while nested vectors and strings
        // use kObject.
        TLayout<R>(cl)
            .Basic("niter", "number of iteration", [](R& o) -> Int_t& { return o.niter; }, "int")
            .Basic("nstrategy", "number of strategy", [](R& o) -> Int_t& { return o.nstrategy; }, "int")
            .STL("real_data", "real data", kTableType, TClass::kObject, [](R& o) -> Table& { return o.real_data; },
                 RootIO::WriteVectorVectorDouble, RootIO::ReadVectorVectorDouble)
            .STL("fit_data", "current fit iteration data", kTableType, TClass::kObject,
                 [](R& o) -> Table& { return o.fit_data; }, RootIO::WriteVectorVectorDouble,
                 RootIO::ReadVectorVectorDouble)
            .STL("axis0", "values of phi_f (made in 2D for convenient drawing)", kTableType, TClass::kObject,
                 [](R& o) -> Table& { return o.axis0; }, RootIO::WriteVectorVectorDouble,
                 RootIO::ReadVectorVectorDouble)
            .STL("axis1", "values of alpha_f (made in 2D for convenient drawing)", kTableType, TClass::kObject,
                 [](R& o) -> Table& { return o.axis1; }, RootIO::WriteVectorVectorDouble,
                 RootIO::ReadVectorVectorDouble)
            .Basic("chi2", "current value of the function to minimize", [](R& o) -> Double_t& { return o.chi2; },
                   "double")
            .STL("parvalues", "vector of minimization parameters", "vector<double>", TClass::kDouble,
                 [](R& o) -> std::vector<double>& { return o.parvalues; }, RootIO::WriteVectorDouble,
                 RootIO::ReadVectorDouble)
            .STL("parnames", "names of parameters", "vector<string>", TClass::kObject,
                 [](R& o) -> std::vector<std::string>& { return o.parnames; }, RootIO::WriteVectorString,
                 RootIO::ReadVectorString)
            .STL("parfixed", "contains fixed flag for parameters", "vector<bool>", TClass::kBool,
                 [](R& o) -> std::vector<bool>& { return o.parfixed; }, RootIO::WriteVectorBool,
                 RootIO::ReadVectorBool);
    }
};

template <> struct TStreamerOf<TreeEventOutputData> {
    typedef TreeEventOutputData R;
    // Adds one nested table, sparing the three entries below the repeated type text and functions.
    // The member pointer is captured by value, so the accessor stays valid after this call
    // returns. The type is written ::Table because inside this struct the plain name means this
    // function.
    static TLayout<R>& Table(TLayout<R>& l, const char* name, const char* title, ::Table R::*member)
    {
        return l.STL(name, title, kTableType, TClass::kObject, [member](R& o) -> ::Table& { return o.*member; },
                     RootIO::WriteVectorVectorDouble, RootIO::ReadVectorVectorDouble);
    }
    static void Describe()
    {
        TClass* cl = R::Class();
        cl->SetNewObject(&NewRecord<R>, &DeleteRecord<R>);
        // The layout has a name here because Table() takes it by non-const reference, which cannot
        // bind to a temporary.
        TLayout<R> l(cl);
        l.Basic("nframe", "number of frame", [](R& o) -> Int_t& { return o.nframe; }, "int")
            .Basic("alpha_i", "alpha_i", [](R& o) -> Double_t& { return o.alpha_i; }, "double")
            .Basic("phi_i", "phi_i;", [](R& o) -> Double_t& { return o.phi_i; }, "double")
            .Basic("nphi_f", "number of phi_f bins in the frame", [](R& o) -> Int_t& { return o.nphi_f; }, "int")
            .Basic("phi_f_min", "minimum value of phi_f", [](R& o) -> Double_t& { return o.phi_f_min; }, "double")
            .Basic("phi_f_max", "maximu value of phi_f", [](R& o) -> Double_t& { return o.phi_f_max; }, "double")
            .Basic("nalpha_f", "number of alpha_f bins in the frame", [](R& o) -> Int_t& { return o.nalpha_f; },
                   "int")
            .Basic("alpha_f_min", "minimum value of alpha_f", [](R& o) -> Double_t& { return o.alpha_f_min; },
                   "double")
            .Basic("alpha_f_max", "maximum value of alpha_f", [](R& o) -> Double_t& { return o.alpha_f_max; },
                   "double")
            .Basic("malpha", "rotation of meso around Y", [](R& o) -> Double_t& { return o.malpha; }, "double")
            .Basic("mphi", "rotation of meso around Z", [](R& o) -> Double_t& { return o.mphi; }, "double")
            .Basic("npR", "size of nano particles inside if meso", [](R& o) -> Double_t& { return o.npR; }, "double");
        // These calls continue the same layout, so the three tables follow npR; moving them would
        // change the order of the elements.
        Table(l, "vi", "frame of measured intensities [phi_f][alpha_f]", &R::vi);
        Table(l, "valpha_f", "values of alpha_f for the frame", &R::valpha_f);
        Table(l, "vphi_f", "values of phi_f for the frames", &R::vphi_f);
    }
};

namespace {

// The comma operator runs the two descriptions from left to right and yields 0. The value itself
// is not used: the constant exists so that its initialisation makes these calls, and the attribute
// silences the warning about an unused variable.
[[maybe_unused]] const int registered =
    (TStreamerOf<TreeEventFitData>::Describe(), TStreamerOf<TreeEventOutputData>::Describe(), 0);

} // namespace
