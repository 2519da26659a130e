// IMaterial: a named material of the sample model. Materials are made and owned by the
// MaterialManager; layers only point to them, and the pointers stay valid until program exit.
#ifndef KORVANE_IMATERIAL_H
#define KORVANE_IMATERIAL_H

#include "INamed.h"

#include <complex>
#include <iosfwd>

class IMaterial : public INamed {
public:
    explicit IMaterial(const std::string& name) : INamed(name) {}
    virtual ~IMaterial() {}

    //! The complex refractive index n = 1 - delta + i beta.
    virtual std::complex<double> getRefractiveIndex() const = 0;

    //! Writes the name and the index; no line end.
    virtual void print(std::ostream& ostr) const;

    friend std::ostream& operator<<(std::ostream& ostr, const IMaterial& m)
    {
        m.print(ostr);
        return ostr;
    }

private:
    IMaterial(const IMaterial&) = delete;
    IMaterial& operator=(const IMaterial&) = delete;
};

#endif // KORVANE_IMATERIAL_H
