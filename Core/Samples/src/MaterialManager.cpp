// The material registry.
#include "MaterialManager.h"

#include "HomogeneousMaterial.h"

#include <ostream>

// Keeps materials by name and owns them. The list m_all holds the materials added since the last
// clear(), while the map m_materials points at the one now current for a name, so giving a name a
// new index does not end the life of the older material. Pointers handed out stay valid until
// clear() or destruction.
MaterialManager::~MaterialManager()
{
    clear();
}

const IMaterial* MaterialManager::addHomogeneousMaterial(const std::string& name,
                                                         const std::complex<double>& refractive_index)
{
    std::map<std::string, IMaterial*>::iterator it = m_materials.find(name);
    // Both parts of the index are compared exactly; the slightest difference makes a new material
    // under the same name.
    if (it != m_materials.end() && it->second->getRefractiveIndex() == refractive_index)
        return it->second;
    std::unique_ptr<IMaterial> material(new HomogeneousMaterial(name, refractive_index));
    IMaterial* p_material = material.get();
    m_all.push_back(std::move(material));
    m_materials[name] = p_material;
    return p_material;
}

const IMaterial* MaterialManager::addHomogeneousMaterial(const std::string& name,
                                                         double refractive_index_real,
                                                         double refractive_index_imag)
{
    return addHomogeneousMaterial(name,
                                  std::complex<double>(refractive_index_real, refractive_index_imag));
}

// An unknown name gives null, not an exception.
const IMaterial* MaterialManager::getMaterial(const std::string& name) const
{
    std::map<std::string, IMaterial*>::const_iterator it = m_materials.find(name);
    return it == m_materials.end() ? nullptr : it->second;
}

void MaterialManager::clear()
{
    m_all.clear();
    m_materials.clear();
}

void MaterialManager::print(std::ostream& ostr) const
{
    for (const auto& entry : m_materials)
        ostr << *entry.second << "\n";
}
