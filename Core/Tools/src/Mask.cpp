// Index masks of intensity maps.
#include "Mask.h"
#include "Exceptions.h"

#include <sstream>

// Filters indices through a chain of masks: an index is valid when neither this mask nor a submask
// below it rejects it. The base class rejects nothing, while MaskCoordinates tests the position in
// a multidimensional box. Iteration goes from getFirstValidIndex() through getNextIndex() until
// m_max_index is returned. That limit starts at 0, so setMaxIndex() has to be called first.
Mask::Mask(Mask* p_submask) : m_max_index(0), mp_submask(p_submask) {}

// The submask is cloned, so the copy has a chain of its own and a later setMaxIndex() on one does
// not reach the other.
Mask::Mask(const Mask& other)
    : m_max_index(other.m_max_index), mp_submask(other.mp_submask ? other.mp_submask->clone() : nullptr)
{
}

Mask::~Mask() = default;

Mask* Mask::clone() const
{
    return new Mask(*this);
}

void Mask::setMaxIndex(size_t max_index)
{
    m_max_index = max_index;
    if (mp_submask)
        mp_submask->setMaxIndex(max_index);
}

bool Mask::isValid(size_t index) const
{
    for (const Mask* mask = this; mask; mask = mask->mp_submask.get())
        if (mask->isMasked(index))
            return false;
    return true;
}

size_t Mask::getFirstValidIndex() const
{
    for (size_t i = 0; i < m_max_index; ++i)
        if (isValid(i))
            return i;
    // The limit itself serves as the end marker, being one past the last index tried.
    return m_max_index;
}

size_t Mask::getNextIndex(size_t index) const
{
    if (index >= m_max_index)
        return m_max_index;
    for (size_t i = index + 1; i < m_max_index; ++i)
        if (isValid(i))
            return i;
    return m_max_index;
}

bool Mask::isMasked(size_t) const
{
    return false;
}

MaskCoordinates::MaskCoordinates(const std::vector<int>& dimensions,
                                 const std::vector<int>& minimum, const std::vector<int>& maximum,
                                 bool exclude_inside, Mask* p_submask)
    : Mask(p_submask), m_dims(dimensions), m_minimum(minimum), m_maximum(maximum),
      m_exclude_inside(exclude_inside)
{
    if (m_minimum.size() != m_dims.size() || m_maximum.size() != m_dims.size()) {
        std::ostringstream msg;
        msg << "MaskCoordinates::MaskCoordinates() -> Error! " << m_dims.size()
            << " dimensions need as many minimum and maximum coordinates, got " << m_minimum.size()
            << " and " << m_maximum.size();
        throw Exceptions::LogicErrorException(msg.str());
    }
    for (int d : m_dims)
        if (d <= 0)
            throw Exceptions::OutOfBoundsException("Dimension must be bigger than zero.");
}

MaskCoordinates* MaskCoordinates::clone() const
{
    return new MaskCoordinates(*this);
}

bool MaskCoordinates::isMasked(size_t index) const
{
    bool inside = true;
    // The last dimension varies fastest, so coordinates are split off from the back: with
    // dimensions 3 and 4, index 6 gives 6 % 4 = 2, then 1 % 3 = 1.
    for (size_t k = m_dims.size(); k-- > 0;) {
        const size_t extent = static_cast<size_t>(m_dims[k]);
        const int c = static_cast<int>(index % extent);
        index /= extent;
        // Both limits belong to the box.
        if (c < m_minimum[k] || c > m_maximum[k]) {
            inside = false;
            break;
        }
    }
    return m_exclude_inside ? inside : !inside;
}
