// The recipe of the IsGISAXS example 4: cylinders on a substrate ordered by a 1D paracrystal and
// by a hexagonal 2D paracrystal.
#ifndef ISGISAXS04_H
#define ISGISAXS04_H

#include "OutputData.h"

#include <string>

namespace FunctionalTests {

//! Example 4: cylinders with 1D and 2D paracrystal interference.
//! Every run keeps its map as the result and writes it into the recipe directory below the home
//! path. It owns its result map; copies are deleted.
class IsGISAXS04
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

    IsGISAXS04();
    ~IsGISAXS04();
    IsGISAXS04(const IsGISAXS04&) = delete;
    IsGISAXS04& operator=(const IsGISAXS04&) = delete;

    void run1DDL(); //!< the 1D paracrystal: "this_1DDL.ima"
    void run2DDL(); //!< the hexagonal 2D paracrystal: "this_2DDLh.ima"

    //! Compares the result file of every run, read from the recipe directory, with its reference
    //! map there and prints one verdict line; true when every comparison passed.
    bool analyseResults();

    std::string m_name;
    std::string m_description;
    OutputData<double>* m_result; //!< the map of the last run, owned; null before the first
    std::string m_recipe_dir;     //!< home path + "Tests/FunctionalTests/TestCore/IsGISAXS04/"
};

} // namespace FunctionalTests

#endif // ISGISAXS04_H
