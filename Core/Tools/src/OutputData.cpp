// The instances of the intensity map that the library provides ready-made.
#include "OutputData.h"

#include <complex>

template class OutputData<double>;
template class OutputData<std::complex<double>>;
