// IFactory<Key, Product>: a registry of creation functions (with an optional description) by key.
// It creates a new product on every request and, when it owns its products, deletes them at the
// end. Keys are kept in their less-than order (byte order for std::string), and every walk over
// the registry follows that order. Filled by the constructor of the deriving class.
#ifndef KORVANE_IFACTORY_H
#define KORVANE_IFACTORY_H

#include "Exceptions.h"

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

//! The creation function of a registry entry: a new default-constructed Derived as a Base*.
template <class Derived, class Base> Base* IFactoryCreateFunction()
{
    return new Derived;
}

//! Copies: none. A factory that owns its products deletes them in clear() and its destructor.
template <class Key, class Product> class IFactory {
public:
    typedef Product* (*CreateItemCallback)();
    typedef std::map<Key, CreateItemCallback> CallbackMap_t;
    typedef std::map<Key, std::string> DescriptionMap_t;

    IFactory() : m_owns_items(true) {}
    ~IFactory() { clear(); }

    IFactory(const IFactory&) = delete;
    IFactory& operator=(const IFactory&) = delete;

    //! Registers a creation function with its description. A key registered before throws
    //! ExistingClassRegistrationException, and neither map changes.
    bool registerItem(const Key& item_key, CreateItemCallback create_fn,
                      const std::string& item_description)
    {
        checkNotRegistered(item_key);
        m_item_descriptions.insert(std::make_pair(item_key, item_description));
        return m_creators.insert(std::make_pair(item_key, create_fn)).second;
    }

    //! Registers a creation function without a description.
    bool registerItem(const Key& item_key, CreateItemCallback create_fn)
    {
        checkNotRegistered(item_key);
        return m_creators.insert(std::make_pair(item_key, create_fn)).second;
    }

    //! A new product for the key; an owning factory records it and deletes it later, otherwise
    //! it belongs to the caller. An unknown key throws UnknownClassRegistrationException.
    Product* createItem(const Key& item_key)
    {
        typename CallbackMap_t::const_iterator it = m_creators.find(item_key);
        if (it == m_creators.end()) {
            std::ostringstream msg;
            msg << "IFactory::createItem() -> Panic. Unknown itemId '" << item_key << "'";
            throw Exceptions::UnknownClassRegistrationException(msg.str());
        }
        std::unique_ptr<Product> item((it->second)());
        if (m_owns_items)
            m_created_items.push_back(item.get());
        return item.release();
    }

    //! Forgets the creation functions and deletes the owned products in order of creation.
    //! The descriptions stay.
    void clear()
    {
        m_creators.clear();
        if (m_owns_items) {
            for (Product* item : m_created_items)
                delete item;
        }
        m_created_items.clear();
    }

protected:
    bool m_owns_items;                       //!< whether created products are recorded and deleted
    CallbackMap_t m_creators;                //!< key -> creation function, in key order
    DescriptionMap_t m_item_descriptions;    //!< key -> description, in key order
    std::vector<Product*> m_created_items;   //!< owned products, in order of creation

private:
    void checkNotRegistered(const Key& item_key) const
    {
        if (m_creators.find(item_key) != m_creators.end()) {
            std::ostringstream msg;
            msg << "IFactory::registerItem() -> Panic! Already registered itemId '" << item_key
                << "'";
            throw Exceptions::ExistingClassRegistrationException(msg.str());
        }
    }
};

#endif // KORVANE_IFACTORY_H
