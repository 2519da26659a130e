// Numerical constants shared by the core library's types.
#ifndef KORVANE_NUMERIC_H
#define KORVANE_NUMERIC_H

#include <limits>

namespace Numeric {
//! The machine epsilon of double (2.220446049250313e-16), below which values count as zero.
inline constexpr double double_epsilon = std::numeric_limits<double>::epsilon();
} // namespace Numeric

#endif // KORVANE_NUMERIC_H
