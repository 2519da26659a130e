// Composite samples: the list of children.
#include "ICompositeSample.h"

#include <algorithm>

// Keeps a list of child pointers without deleting the samples: registering null or a sample
// already listed changes nothing, and the destructor only empties the list.
ICompositeSample::~ICompositeSample()
{
    m_samples.clear();
}

void ICompositeSample::registerChild(ISample* sample)
{
    if (!sample)
        return;
    if (std::find(m_samples.begin(), m_samples.end(), sample) != m_samples.end())
        return;
    m_samples.push_back(sample);
}

void ICompositeSample::deregisterChild(ISample* sample)
{
    m_samples.remove(sample);
}
