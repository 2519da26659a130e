// Parameterized objects: their own pool and the parameter tree below them.
#include "IParameterized.h"

#include <iostream>
#include <memory>

// Collects an object's parameters under slash-separated paths and keeps a flag for changes to
// them. createParameterTree() starts at the root path and has addParametersToExternalPool() fill a
// new pool, which ISample extends to children.
IParameterized::IParameterized() : m_status(true) {}

IParameterized::IParameterized(const std::string& name) : INamed(name), m_status(true) {}

// The entries of m_parameters are not copied from the other object; assignment leaves the target's
// entries alone too.
IParameterized::IParameterized(const IParameterized& other) : INamed(other), m_status(true) {}

IParameterized& IParameterized::operator=(const IParameterized& other)
{
    if (this != &other) {
        INamed::operator=(other);
        m_status.setIsChanged(true);
    }
    return *this;
}

IParameterized::~IParameterized() {}

ParameterPool* IParameterized::createParameterTree() const
{
    // The smart pointer frees the pool if adding a parameter throws. On success the caller
    // receives ownership.
    std::unique_ptr<ParameterPool> pool(new ParameterPool());
    addParametersToExternalPool("/", pool.get());
    return pool.release();
}

std::string IParameterized::addParametersToExternalPool(std::string path,
                                                        ParameterPool* external_pool,
                                                        int copy_number) const
{
    std::string new_path = path + getName();
    // A negative number means no suffix. Path "/", name "A" and copy number 1 give the prefix
    // "/A1/".
    if (copy_number >= 0)
        new_path += std::to_string(copy_number);
    new_path += "/";
    for (const auto& entry : m_parameters)
        external_pool->addParameter(new_path + entry.first, entry.second);
    return new_path;
}

void IParameterized::printParameters() const
{
    std::unique_ptr<ParameterPool> pool(createParameterTree());
    std::cout << *pool << std::endl;
}

bool IParameterized::areParametersChanged()
{
    // Reading the flag also clears it, so only the first caller after a change sees it.
    bool result = m_status.isChanged();
    m_status.setIsChanged(false);
    return result;
}

void IParameterized::setParametersAreChanged()
{
    m_status.setIsChanged(true);
}

void IParameterized::init_parameters() {}
