// The recipe of the IsGISAXS example 9: pyramids on a substrate, as built and turned by 45 degrees
// about the vertical axis.
#ifndef ISGISAXS09_H
#define ISGISAXS09_H

#include "OutputData.h"

#include <string>

namespace FunctionalTests {

//! Example 9: pyramids on a substrate, plain and turned.
//! Every run keeps its map as the result and writes it into the recipe directory below the home
//! path. It owns its result map; copies are deleted.
class IsGISAXS09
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

    IsGISAXS09();
    ~IsGISAXS09();
    IsGISAXS09(const IsGISAXS09&) = delete;
    IsGISAXS09& operator=(const IsGISAXS09&) = delete;

    void runpyramidZ0();  //!< "this_pyramid_Z0.ima"
    void runpyramidZ45(); //!< turned by 45 degrees: "this_pyramid_Z45.ima"

    //! Compares the result file of every run, read from the recipe directory, with its reference
    //! map there and prints one verdict line; true when every comparison passed.
    bool analyseResults();

    std::string m_name;
    std::string m_description;
    OutputData<double>* m_result; //!< the map of the last run, owned; null before the first
    std::string m_recipe_dir;     //!< home path + "Tests/FunctionalTests/TestCore/IsGISAXS09/"
};

} // namespace FunctionalTests

#endif // ISGISAXS09_H
