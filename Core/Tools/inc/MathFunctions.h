// Mathematical functions of the core library. For now the source of standard normal random
// numbers from which the program makes synthetic noisy data.
#ifndef KORVANE_MATHFUNCTIONS_H
#define KORVANE_MATHFUNCTIONS_H

namespace MathFunctions {

//! One draw from the standard normal distribution (mean 0, standard deviation 1), from the core
//! library's own generator. The generator starts from a fixed seed, so a run of the program draws
//! the same sequence every time; draws from several threads are serialised.
double GenerateStandardNormalRandom();

} // namespace MathFunctions

#endif // KORVANE_MATHFUNCTIONS_H
