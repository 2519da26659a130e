// ICompositeSample: a sample with children (a multilayer's layers and interfaces, a particle's form
// factor, a decoration's particles...). The child list only refers to the children: the derived
// class owns them, registers each one here, and the list is emptied on destruction without
// deleting anything. The list drives the parameter tree and the printing of the sample.
//
// Copies: a copy starts with an empty child list; the derived copy registers its own copies.
#ifndef KORVANE_ICOMPOSITESAMPLE_H
#define KORVANE_ICOMPOSITESAMPLE_H

#include "ISample.h"

#include <list>

class ICompositeSample : public ISample {
public:
    typedef std::list<ISample*> samples_t;
    typedef samples_t::iterator iterator_t;
    typedef samples_t::const_iterator const_iterator_t;

    ICompositeSample() {}
    virtual ~ICompositeSample();

    virtual ICompositeSample* getCompositeSample() { return this; }
    virtual const ICompositeSample* getCompositeSample() const { return this; }

    //! Appends a child (not taken over). Null, or a child already in the list, is ignored.
    virtual void registerChild(ISample* sample);
    //! Removes a child from the list (not deleted).
    virtual void deregisterChild(ISample* sample);

    iterator_t begin_shallow() { return m_samples.begin(); }
    iterator_t end_shallow() { return m_samples.end(); }
    const_iterator_t begin_shallow() const { return m_samples.begin(); }
    const_iterator_t end_shallow() const { return m_samples.end(); }
    size_t size() const { return m_samples.size(); }

protected:
    ICompositeSample(const ICompositeSample& other) : ISample(other) {}
    ICompositeSample& operator=(const ICompositeSample&) = delete;

private:
    samples_t m_samples; //!< not owned
};

#endif // KORVANE_ICOMPOSITESAMPLE_H
