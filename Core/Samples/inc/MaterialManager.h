// MaterialManager: the process-wide registry of materials by name. Sample builders register their
// materials on every build and keep the returned pointers in their layers.
//
// Policy: registering a known name with the same index returns the material already there; with
// a different index a new material is made and the name points at it from then on. Earlier
// materials are kept alive, so every layer keeps the index its builder asked for and no pointer
// handed out ever dangles before exit. All materials are deleted by clear(), which the destructor
// calls at exit. Copies are impossible (singleton).
#ifndef KORVANE_MATERIALMANAGER_H
#define KORVANE_MATERIALMANAGER_H

#include "IMaterial.h"
#include "ISingleton.h"

#include <complex>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class MaterialManager : public ISingleton<MaterialManager> {
    friend class ISingleton<MaterialManager>;

public:
    virtual ~MaterialManager();

    //! Registers a homogeneous material (see the policy above) and returns it; the manager keeps
    //! it until exit. A non-finite index throws Exceptions::LogicErrorException.
    const IMaterial* addHomogeneousMaterial(const std::string& name,
                                            const std::complex<double>& refractive_index);
    const IMaterial* addHomogeneousMaterial(const std::string& name, double refractive_index_real,
                                            double refractive_index_imag);

    //! The material the name currently points at, or null.
    const IMaterial* getMaterial(const std::string& name) const;

    //! Number of names known.
    size_t size() const { return m_materials.size(); }

    //! Deletes every material ever registered and forgets all names. Pointers handed out before
    //! become invalid: only the destructor calls it in this program.
    void clear();

    //! One line per name: the name and the index it points at.
    void print(std::ostream& ostr) const;

protected:
    MaterialManager() {}

private:
    std::map<std::string, IMaterial*> m_materials;  //!< name -> current material
    std::vector<std::unique_ptr<IMaterial>> m_all; //!< every material made
};

#endif // KORVANE_MATERIALMANAGER_H
