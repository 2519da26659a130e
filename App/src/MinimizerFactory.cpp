// The minimizer catalogue and the factory.
#include "MinimizerFactory.h"

#include "Exceptions.h"
#include "MinimizerScan.h"
#include "MinimizerTest.h"
#include "ROOTMinimizer.h"

#include <boost/assign/list_of.hpp>

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

// Built during static initialization, so createMinimizer and print_catalogue can be relied on only
// once this file's statics have been constructed.
MinimizerFactory::Catalogue MinimizerFactory::m_catalogue = MinimizerFactory::Catalogue();

// Maps each minimizer name to the algorithm names accepted with it. "Minuit2" with "Fumili" is
// therefore valid, while "Minuit" with "Fumili" is not. Names other than "Test" and "Scan" are
// handed on to ROOTMinimizer by createMinimizer, so a new entry that needs its own class also
// needs a branch there.
MinimizerFactory::Catalogue::Catalogue()
{
    m_data["Test"] = boost::assign::list_of("");
    m_data["Scan"] = boost::assign::list_of("");
    m_data["Minuit"] = boost::assign::list_of("Migrad")("Simplex")("Combined")("Scan");
    m_data["Minuit2"] = boost::assign::list_of("Migrad")("Simplex")("Combined")("Scan")("Fumili");
    m_data["Fumili"] = boost::assign::list_of("");
    m_data["GSLMultiMin"] =
        boost::assign::list_of("ConjugateFR")("ConjugatePR")("BFGS")("BFGS2")("SteepestDescent");
    m_data["GSLMultiFit"] = boost::assign::list_of("");
    m_data["GSLSimAn"] = boost::assign::list_of("");
    m_data["Genetic"] = boost::assign::list_of("");
}

void MinimizerFactory::Catalogue::print(std::ostream& ostr) const
{
    // std::left stays set on a stream, unlike std::setw, so the caller's flags are saved here and
    // restored at the end.
    const std::ios::fmtflags flags = ostr.flags();
    for (const_iterator it = m_data.begin(); it != m_data.end(); ++it) {
        ostr << std::setw(20) << std::left << it->first << "  : ";
        for (size_t i = 0; i < it->second.size(); ++i)
            ostr << it->second[i] << " ";
        ostr << std::endl;
    }
    ostr << std::endl;
    ostr.flags(flags);
}

// The comparison is exact and case-sensitive; an unknown minimizer name gives false, as does an
// algorithm missing from its list.
bool MinimizerFactory::Catalogue::isValid(const std::string& minimizer, const std::string& algorithm) const
{
    const const_iterator it = m_data.find(minimizer);
    if (it == m_data.end())
        return false;
    return std::find(it->second.begin(), it->second.end(), algorithm) != it->second.end();
}

IMinimizer* MinimizerFactory::createMinimizer(const std::string& minimizer, const std::string& algorithm,
                                              const std::string& options)
{
    if (!m_catalogue.isValid(minimizer, algorithm)) {
        std::ostringstream ostr;
        ostr << "MinimizerFactory::MinimizerFactory() -> Error! Wrong minimizer name. Possible names are:"
             << std::endl;
        m_catalogue.print(ostr);
        throw Exceptions::LogicErrorException(ostr.str());
    }

    // Holds the object until release() passes ownership to the caller, so an exception that
    // escapes setOptions does not leak it.
    std::unique_ptr<IMinimizer> result;
    if (minimizer == "Test")
        result.reset(new MinimizerTest());
    else if (minimizer == "Scan")
        result.reset(new MinimizerScan(10));
    else
        result.reset(new ROOTMinimizer(minimizer, algorithm));

    if (!options.empty()) {
        // A minimizer without option support is still returned: the options are dropped with a
        // warning. Any other exception reaches the caller.
        try {
            result->setOptions(options);
        } catch (const Exceptions::NotImplementedException& e) {
            std::cout << "MinimizerFactory::createMinimizer() -> Warning! Minimizer doesn't have method implemented"
                      << e.what() << std::endl;
        }
    }
    return result.release();
}

void MinimizerFactory::print_catalogue()
{
    m_catalogue.print(std::cout);
}
