// A temporary home path with the data directories of the IsGISAXS examples, made the program's
// home (KORVANE_HOME) while the object lives, and the small maps the tests write into it.
#ifndef UNITTESTS_APP_EXAMPLEHOME_H
#define UNITTESTS_APP_EXAMPLEHOME_H

#include "AppRun.h"

#include "OutputData.h"

#include <memory>
#include <string>

class ExampleHome
{
public:
    //! Makes the directories and sets KORVANE_HOME; the earlier value comes back at the end.
    ExampleHome();
    ~ExampleHome();
    ExampleHome(const ExampleHome&) = delete;
    ExampleHome& operator=(const ExampleHome&) = delete;

    //! The home path, ending in '/'.
    std::string path() const { return m_directory.path() + "/"; }

    //! The data directory of example n, as the tests build it.
    std::string exampleDir(int n) const;

    //! A small detector map of nphi x nalpha cells whose cell i holds base + i.
    static std::unique_ptr<OutputData<double>> smallMap(size_t nphi, size_t nalpha, double base);

    //! Writes a small map to the path below the home.
    void writeSmallMap(const std::string& relative_path, size_t nphi, size_t nalpha,
                       double base) const;

private:
    AppRun::TemporaryDirectory m_directory;
    bool m_had_home;
    std::string m_previous_home;
};

#endif // UNITTESTS_APP_EXAMPLEHOME_H
