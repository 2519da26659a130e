// AxisDouble: an axis of explicit double values, the one kind of axis the maps use. The form
// (name, n, start, end) places n values from start to end with both ends included.
#ifndef KORVANE_AXISDOUBLE_H
#define KORVANE_AXISDOUBLE_H

#include "IAxis.h"

#include <vector>

class AxisDouble : public IAxis {
public:
    //! An axis without values.
    explicit AxisDouble(std::string name);
    //! size values from start to end, both ends included and hit exactly: value i is
    //! (start (size-1-i) + end i) / (size-1), which makes the middle of a symmetric range
    //! exactly 0. One value is start; none makes an empty axis.
    AxisDouble(std::string name, size_t size, double start, double end);
    AxisDouble(const AxisDouble&) = default;
    ~AxisDouble() override {}

    AxisDouble* clone() const override;
    size_t getSize() const override { return m_value_vector.size(); }
    double operator[](size_t index) const override;
    double getMin() const override;
    double getMax() const override;
    size_t findClosestIndex(double value) const override;

    //! Appends one value at the end.
    void push_back(double value) { m_value_vector.push_back(value); }

private:
    void checkNotEmpty(const char* method) const;

    std::vector<double> m_value_vector;
};

#endif // KORVANE_AXISDOUBLE_H
