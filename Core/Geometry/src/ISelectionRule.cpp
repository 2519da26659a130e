// Selection rules of reciprocal lattice points.
#include "ISelectionRule.h"

#include "Exceptions.h"

#include <cstdint>
#include <cstdlib>
#include <string>

SimpleSelectionRule::SimpleSelectionRule(int a, int b, int c, int modulus)
    : m_a(a), m_b(b), m_c(c), m_mod(modulus)
{
    if (modulus == 0)
        throw Exceptions::LogicErrorException(
            "SimpleSelectionRule::SimpleSelectionRule() -> Error! The modulus 0 is not valid: a "
            "remainder needs a modulus other than 0 (rule " + std::to_string(a) + ", " +
            std::to_string(b) + ", " + std::to_string(c) + ").");
}

SimpleSelectionRule* SimpleSelectionRule::clone() const
{
    return new SimpleSelectionRule(m_a, m_b, m_c, m_mod);
}

bool SimpleSelectionRule::coordinateSelected(const Coordinate3D<int>& coordinate) const
{
    // Small coefficients and coordinates (all a meso-crystal's reciprocal points) in 32 bits,
    // whose remainder is the faster one; others in 64 bits, where the sum cannot overflow. Both
    // give the same answer wherever both apply.
    const int small = 1 << 14;
    if (std::abs(m_a) < small && std::abs(m_b) < small && std::abs(m_c) < small
        && std::abs(coordinate.x) < small && std::abs(coordinate.y) < small
        && std::abs(coordinate.z) < small)
        return (m_a * coordinate.x + m_b * coordinate.y + m_c * coordinate.z) % m_mod == 0;
    std::int64_t sum = std::int64_t(m_a) * coordinate.x + std::int64_t(m_b) * coordinate.y +
                       std::int64_t(m_c) * coordinate.z;
    return sum % std::int64_t(m_mod) == 0;
}
