// Factory::CreateMinimizer makes a minimizer of the layer by type and algorithm name:
// "Minuit2" and "Minuit" (Migrad, Simplex, Combined/Minimize, Scan; Minuit2 also Fumili),
// "Fumili", "GSLMultiMin" (ConjugateFR, ConjugatePR, BFGS, BFGS2, SteepestDescent),
// "GSLMultiFit", "GSLSimAn" and "Genetic". Names are compared without regard to case.
#ifndef ROOT_Math_Factory
#define ROOT_Math_Factory

#include <string>

namespace ROOT {
namespace Math {

class Minimizer;

class Factory {
public:
   // A new minimizer owned by the caller. An empty type means
   // MinimizerOptions::DefaultMinimizerType() (with DefaultMinimizerAlgo() when algoType is
   // empty too); an empty algorithm means the type's default (Migrad for Minuit2 and Minuit,
   // BFGS2 for GSLMultiMin). Types without algorithms ignore algoType. An unknown type, or an
   // unknown algorithm of a type that has algorithms, gives 0 and an error message on standard
   // error that lists the known names.
   static Minimizer* CreateMinimizer(const std::string& minimizerType = "", const std::string& algoType = "");
};

} // namespace Math
} // namespace ROOT

#endif
