// The recipe of the IsGISAXS example 6: cylinders on a substrate ordered by a square 2D lattice -
// plain, centred (two particles per cell), turned by 30 degrees, and averaged over three
// orientations - with the lattice variant builder that makes the lattice sample at any
// orientation.
#ifndef ISGISAXS06_H
#define ISGISAXS06_H

#include "ISampleBuilder.h"
#include "OutputData.h"

#include <string>

namespace FunctionalTests {

//! Example 6: cylinders on a 2D lattice with different disorder.
//! Every run keeps its map as the result and writes it into the recipe directory below the home
//! path. It owns its result map; copies are deleted.
class IsGISAXS06
{
public:
    //! One comparison: the reference map's file, the file a run writes, and a title.
    struct CompareStruct {
        CompareStruct(const std::string& reference, const std::string& result,
                      const std::string& title)
            : reference_file(reference), result_file(result), description(title)
        {
        }
        std::string reference_file;
        std::string result_file;
        std::string description;
    };

    IsGISAXS06();
    ~IsGISAXS06();
    IsGISAXS06(const IsGISAXS06&) = delete;
    IsGISAXS06& operator=(const IsGISAXS06&) = delete;

    void runlattice();  //!< the plain lattice: "this_lattice.ima"
    void runcentered(); //!< two particles per cell: "this_centered.ima"
    void runrotated();  //!< lattice and peak shape turned by 30 degrees: "this_rotated.ima"
    //! The orientations 0, 120 and 240 degrees weighted by a uniform distribution: the weighted
    //! sum is written as "this_variants.ima" and read back as the result.
    void runvariants();

    //! The lattice sample at the orientation m_lattice_rotation (radians); the peak shape of the
    //! lattice is not turned with it. It registers no parameters.
    class LatticeVariantBuilder : public ISampleBuilder
    {
    public:
        LatticeVariantBuilder();
        virtual ~LatticeVariantBuilder() {}
        //! A new MultiLayer, owned by the caller.
        virtual ISample* buildSample() const;

        double m_lattice_rotation;
    };

    //! Compares the result file of every run, read from the recipe directory, with its reference
    //! map there, printing one line per comparison and a closing line; true when every comparison
    //! passed.
    bool analyseResults();

    std::string m_name;
    std::string m_description;
    OutputData<double>* m_result;    //!< the map of the last run, owned; null before the first
    LatticeVariantBuilder m_builder; //!< the builder of the variants run
    std::string m_recipe_dir;        //!< home path + "Tests/FunctionalTests/TestCore/IsGISAXS06/"
};

} // namespace FunctionalTests

#endif // ISGISAXS06_H
