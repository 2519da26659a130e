// IAxis: the interface of a named axis of an intensity map, an ordered list of bin values.
// Axes are polymorphic values: they copy through clone(), and a map keeps its own clones.
#ifndef KORVANE_IAXIS_H
#define KORVANE_IAXIS_H

#include <cstddef>
#include <string>

class IAxis {
public:
    explicit IAxis(const std::string& name) : m_name(name) {}
    virtual ~IAxis() {}

    //! A new axis with the same name and values; the caller owns it.
    virtual IAxis* clone() const = 0;

    //! The number of bins.
    virtual size_t getSize() const = 0;

    //! The value of bin index; an index at or beyond getSize() throws OutOfBoundsException.
    virtual double operator[](size_t index) const = 0;

    //! The lowest and the highest value; an axis without values throws LogicErrorException.
    virtual double getMin() const = 0;
    virtual double getMax() const = 0;

    //! The index of the bin whose value lies closest to value (the first of two equally close);
    //! an axis without values throws LogicErrorException.
    virtual size_t findClosestIndex(double value) const = 0;

    //! True when the two names are equal. Sizes and values are not compared.
    virtual bool equals(const IAxis& other) const { return m_name == other.m_name; }

    std::string getName() const { return m_name; }

protected:
    IAxis(const IAxis&) = default;
    IAxis& operator=(const IAxis&) = delete;

    std::string m_name;
};

#endif // KORVANE_IAXIS_H
