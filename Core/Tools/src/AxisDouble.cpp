// The axis of explicit double values.
#include "AxisDouble.h"
#include "Exceptions.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Keeps an axis as a plain list of doubles, left empty by this constructor or filled with
// equidistant values by the next one. Reads pass a bounds or emptiness check that throws before a
// missing element is touched. Minimum, maximum and closest index come from scans of the whole
// list, so these do not need sorted values.
AxisDouble::AxisDouble(std::string name) : IAxis(name) {}

AxisDouble::AxisDouble(std::string name, size_t size, double start, double end) : IAxis(name)
{
    m_value_vector.reserve(size);
    // With one value the divisor n below would be zero, so start is stored and end is ignored.
    // Size 0 leaves the axis empty.
    if (size == 1) {
        m_value_vector.push_back(start);
        return;
    }
    const double n = static_cast<double>(size - 1);
    for (size_t i = 0; i < size; ++i) {
        // Weighted from both ends, so that the first value is start and the last end exactly.
        const double w = static_cast<double>(i);
        // For 5 values from 0 to 2, n is 4 and index 1 gives (0 * 3 + 2 * 1) / 4 = 0.5.
        m_value_vector.push_back((start * (n - w) + end * w) / n);
    }
}

AxisDouble* AxisDouble::clone() const
{
    return new AxisDouble(*this);
}

double AxisDouble::operator[](size_t index) const
{
    if (index >= m_value_vector.size()) {
        std::ostringstream msg;
        msg << "AxisDouble::operator[]() -> Error! Index " << index << " is out of range of axis '"
            << m_name << "' with " << m_value_vector.size() << " values";
        throw Exceptions::OutOfBoundsException(msg.str());
    }
    return m_value_vector[index];
}

void AxisDouble::checkNotEmpty(const char* method) const
{
    if (m_value_vector.empty())
        throw Exceptions::LogicErrorException(std::string("AxisDouble::") + method
                                              + "() -> Error! Axis '" + m_name
                                              + "' has no values");
}

double AxisDouble::getMin() const
{
    checkNotEmpty("getMin");
    return *std::min_element(m_value_vector.begin(), m_value_vector.end());
}

double AxisDouble::getMax() const
{
    checkNotEmpty("getMax");
    return *std::max_element(m_value_vector.begin(), m_value_vector.end());
}

size_t AxisDouble::findClosestIndex(double value) const
{
    checkNotEmpty("findClosestIndex");
    size_t best = 0;
    // The strict comparison keeps the lower index on a tie: with values 0 and 1, the argument 0.5
    // gives index 0.
    for (size_t i = 1; i < m_value_vector.size(); ++i)
        if (std::fabs(m_value_vector[i] - value) < std::fabs(m_value_vector[best] - value))
            best = i;
    return best;
}
