/*
 * Checks a factory that builds objects from string keys, using a static count of live products to
 * see who deletes them. The test factory picks ownership in its constructor and exposes the
 * inherited creator and description maps for inspection. Each test builds its own factory, but the
 * count is shared, so a product left alive by one test would upset the numbers in the next.
 */
#include "IFactory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Product {
    static int alive;
    Product() { ++alive; }
    virtual ~Product() { --alive; }
};
int Product::alive = 0;

struct Special : Product {};

struct ThrowingProduct : Product {
    // The Product base is already built when this throws, so the language destroys it again and
    // the count goes from 1 back to 0.
    ThrowingProduct() { throw std::runtime_error("no"); }
};

class TestFactory : public IFactory<std::string, Product> {
public:
    explicit TestFactory(bool owns) { m_owns_items = owns; }
    std::vector<std::string> keys() const
    {
        std::vector<std::string> result;
        for (const auto& entry : m_creators)
            result.push_back(entry.first);
        return result;
    }
    const DescriptionMap_t& descriptions() const { return m_item_descriptions; }
};

// Gives an empty string when nothing is thrown, so comparing with a real message also fails if the
// exception is missing.
std::string messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(IFactory, DuplicateKeyThrowsAndKeepsTheFirstRegistration)
{
    TestFactory factory(true);
    EXPECT_TRUE(factory.registerItem("roughness", IFactoryCreateFunction<Product, Product>, "first"));
    EXPECT_THROW(factory.registerItem("roughness", IFactoryCreateFunction<Special, Product>, "second"),
                 Exceptions::ExistingClassRegistrationException);
    EXPECT_EQ("IFactory::registerItem() -> Panic! Already registered itemId 'roughness'",
              messageOf([&] { factory.registerItem("roughness", IFactoryCreateFunction<Special, Product>); }));
    EXPECT_EQ("first", factory.descriptions().at("roughness"));
    Product* p = factory.createItem("roughness");
    // A null cast shows that the product is a plain Product, so the refused second creator did not
    // replace the first.
    EXPECT_EQ(nullptr, dynamic_cast<Special*>(p));
}

TEST(IFactory, UnknownKeyThrowsAndRecordsNothing)
{
    TestFactory factory(true);
    EXPECT_THROW(factory.createItem("nothing"), Exceptions::UnknownClassRegistrationException);
    EXPECT_EQ("IFactory::createItem() -> Panic. Unknown itemId 'nothing'",
              messageOf([&] { factory.createItem("nothing"); }));
}

TEST(IFactory, OwningFactoryDeletesEveryProduct)
{
    {
        TestFactory factory(true);
        factory.registerItem("a", IFactoryCreateFunction<Product, Product>);
        Product* p1 = factory.createItem("a");
        Product* p2 = factory.createItem("a");
        EXPECT_NE(p1, p2);
        EXPECT_EQ(2, Product::alive);
    }
    // Leaving the scope destroyed the factory, which took the count from 2 to 0.
    EXPECT_EQ(0, Product::alive);

    TestFactory factory(true);
    factory.registerItem("a", IFactoryCreateFunction<Special, Product>, "described");
    factory.createItem("a");
    factory.clear();
    EXPECT_EQ(0, Product::alive);
    EXPECT_THROW(factory.createItem("a"), Exceptions::UnknownClassRegistrationException);
    // Descriptions outlive clear(), while the creators and the products are gone.
    EXPECT_EQ("described", factory.descriptions().at("a"));
}

TEST(IFactory, NonOwningFactoryLeavesProductsToTheCaller)
{
    Product* p = nullptr;
    {
        TestFactory factory(false);
        factory.registerItem("a", IFactoryCreateFunction<Product, Product>);
        p = factory.createItem("a");
        factory.clear();
    }
    // Neither clear() nor the factory's destructor touched the product, so the caller still has to
    // delete it.
    EXPECT_EQ(1, Product::alive);
    delete p;
    EXPECT_EQ(0, Product::alive);
}

TEST(IFactory, ThrowingCreatorRecordsNothing)
{
    TestFactory factory(true);
    factory.registerItem("bad", IFactoryCreateFunction<ThrowingProduct, Product>);
    EXPECT_THROW(factory.createItem("bad"), std::runtime_error);
    factory.clear(); // would delete a recorded pointer
    EXPECT_EQ(0, Product::alive);
}

TEST(IFactory, KeysAreWalkedInByteOrder)
{
    TestFactory factory(true);
    for (const char* key : {"fitting1", "FormFactors", "convolution"})
        factory.registerItem(key, IFactoryCreateFunction<Product, Product>);
    // Upper-case letters have smaller byte values than lower-case ones, so "FormFactors" comes
    // first although it was registered second.
    EXPECT_EQ((std::vector<std::string>{"FormFactors", "convolution", "fitting1"}), factory.keys());
}
