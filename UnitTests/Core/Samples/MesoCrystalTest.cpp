// Meso-crystals: a crystal of particles cut by an outer shape; deep copies and the structure that
// the 3D view and the meso-crystal form factor read (lattice, basis, positions, Debye-Waller).
#include "Crystal.h"
#include "LatticeBasis.h"
#include "MesoCrystal.h"
#include "Particle.h"
#include "ParticleDecoration.h"

#include "Exceptions.h"
#include "TestShapes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
std::vector<kvector_t> rhombohedralBasis(const Lattice& lattice)
{
    kvector_t a1 = lattice.getBasisVectorA(), a2 = lattice.getBasisVectorB(), a3 = lattice.getBasisVectorC();
    std::vector<kvector_t> positions;
    positions.push_back(kvector_t(0, 0, 0));
    positions.push_back((2.0 * a1 + a2 + a3) * 0.3333333333333333);
    positions.push_back((a1 + 2.0 * a2 + 2.0 * a3) * 0.3333333333333333);
    return positions;
}
} // namespace

TEST(MesoCrystalTest, StructureIsCopiedDeeplyAndReadable)
{
    // The inner block destroys every object of the test before the count is compared again, so a
    // shape leaked or deleted twice by any of the copies shows up.
    const int live_before = TestCylinderShape::live();
    {
        Lattice lattice = Lattice::createTrigonalLattice(10.8, 24.84);
        lattice.setSelectionRule(new SimpleSelectionRule(-1, 1, 1, 3));
        Particle nanoparticle(complex_t(0.99998, 1.6e-6), new TestCylinderShape(10.8, 5.4));
        LatticeBasis basis(nanoparticle, rhombohedralBasis(lattice));
        Crystal crystal(basis, lattice);
        // Must be set before the clone below, which carries the value into the meso-crystal.
        crystal.m_dw_factor = 1.1601 * 1.1601 / 6;
        MesoCrystal meso(crystal.clone(), new TestCylinderShape(200, 300));
        ParticleDecoration decoration;
        // The decoration gets a clone of a meso-crystal that itself holds a clone, so what is read
        // back below has passed through two levels of copying.
        decoration.addParticle(meso.clone(), 200, 1.0);

        const MesoCrystal* held = dynamic_cast<const MesoCrystal*>(decoration.getParticle(0));
        ASSERT_NE(held, nullptr);
        const Crystal* held_crystal = dynamic_cast<const Crystal*>(held->getClusteredParticles());
        ASSERT_NE(held_crystal, nullptr);
        EXPECT_NE(held_crystal, meso.getClusteredParticles());
        // Exact equality is right here: the factor is copied, not recomputed.
        EXPECT_EQ(held_crystal->getDWFactor(), crystal.m_dw_factor);
        Lattice copy = held_crystal->getLattice();
        EXPECT_EQ(copy.getBasisVectorC(), kvector_t(0, 0, 24.84));
        EXPECT_NE(copy.getSelectionRule(), nullptr);
        const LatticeBasis* held_basis = held_crystal->getLatticeBasis();
        // The basis has one kind of particle at three positions, hence a count of 1 but three
        // entries in the position list.
        ASSERT_EQ(held_basis->getNbrParticles(), 1u);
        EXPECT_EQ(held_basis->getParticlePositions(0).size(), 3u);
        EXPECT_EQ(held_basis->getParticlePositions(0)[1], rhombohedralBasis(lattice)[1]);
        try {
            // Index 1 is the first invalid one, just past the single particle.
            held_basis->getParticle(1);
            FAIL() << "no exception";
        } catch (const Exceptions::OutOfBoundsException& e) {
            EXPECT_STREQ(e.what(), "LatticeBasis::check_index() -> Index is out of bounds");
        }
        // The paths follow the nesting. The crystal's particle and the outer shape are both
        // cylinders, told apart only by the path leading to them.
        std::unique_ptr<ParameterPool> tree(decoration.createParameterTree());
        EXPECT_TRUE(tree->hasParameter(
            "/ParticleDecoration/ParticleInfo/MesoCrystal/Crystal/LatticeBasis/Particle/FormFactorCylinder/radius"));
        EXPECT_TRUE(tree->hasParameter("/ParticleDecoration/ParticleInfo/MesoCrystal/FormFactorCylinder/height"));
        // The shape is created before the constructor can refuse the null crystal, so the final
        // count also requires that the refusal releases it.
        EXPECT_THROW(MesoCrystal(nullptr, new TestCylinderShape(1, 1)), Exceptions::NullPointerException);
    }
    // Everything made in the block is gone by now, so the count must be back at its starting
    // value.
    EXPECT_EQ(TestCylinderShape::live(), live_before);
}
