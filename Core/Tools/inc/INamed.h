// INamed: the smallest base of the core library, an object with a name. Sample-model classes
// name themselves after their class; those names are the components of the parameter paths.
#ifndef KORVANE_INAMED_H
#define KORVANE_INAMED_H

#include <string>

class INamed {
public:
    INamed() {}
    explicit INamed(const std::string& name) : m_name(name) {}
    virtual ~INamed() {}

    std::string getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

protected:
    std::string m_name;
    std::string m_title; //!< a second text, kept for the layout; nothing sets or reads it
};

#endif // KORVANE_INAMED_H
