// The recipe of the IsGISAXS example 3: cylinders without interference, on a substrate in the
// distorted-wave approximation, in air in the Born approximation, and in air with a size
// distribution.
#ifndef ISGISAXS03_H
#define ISGISAXS03_H

#include "OutputData.h"

#include <string>

namespace FunctionalTests {

//! Example 3: the cylinder form factor in the Born and distorted-wave approximations.
//! Every run keeps its map as the result and writes it into the recipe directory below the home
//! path. It owns its result map; copies are deleted.
class IsGISAXS03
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

    IsGISAXS03();
    ~IsGISAXS03();
    IsGISAXS03(const IsGISAXS03&) = delete;
    IsGISAXS03& operator=(const IsGISAXS03&) = delete;

    void runDWBA();    //!< cylinders on the substrate: "this_cylinder_DWBA.ima"
    void runBA();      //!< cylinders in air: "this_cylinder_BA.ima"
    void runBA_Size(); //!< cylinders with Gaussian radii in air: "this_cylinder_BA_size.ima"

    //! Compares the result file of every run, read from the recipe directory, with its reference
    //! map there and prints one verdict line; true when every comparison passed.
    bool analyseResults();

    std::string m_name;
    std::string m_description;
    OutputData<double>* m_result; //!< the map of the last run, owned; null before the first
    std::string m_recipe_dir;     //!< home path + "Tests/FunctionalTests/TestCore/IsGISAXS03/"
};

} // namespace FunctionalTests

#endif // ISGISAXS03_H
