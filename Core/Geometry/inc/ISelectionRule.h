// Selection rules: which points (h, k, l) of a crystal's reciprocal lattice carry intensity. A
// lattice with a centred basis has systematic extinctions; a rule that leaves them out saves their
// evaluation (the basis's structure factor would be zero there anyway).
#ifndef KORVANE_ISELECTIONRULE_H
#define KORVANE_ISELECTIONRULE_H

#include "Coordinate3D.h"

class ISelectionRule {
public:
    virtual ~ISelectionRule() {}
    virtual ISelectionRule* clone() const = 0;
    virtual bool coordinateSelected(const Coordinate3D<int>& coordinate) const = 0;
};

//! Selects (x, y, z) when a*x + b*y + c*z is a multiple of the modulus (negative multiples
//! included).
class SimpleSelectionRule : public ISelectionRule {
public:
    //! A modulus of 0 has no remainder: it throws Exceptions::LogicErrorException.
    SimpleSelectionRule(int a, int b, int c, int modulus);
    virtual ~SimpleSelectionRule() {}

    virtual SimpleSelectionRule* clone() const;
    virtual bool coordinateSelected(const Coordinate3D<int>& coordinate) const;

    //! The modulus: whether a coordinate is selected depends on its z only modulo it.
    int getModulus() const { return m_mod; }

private:
    int m_a, m_b, m_c;
    int m_mod;
};

#endif // KORVANE_ISELECTIONRULE_H
