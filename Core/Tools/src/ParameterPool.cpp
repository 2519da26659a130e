// Parameter pools: registration, wildcard matching and the tie of one parameter to another.
#include "ParameterPool.h"

#include <utility>

#include "Exceptions.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>

// Keeps named handles on doubles in a map keyed by the full parameter name. Registration, plain or
// from a prefixed copy, goes through addParameter, which turns away empty names, null handles and
// duplicates, so later lookups need not test for them. Reads and writes then go by exact name or
// by a '*' pattern tried against each key, and the ratio function pairs entries that share a path
// prefix.
ParameterPool::~ParameterPool() {}

// The caller owns the returned pool and must delete it. The unique_ptr frees the half-built pool
// if copying the map throws.
ParameterPool* ParameterPool::clone() const
{
    std::unique_ptr<ParameterPool> result(new ParameterPool());
    result->m_map = m_map;
    return result.release();
}

ParameterPool* ParameterPool::cloneWithPrefix(const std::string& prefix) const
{
    std::unique_ptr<ParameterPool> result(new ParameterPool());
    // No separator is inserted: prefix "/a" and name "/b" give "/a/b", but prefix "/a" and name
    // "b" give "/ab".
    for (const auto& entry : m_map)
        result->addParameter(prefix + entry.first, entry.second);
    return result.release();
}

void ParameterPool::registerParameter(const std::string& name, double* parpointer,
                                      std::function<void()> validate)
{
    addParameter(name, parameter_t(parpointer, std::move(validate)));
}

// The checks come before the insertion, so a refused parameter leaves the pool as it was.
void ParameterPool::addParameter(const std::string& name, parameter_t par)
{
    if (name.empty())
        throw Exceptions::LogicErrorException(
            "ParameterPool::addParameter() -> Error! A parameter needs a name.");
    if (par.isNull())
        throw Exceptions::LogicErrorException("ParameterPool::addParameter() -> Error! Parameter '" +
                                              name + "' has no value to point at (null pointer).");
    // insert does not overwrite: if the name exists it returns false in second, and the earlier
    // registration stays in place.
    if (!m_map.insert(parametermap_t::value_type(name, par)).second)
        throw Exceptions::LogicErrorException("ParameterPool::addParameter() -> Error! Parameter '" +
                                              name + "' is already registered.");
}

ParameterPool::parameter_t ParameterPool::getParameter(const std::string& name) const
{
    parametermap_t::const_iterator it = m_map.find(name);
    if (it == m_map.end())
        throw Exceptions::LogicErrorException("ParameterPool::getParameter() -> Error! No parameter '" +
                                              name + "' in the pool.");
    return it->second;
}

std::vector<ParameterPool::parameter_t>
ParameterPool::getMatchedParameters(const std::string& wildcards) const
{
    std::vector<parameter_t> result;
    for (const auto& entry : m_map)
        if (matchesPattern(entry.first, wildcards))
            result.push_back(entry.second);
    return result;
}

std::vector<std::string> ParameterPool::getMatchedNames(const std::string& wildcards) const
{
    std::vector<std::string> result;
    for (const auto& entry : m_map)
        if (matchesPattern(entry.first, wildcards))
            result.push_back(entry.first);
    return result;
}

// An unknown name throws inside getParameter, before anything is written.
void ParameterPool::setParameterValue(const std::string& name, double value)
{
    getParameter(name).setValue(value);
}

int ParameterPool::setMatchedParametersValue(const std::string& wildcards, double value)
{
    int count = 0;
    for (auto& entry : m_map) {
        if (matchesPattern(entry.first, wildcards)) {
            entry.second.setValue(value);
            ++count;
        }
    }
    // Unlike getMatchedNames, which returns an empty list, a write that reaches no parameter is an
    // error, so a mistyped pattern cannot pass unnoticed.
    if (count == 0)
        throw Exceptions::LogicErrorException(
            "ParameterPool::setMatchedParametersValue() -> Error! No parameter matches the pattern '" +
            wildcards + "'.");
    return count;
}

namespace {
//! Splits "/a/b/name" into the prefix "/a/b/" and the last component "name".
void splitPath(const std::string& path, std::string& prefix, std::string& last)
{
    std::string::size_type pos = path.rfind('/');
    if (pos == std::string::npos) {
        prefix.clear();
        last = path;
    } else {
        // The slash stays in the prefix, so prefix + name is again a complete key. A path without
        // a slash gets an empty prefix and pairs with other such names.
        prefix = path.substr(0, pos + 1);
        last = path.substr(pos + 1);
    }
}
} // namespace

// Sets each parameter whose last component is 'to' from its sibling 'from' under the same prefix.
// With ratio 2 and "/p/from" at 3, "/p/to" becomes 6. The value is computed once, so a later
// change of the source does not follow through. Returns 0, without throwing, when no pair exists.
int ParameterPool::fixRatioBetweenParameters(const std::string& to, const std::string& from,
                                             double ratio)
{
    if (!std::isfinite(ratio)) {
        std::ostringstream message;
        message << "ParameterPool::fixRatioBetweenParameters() -> Error! The ratio " << ratio
                << " between '" << to << "' and '" << from << "' is not a finite number.";
        throw Exceptions::LogicErrorException(message.str());
    }
    int count = 0;
    for (auto& entry : m_map) {
        std::string prefix, last;
        splitPath(entry.first, prefix, last);
        if (last != to)
            continue;
        parametermap_t::const_iterator source = m_map.find(prefix + from);
        if (source == m_map.end())
            continue;
        entry.second.setValue(ratio * source->second.getValue());
        ++count;
    }
    return count;
}

void ParameterPool::print(std::ostream& ostr) const
{
    bool first = true;
    for (const auto& entry : m_map) {
        if (!first)
            ostr << "\n";
        first = false;
        ostr << entry.first << " : " << entry.second.getValue();
    }
}

bool ParameterPool::matchesPattern(const std::string& text, const std::string& pattern)
{
    // Greedy match with backtracking to the last '*': linear in practice, at worst
    // |text| * |pattern| steps; no recursion, so long paths cannot exhaust the stack.
    size_t t = 0, p = 0;
    size_t star = std::string::npos, star_text = 0;
    while (t < text.size()) {
        // The star is tested before the literal, so '*' in a pattern is a wildcard even where the
        // text holds a '*'. It first matches nothing.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_text = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string::npos) {
            // Lets the last star swallow one more character and retries. For text "abcb" and
            // pattern "*b", the 'b' at index 1 leaves 'c' over, so the star grows until the final
            // 'b' ends both.
            p = star + 1;
            t = ++star_text;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest, so "ab*" accepts "ab". An empty pattern accepts only
    // an empty text.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}
