// Three-dimensional lattices and their reciprocal lattices.
#include "Lattice.h"

#include "Exceptions.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {
// Builds the reciprocal basis from three direct vectors once at construction and then uses the two
// bases as duals of each other. Projecting a position on the dual basis and dividing by 2 pi gives
// its real-valued lattice coordinates, which the nearest-point methods round and the radius search
// turns into index ranges. Both searches share one routine with the two bases swapped, and only
// the reciprocal one consults the selection rule. The stored vectors change only by assignment,
// which copies both bases together, so they stay matched.
double tripleProduct(const kvector_t& a, const kvector_t& b, const kvector_t& c)
{
    return a.dot(b.cross(c));
}
} // namespace

Lattice::Lattice()
    : m_a1(1, 0, 0), m_a2(0, 1, 0), m_a3(0, 0, 1)
{
    initialize();
}

Lattice::Lattice(const kvector_t& a1, const kvector_t& a2, const kvector_t& a3)
    : m_a1(a1), m_a2(a2), m_a3(a3)
{
    // Must run after the three vectors are set, since the reciprocal basis is derived from them.
    initialize();
}

Lattice::Lattice(const Lattice& other)
    : m_a1(other.m_a1), m_a2(other.m_a2), m_a3(other.m_a3), m_b1(other.m_b1), m_b2(other.m_b2),
      m_b3(other.m_b3),
      mp_selection_rule(other.mp_selection_rule ? other.mp_selection_rule->clone() : nullptr)
{
}

Lattice& Lattice::operator=(const Lattice& other)
{
    if (this != &other) {
        // The clone is made before any member changes, so if cloning throws, this lattice keeps
        // its old rule and vectors.
        mp_selection_rule.reset(other.mp_selection_rule ? other.mp_selection_rule->clone() : nullptr);
        m_a1 = other.m_a1;
        m_a2 = other.m_a2;
        m_a3 = other.m_a3;
        m_b1 = other.m_b1;
        m_b2 = other.m_b2;
        m_b3 = other.m_b3;
    }
    return *this;
}

Lattice::~Lattice() = default;

void Lattice::initialize()
{
    double volume = tripleProduct(m_a1, m_a2, m_a3);
    double scale = m_a1.mag() * m_a2.mag() * m_a3.mag();
    // The volume is compared with the product of the lengths, which makes the test independent of
    // units. The negated comparison also catches a zero vector, where both sides are 0.
    if (!std::isfinite(volume) || !(std::fabs(volume) > 1e-12 * scale) || scale == 0) {
        std::ostringstream message;
        message << "Lattice::Lattice() -> Error! The basis vectors " << m_a1 << ", " << m_a2 << ", "
                << m_a3 << " do not span a cell (volume " << volume << ").";
        throw Exceptions::LogicErrorException(message.str());
    }
    // The volume keeps its sign here. For the left-handed set (0,1,0), (1,0,0), (0,0,1) it is -1,
    // and a2 x a3 = (0,-1,0) times -2 pi gives b1 = (0, 2 pi, 0), so b1 . a1 is still +2 pi.
    double factor = 2 * M_PI / volume;
    m_b1 = factor * m_a2.cross(m_a3);
    m_b2 = factor * m_a3.cross(m_a1);
    m_b3 = factor * m_a1.cross(m_a2);
}

Lattice Lattice::createTrigonalLattice(double a, double c)
{
    if (!std::isfinite(a) || !std::isfinite(c) || a <= 0 || c <= 0) {
        std::ostringstream message;
        message << "Lattice::createTrigonalLattice() -> Error! The lattice constants a = " << a
                << " and c = " << c << " must be finite and positive.";
        throw Exceptions::LogicErrorException(message.str());
    }
    kvector_t a1(a, 0.0, 0.0);
    // Has length a and stands at 120 degrees to a1. With a = 2 and c = 5 it is (-1, 1.732, 0) and
    // the cell volume is 17.32.
    kvector_t a2(-a / 2.0, std::sqrt(3.0) * a / 2.0, 0.0);
    kvector_t a3(0.0, 0.0, c);
    return Lattice(a1, a2, a3);
}

void Lattice::getReciprocalLatticeBasis(kvector_t& b1, kvector_t& b2, kvector_t& b3) const
{
    b1 = m_b1;
    b2 = m_b2;
    b3 = m_b3;
}

double Lattice::getVolume() const
{
    // The triple product is negative for a left-handed basis, hence the absolute value.
    return std::fabs(tripleProduct(m_a1, m_a2, m_a3));
}

Coordinate3D<int> Lattice::getNearestLatticeVectorCoordinates(const kvector_t& position) const
{
    // The coordinate along a_i is b_i . r / 2 pi.
    return Coordinate3D<int>(int(std::lround(m_b1.dot(position) / (2 * M_PI))),
                             int(std::lround(m_b2.dot(position) / (2 * M_PI))),
                             int(std::lround(m_b3.dot(position) / (2 * M_PI))));
}

Coordinate3D<int> Lattice::getNearestReciprocalLatticeVectorCoordinates(const kvector_t& q) const
{
    // Since a_i . b_j is 2 pi or 0, a1 . q / 2 pi is the real-valued h. In the unit cubic lattice
    // q = (6.5, 0, 0) gives 1.03, so h = 1; lround takes halves away from zero.
    return Coordinate3D<int>(int(std::lround(m_a1.dot(q) / (2 * M_PI))),
                             int(std::lround(m_a2.dot(q) / (2 * M_PI))),
                             int(std::lround(m_a3.dot(q) / (2 * M_PI))));
}

