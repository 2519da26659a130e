// ParameterPool: named handles on the doubles of parameterized objects. An object's own pool
// holds its members under their plain names ("radius"); a parameter tree (createParameterTree)
// holds every parameter of a sample and its parts under '/'-separated paths built from the
// objects' names ("/MultiLayer/LayerInterface3/LayerRoughness/sigma"). Paths are addressed by
// wildcard patterns in which '*' matches any run of characters, '/' included.
//
// Copying a pool copies the handles: a copy points at the same doubles as the original.
#ifndef KORVANE_PARAMETERPOOL_H
#define KORVANE_PARAMETERPOOL_H

#include "ICloneable.h"
#include "RealParameterWrapper.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class ParameterPool : public ICloneable {
public:
    typedef RealParameterWrapper parameter_t;
    typedef std::map<std::string, parameter_t> parametermap_t;
    typedef parametermap_t::const_iterator const_iterator;

    ParameterPool() {}
    virtual ~ParameterPool();

    //! A new pool with the same handles (caller owns it).
    virtual ParameterPool* clone() const;

    //! A new pool with the same handles, every name preceded by 'prefix' (caller owns it).
    ParameterPool* cloneWithPrefix(const std::string& prefix) const;

    //! Forgets every handle (the objects' doubles are untouched).
    void clear() { m_map.clear(); }

    size_t size() const { return m_map.size(); }
    bool empty() const { return m_map.empty(); }
    const_iterator begin() const { return m_map.begin(); }
    const_iterator end() const { return m_map.end(); }

    //! Registers the double at 'parpointer' under 'name'. An empty name, a null pointer or a
    //! name already in the pool throws Exceptions::LogicErrorException naming it. 'validate'
    //! (optional) checks the owner after each write through the pool (see
    //! RealParameterWrapper).
    void registerParameter(const std::string& name, double* parpointer,
                           std::function<void()> validate = {});

    //! Adds a handle under 'name'; same checks as registerParameter.
    void addParameter(const std::string& name, parameter_t par);

    //! True if a parameter of exactly this name exists.
    bool hasParameter(const std::string& name) const { return m_map.count(name) != 0; }

    //! The handle of the parameter 'name'. An unknown name throws
    //! Exceptions::LogicErrorException naming it.
    parameter_t getParameter(const std::string& name) const;

    //! Every handle whose name matches the wildcard pattern, in name order (may be empty).
    std::vector<parameter_t> getMatchedParameters(const std::string& wildcards) const;

    //! The names of the parameters that match the pattern, in name order.
    std::vector<std::string> getMatchedNames(const std::string& wildcards) const;

    //! Sets the parameter 'name'; an unknown name throws Exceptions::LogicErrorException.
    void setParameterValue(const std::string& name, double value);

    //! Sets every parameter matching the pattern and returns their number. A pattern that
    //! matches nothing throws Exceptions::LogicErrorException naming the pattern, since the
    //! value would otherwise be lost without notice.
    int setMatchedParametersValue(const std::string& wildcards, double value);

    //! For every parameter whose last path component is 'to' and that has a sibling (same path
    //! prefix) whose last component is 'from', sets to = ratio * from, once, now. Returns the
    //! number of parameters so set. A ratio that is not finite throws LogicErrorException.
    int fixRatioBetweenParameters(const std::string& to, const std::string& from, double ratio);

    //! One line per parameter, "name : value", in name order; no line end after the last.
    virtual void print(std::ostream& ostr) const;

    //! True if 'text' matches 'pattern', in which '*' stands for any run of characters
    //! (the empty run and '/' included) and every other character for itself.
    static bool matchesPattern(const std::string& text, const std::string& pattern);

    friend std::ostream& operator<<(std::ostream& ostr, const ParameterPool& pool)
    {
        pool.print(ostr);
        return ostr;
    }

private:
    parametermap_t m_map;
};

#endif // KORVANE_PARAMETERPOOL_H
