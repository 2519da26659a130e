// Lattice: a three-dimensional Bravais lattice of basis vectors a1, a2, a3, with its reciprocal
// lattice (b_i . a_j = 2 pi delta_ij) and an optional selection rule (owned) that removes points
// of the reciprocal lattice. It is a value type: copies are deep (the rule is cloned).
#ifndef KORVANE_LATTICE_H
#define KORVANE_LATTICE_H

#include "Coordinate3D.h"
#include "ISelectionRule.h"
#include "SampleTypes.h"

#include <memory>
#include <vector>

class Lattice {
public:
    //! The cubic lattice of unit length.
    Lattice();
    //! From three vectors; coplanar vectors (zero cell volume) throw LogicErrorException.
    Lattice(const kvector_t& a1, const kvector_t& a2, const kvector_t& a3);
    Lattice(const Lattice& other);
    Lattice& operator=(const Lattice& other);
    ~Lattice();

    //! The trigonal (hexagonal) lattice of in-plane constant a and height c:
    //! a1 = (a, 0, 0), a2 = (-a/2, a sqrt(3)/2, 0), a3 = (0, 0, c). With the basis (0, 0, 0),
    //! (2 a1 + a2 + a3)/3, (a1 + 2 a2 + 2 a3)/3 it is the rhombohedral (ABC) stacking, whose
    //! reciprocal points with -h + k + l not a multiple of 3 are extinct. a or c not positive and
    //! finite throws LogicErrorException.
    static Lattice createTrigonalLattice(double a, double c);

    kvector_t getBasisVectorA() const { return m_a1; }
    kvector_t getBasisVectorB() const { return m_a2; }
    kvector_t getBasisVectorC() const { return m_a3; }
    //! The reciprocal basis b1, b2, b3.
    void getReciprocalLatticeBasis(kvector_t& b1, kvector_t& b2, kvector_t& b3) const;
    //! The volume of the unit cell (nm^3), positive.
    double getVolume() const;

    //! The integer coordinates of the lattice point nearest to the position.
    Coordinate3D<int> getNearestLatticeVectorCoordinates(const kvector_t& position) const;
    //! The integer coordinates (h, k, l) of the reciprocal point nearest to q.
    Coordinate3D<int> getNearestReciprocalLatticeVectorCoordinates(const kvector_t& q) const;

    //! Every lattice point within the radius of the centre.
    std::vector<kvector_t> getLatticeVectorsWithinRadius(const kvector_t& centre, double radius) const;
    //! Every reciprocal lattice point within the radius of q that the selection rule keeps.
    std::vector<kvector_t> getReciprocalLatticeVectorsWithinRadius(const kvector_t& q,
                                                                   double radius) const;
    //! The same points into a vector of the caller's (cleared first), which keeps its storage
    //! from call to call.
    void getReciprocalLatticeVectorsWithinRadius(const kvector_t& q, double radius,
                                                 std::vector<kvector_t>& result) const;

    //! Replaces the selection rule: the old one is deleted, the new one taken over (null: none).
    void setSelectionRule(ISelectionRule* p_selection_rule);
    const ISelectionRule* getSelectionRule() const { return mp_selection_rule.get(); }

private:
    void initialize();
    void computeVectorsWithinRadius(const kvector_t& centre, double radius, const kvector_t& v1,
                                    const kvector_t& v2, const kvector_t& v3, const kvector_t& dual1,
                                    const kvector_t& dual2, const kvector_t& dual3, double dual_factor,
                                    bool apply_rule, std::vector<kvector_t>& result) const;

    kvector_t m_a1, m_a2, m_a3; //!< basis vectors
    kvector_t m_b1, m_b2, m_b3; //!< reciprocal basis
    std::unique_ptr<ISelectionRule> mp_selection_rule; //!< may be null
};

#endif // KORVANE_LATTICE_H
