// The names of the two axes of a simulated detector map: "phi_f" (the first axis) and "alpha_f".
#ifndef KORVANE_NDETECTOR2D_H
#define KORVANE_NDETECTOR2D_H

#include <string>

namespace NDetector2d {
inline const std::string PHI_AXIS_NAME = "phi_f";
inline const std::string ALPHA_AXIS_NAME = "alpha_f";
} // namespace NDetector2d

#endif // KORVANE_NDETECTOR2D_H