void Lattice::computeVectorsWithinRadius(const kvector_t& centre, double radius, const kvector_t& v1,
                                         const kvector_t& v2, const kvector_t& v3,
                                         const kvector_t& dual1, const kvector_t& dual2,
                                         const kvector_t& dual3, double dual_factor,
                                         bool apply_rule, std::vector<kvector_t>& result) const
{
    // Cleared ahead of the radius check, so the caller's vector is empty even when the call
    // throws.
    result.clear();
    if (!std::isfinite(radius) || radius < 0) {
        std::ostringstream message;
        message << "Lattice -> Error! The search radius " << radius << " must be finite and >= 0.";
        throw Exceptions::LogicErrorException(message.str());
    }
    // A point n1 v1 + n2 v2 + n3 v3 within the radius of the centre has coordinates n_i that
    // differ from the centre's real coordinates c_i = dual_i . centre / dual_factor by at most
    // |dual_i| radius / dual_factor: this box holds every candidate and few others.
    const kvector_t duals[3] = {dual1, dual2, dual3};
    int lower[3], upper[3];
    for (int i = 0; i < 3; ++i) {
        double c = duals[i].dot(centre) / dual_factor;
        double extent = duals[i].mag() * radius / dual_factor;
        // Rounds inwards: c = 0.3 with extent 1 gives the indices 0 to 1. If no integer fits, as
        // for c = 0.5 with extent 0.3, lower is 1 and upper 0, and the loops do nothing.
        lower[i] = int(std::ceil(c - extent));
        upper[i] = int(std::floor(c + extent));
    }
    double radius2 = radius * radius;
    // For each (n1, n2), the line p + t v3 comes no nearer to the centre than d_min; only the n3
    // around its nearest point t0 can lie within the radius. Both bounds are widened by a margin
    // far above rounding, so they only skip candidates that the exact test below would refuse.
    const double v3_2 = v3.mag2();
    const double margin = 1e-9 * (radius2 + centre.mag2() + v3_2) + 1e-300;
    for (int n1 = lower[0]; n1 <= upper[0]; ++n1)
        for (int n2 = lower[1]; n2 <= upper[1]; ++n2) {
            const kvector_t in_plane = double(n1) * v1 + double(n2) * v2;
            const kvector_t w = in_plane - centre;
            // The squared distance |w + t v3|^2 is smallest at t = -along, which is why the bounds
            // on n3 below are centred on -along.
            const double along = w.dot(v3) / v3_2;
            const double d_min2 = w.mag2() - along * along * v3_2;
            if (d_min2 > radius2 + margin)
                continue;
            // The max keeps the root real when d_min2 exceeds radius2 but is still inside the
            // margin. For w = (0.6, 0, -0.3), v3 = (0, 0, 1) and radius 1, d_min2 is 0.36 and
            // half_width 0.8 around t = 0.3; the box then limits n3 to 0 and 1, and both pass.
            const double half_width = std::sqrt(std::max(0.0, radius2 - d_min2) + margin) / std::sqrt(v3_2);
            const int first = std::max(lower[2], int(std::floor(-along - half_width)) - 1);
            const int last = std::min(upper[2], int(std::ceil(-along + half_width)) + 1);
            for (int n3 = first; n3 <= last; ++n3) {
                kvector_t v = in_plane + double(n3) * v3;
                // Decides membership; a point exactly at the radius is kept.
                if ((v - centre).mag2() > radius2)
                    continue;
                // The loop indices are the (h, k, l) the rule expects, because v1, v2, v3 are b1,
                // b2, b3 whenever apply_rule is set.
                if (apply_rule && mp_selection_rule &&
                    !mp_selection_rule->coordinateSelected(Coordinate3D<int>(n1, n2, n3)))
                    continue;
                result.push_back(v);
            }
        }
}

std::vector<kvector_t> Lattice::getLatticeVectorsWithinRadius(const kvector_t& centre,
                                                              double radius) const
{
    std::vector<kvector_t> result;
    // The reciprocal vectors act as duals here, and 2 pi is their product with the matching basis
    // vector.
    computeVectorsWithinRadius(centre, radius, m_a1, m_a2, m_a3, m_b1, m_b2, m_b3, 2 * M_PI, false,
                               result);
    return result;
}

std::vector<kvector_t> Lattice::getReciprocalLatticeVectorsWithinRadius(const kvector_t& q,
                                                                        double radius) const
{
    std::vector<kvector_t> result;
    // Roles swapped: the reciprocal vectors span the points and the direct ones bound the indices.
    computeVectorsWithinRadius(q, radius, m_b1, m_b2, m_b3, m_a1, m_a2, m_a3, 2 * M_PI, true,
                               result);
    return result;
}

void Lattice::getReciprocalLatticeVectorsWithinRadius(const kvector_t& q, double radius,
                                                      std::vector<kvector_t>& result) const
{
    computeVectorsWithinRadius(q, radius, m_b1, m_b2, m_b3, m_a1, m_a2, m_a3, 2 * M_PI, true,
                               result);
}

void Lattice::setSelectionRule(ISelectionRule* p_selection_rule)
{
    // Handing in the rule already held must do nothing: reset() would delete it and keep the
    // dangling pointer.
    if (p_selection_rule != mp_selection_rule.get())
        mp_selection_rule.reset(p_selection_rule);
}
