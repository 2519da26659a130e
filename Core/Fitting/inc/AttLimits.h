// AttLimits: how one fit parameter may move: bounded below, above, on both sides, or not at all,
// and whether it is fixed. The fixed flag is independent of the limits: fixing a parameter keeps
// its limits, removing the limits keeps it fixed. Minimizer adapters turn these into their own
// kinds of variables.
#ifndef KORVANE_ATTLIMITS_H
#define KORVANE_ATTLIMITS_H

class AttLimits {
public:
    //! No limits, not fixed.
    AttLimits()
        : m_has_lower_limit(false), m_has_upper_limit(false), m_is_fixed(false),
          m_lower_limit(0.), m_upper_limit(0.)
    {
    }
    virtual ~AttLimits() {}

    virtual bool hasLowerLimit() const { return m_has_lower_limit; }
    virtual double getLowerLimit() const { return m_lower_limit; }
    virtual void setLowerLimit(double value)
    {
        m_lower_limit = value;
        m_has_lower_limit = true;
    }
    virtual void removeLowerLimit()
    {
        m_lower_limit = 0.;
        m_has_lower_limit = false;
    }

    virtual bool hasUpperLimit() const { return m_has_upper_limit; }
    virtual double getUpperLimit() const { return m_upper_limit; }
    virtual void setUpperLimit(double value)
    {
        m_upper_limit = value;
        m_has_upper_limit = true;
    }
    virtual void removeUpperLimit()
    {
        m_upper_limit = 0.;
        m_has_upper_limit = false;
    }

    virtual bool hasLowerAndUpperLimits() const { return m_has_lower_limit && m_has_upper_limit; }

    virtual void setFixed(bool is_fixed) { m_is_fixed = is_fixed; }
    virtual bool isFixed() const { return m_is_fixed; }

    virtual void setLimits(double xmin, double xmax)
    {
        setLowerLimit(xmin);
        setUpperLimit(xmax);
    }
    virtual void removeLimits()
    {
        removeLowerLimit();
        removeUpperLimit();
    }

    //! Bounded below by min.
    static AttLimits lowerLimited(double min) { return AttLimits(true, false, false, min, 0.); }
    //! Bounded on both sides.
    static AttLimits limited(double min, double max) { return AttLimits(true, true, false, min, max); }
    //! Fixed, without limits.
    static AttLimits fixed() { return AttLimits(false, false, true, 0., 0.); }

protected:
    AttLimits(bool has_lower, bool has_upper, bool is_fixed, double lower, double upper)
        : m_has_lower_limit(has_lower), m_has_upper_limit(has_upper), m_is_fixed(is_fixed),
          m_lower_limit(lower), m_upper_limit(upper)
    {
    }

    bool m_has_lower_limit;
    bool m_has_upper_limit;
    bool m_is_fixed;
    double m_lower_limit;
    double m_upper_limit;
};

#endif // KORVANE_ATTLIMITS_H
