// MinimizerFactory: the one place where the program makes minimizers for the fit engine. It
// holds the fixed catalogue of minimizer names with the algorithm names each accepts, and makes
// the minimizer of a catalogued pair: the core library's "Test" and "Scan" minimizers, or a
// ROOTMinimizer for every other name, with an option string applied.
#ifndef MINIMIZERFACTORY_H
#define MINIMIZERFACTORY_H

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class IMinimizer;

//! Static members only.
class MinimizerFactory {
public:
    //! A new minimizer owned by the caller. A pair not in the catalogue (names compared exactly)
    //! throws Exceptions::LogicErrorException whose text lists the catalogue. A non-empty option
    //! string is applied with setOptions: a minimizer without options gets a warning on standard
    //! output and is returned as it is; any other failure of the options passes to the caller
    //! and no minimizer is returned (nor kept).
    static IMinimizer* createMinimizer(const std::string& minimizer, const std::string& algorithm = std::string(),
                                       const std::string& options = std::string());

    //! The catalogue on standard output.
    static void print_catalogue();

    //! Minimizer name -> its algorithm names in order (one empty name for a minimizer without
    //! algorithms), walked in the byte order of the minimizer names.
    class Catalogue {
    public:
        typedef std::map<std::string, std::vector<std::string> > catalogue_t;
        typedef catalogue_t::const_iterator const_iterator;

        Catalogue();
        const_iterator begin() const { return m_data.begin(); }
        const_iterator end() const { return m_data.end(); }

        //! Each minimizer name padded to 20 characters, "  : ", each algorithm followed by a
        //! blank, an end of line; an empty line after the last entry.
        void print(std::ostream& ostr) const;
        //! Whether the pair is in the catalogue (exact comparison).
        bool isValid(const std::string& minimizer, const std::string& algorithm) const;

    private:
        catalogue_t m_data;
    };

    static const Catalogue& getCatalogue() { return m_catalogue; }

private:
    static Catalogue m_catalogue;
};

#endif // MINIMIZERFACTORY_H
