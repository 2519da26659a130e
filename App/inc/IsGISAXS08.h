// The recipe of the IsGISAXS example 8: cylinders on a substrate ordered by a square 2D paracrystal
// with elongated and with isotropic probability distributions.
#ifndef ISGISAXS08_H
#define ISGISAXS08_H

#include "OutputData.h"

#include <string>

namespace FunctionalTests {

//! Example 8: cylinders on square 2D paracrystals.
//! Every run keeps its map as the result and writes it into the recipe directory below the home
//! path. It owns its result map; copies are deleted.
class IsGISAXS08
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

    IsGISAXS08();
    ~IsGISAXS08();
    IsGISAXS08(const IsGISAXS08&) = delete;
    IsGISAXS08& operator=(const IsGISAXS08&) = delete;

    void run2DDL();  //!< elongated distributions: "this_2DDL_lattice.ima"
    void run2DDL2(); //!< isotropic distributions: "this_2DDL_lattice2.ima"

    //! Compares the result file of every run, read from the recipe directory, with its reference
    //! map there and prints one verdict line; true when every comparison passed.
    bool analyseResults();

    std::string m_name;
    std::string m_description;
    OutputData<double>* m_result; //!< the map of the last run, owned; null before the first
    std::string m_recipe_dir;     //!< home path + "Tests/FunctionalTests/TestCore/IsGISAXS08/"
};

} // namespace FunctionalTests

#endif // ISGISAXS08_H
