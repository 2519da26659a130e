// ICloneable: the interface of polymorphic value objects that copy themselves. clone() returns a
// new copy owned by the caller; derived classes narrow its result type.
#ifndef KORVANE_ICLONEABLE_H
#define KORVANE_ICLONEABLE_H

class ICloneable {
public:
    virtual ~ICloneable() {}
    virtual ICloneable* clone() const = 0;
};

#endif // KORVANE_ICLONEABLE_H
