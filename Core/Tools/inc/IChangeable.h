// IChangeable: a one-shot "something has changed" flag. A writer sets it; the next reader sees
// it and clears it. IParameterized keeps one to tell a simulation that a sample builder's
// parameters were written since the last sample was built.
#ifndef KORVANE_ICHANGEABLE_H
#define KORVANE_ICHANGEABLE_H

class IChangeable {
public:
    explicit IChangeable(bool changed = false) : m_changed(changed) {}
    virtual ~IChangeable() {}

    bool isChanged() const { return m_changed; }
    void setIsChanged(bool changed) { m_changed = changed; }

private:
    bool m_changed;
};

#endif // KORVANE_ICHANGEABLE_H
