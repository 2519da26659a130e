// Sample base: cloning, printing and the parameter tree of composite samples.
#include "ISample.h"

#include "Exceptions.h"
#include "ICompositeSample.h"

#include <iostream>
#include <map>

// Walks a tree of samples recursively, to print it or to collect the parameters of every node
// under its own path. getCompositeSample() separates nodes with a child list from those without,
// for which it gives null. This base version of clone() throws, so a sample that is to be copied
// needs its own.
ISample* ISample::clone() const
{
    throw Exceptions::NotImplementedException("ISample::clone() -> Error! The sample '" + getName() +
                                              "' cannot be cloned.");
}

void ISample::print(std::ostream& ostr) const
{
    std::string name = getName();
    ostr << name << " " << static_cast<const void*>(this) << " ";
    m_parameters.print(ostr);
}

void ISample::print_structure() const
{
    print_structure_at(std::cout, 0);
    std::cout.flush();
}

void ISample::print_structure_at(std::ostream& ostr, int depth) const
{
    ostr << std::string(4 * depth, ' ') << getName() << " " << static_cast<const void*>(this);
    for (const auto& entry : m_parameters)
        ostr << " " << entry.first << "=" << entry.second.getValue();
    ostr << "\n";
    if (const ICompositeSample* composite = getCompositeSample())
        for (auto it = composite->begin_shallow(); it != composite->end_shallow(); ++it)
            (*it)->print_structure_at(ostr, depth + 1);
}

std::string ISample::addParametersToExternalPool(std::string path, ParameterPool* external_pool,
                                                 int copy_number) const
{
    // Adds this node's own parameters first; the returned path ends in a slash and serves as the
    // prefix for the children.
    std::string new_path = IParameterized::addParametersToExternalPool(path, external_pool, copy_number);
    const ICompositeSample* composite = getCompositeSample();
    if (!composite)
        return new_path;
    // Siblings that share a name get copy numbers 0, 1, ... in the order of the child list.
    std::map<std::string, int> total, seen;
    // Counting takes a separate pass, because whether the first child of a name gets a number
    // depends on the siblings after it.
    for (auto it = composite->begin_shallow(); it != composite->end_shallow(); ++it)
        ++total[(*it)->getName()];
    for (auto it = composite->begin_shallow(); it != composite->end_shallow(); ++it) {
        const std::string name = (*it)->getName();
        // Children named A, B, A become A0, B, A1: the counter starts at 0, and -1 leaves a unique
        // name without a number.
        int ncopy = total[name] > 1 ? seen[name]++ : -1;
        (*it)->addParametersToExternalPool(new_path, external_pool, ncopy);
    }
    return new_path;
}
