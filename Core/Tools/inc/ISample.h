// ISample: the base of every element of a sample (multilayers, layers, interfaces, roughness,
// decorations, particles, form factors, interference functions). A sample can clone itself deeply,
// print itself, and contributes its parameters and those of its parts to a parameter tree.
#ifndef KORVANE_ISAMPLE_H
#define KORVANE_ISAMPLE_H

#include "ICloneable.h"
#include "IParameterized.h"

#include <iosfwd>
#include <string>

class ICompositeSample;
class DWBASimulation;

class ISample : public IParameterized, public ICloneable {
public:
    ISample() {}
    virtual ~ISample() {}

    //! The composite part of this sample (its children), null for a sample without children.
    virtual ICompositeSample* getCompositeSample() { return nullptr; }
    virtual const ICompositeSample* getCompositeSample() const { return nullptr; }

    //! A new deep copy, owned by the caller. The base class cannot copy an unknown sample and
    //! throws Exceptions::NotImplementedException; every concrete sample overrides it.
    virtual ISample* clone() const;

    //! The distorted-wave simulation object of this sample; null: the simulation walks the
    //! sample itself.
    virtual DWBASimulation* createDWBASimulation() const { return nullptr; }

    //! Prints the sample tree on standard output, one element per line, indented by depth.
    virtual void print_structure() const;

    //! Writes the name, a blank, the address, a blank and the own parameter pool; no line end.
    virtual void print(std::ostream& ostr) const;

    //! Adds this sample's parameters, then those of its children (each under its own name, with a
    //! copy number where siblings share a name), to the pool; returns this sample's path.
    virtual std::string addParametersToExternalPool(std::string path, ParameterPool* external_pool,
                                                    int copy_number = -1) const;

    friend std::ostream& operator<<(std::ostream& ostr, const ISample& sample)
    {
        sample.print(ostr);
        return ostr;
    }

protected:
    ISample(const ISample& other) : IParameterized(other), ICloneable() {}
    ISample& operator=(const ISample& other)
    {
        IParameterized::operator=(other);
        return *this;
    }

private:
    void print_structure_at(std::ostream& ostr, int depth) const;
};

#endif // KORVANE_ISAMPLE_H
