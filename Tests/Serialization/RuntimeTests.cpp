/*
 * Checks the object registry and the object that gathers interfaces under their ids. CSquare
 * serves both tests: the first has a registered factory build one, the second counts the living
 * squares through the shared pointer they carry. Lookup goes by exact id, so an id in another
 * letter case finds nothing.
 */
#include "Vireo/Runtime/DynamicObject.h"
#include "Vireo/Runtime/ObjectFactory.h"

#include <gtest/gtest.h>

using namespace Vireo;
using namespace Vireo::Runtime;

namespace {

struct IShape {
    static constexpr const char* kClassId = "{0a}";
    virtual ~IShape() = default;
    virtual int GetCorners() const = 0;
};

// The interface is not the first base, so a cast to the wrong type shows.
struct CSquare : Core::IDestroy, IShape {
    static constexpr const char* kClassId = "{0b}";
    int GetCorners() const override { return 4; }
    std::shared_ptr<int> token;
};

TEST(ObjectsFactory, CreatesOnlyRegisteredPairsAndKeepsTheFirstFactory)
{
    CObjectsFactory registry;
    EXPECT_TRUE(registry.RegisterFactory("{0b}", "{0a}", TObjectFactory<CSquare, IShape>::GetInstance()));
    EXPECT_FALSE(registry.RegisterFactory("{0b}", "{0a}", TObjectFactory<CSquare>::GetInstance()));

    // CreateInterface has to return the address of the IShape part: the static_cast takes the
    // pointer as it is, and a CSquare starts with another base.
    const std::unique_ptr<IShape> shape(static_cast<IShape*>(registry.CreateInterface("{0b}", "{0a}")));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->GetCorners(), 4);
    EXPECT_FALSE(registry.CreateInterface("{0B}", "{0a}"));
    EXPECT_FALSE(registry.Create("{0b}"));
    EXPECT_FALSE(TObjectFactory<CSquare>::GetInstance().CreateInterface("{0b}", "{0a}"));
}

TEST(DynamicObject, FindsWhatWasAddedAndDestroysOnlyWhatItOwns)
{
    const auto token = std::make_shared<int>();
    const auto makeSquare = [&] {
        auto square = std::make_unique<CSquare>();
        square->token = token;
        return square;
    };
    const auto borrowed = makeSquare();
    {
        CDynamicObject object;
        EXPECT_FALSE(object.Find<IShape>());
        EXPECT_TRUE(object.AddInterface<IShape>(*borrowed));
        EXPECT_FALSE(object.AddInterface<IShape>(makeSquare()));
        EXPECT_TRUE(object.AddInterface<CSquare>(makeSquare()));
        // One reference is the test's own, one the borrowed square's and one the added CSquare's.
        // The square refused above is already destroyed.
        EXPECT_EQ(token.use_count(), 3);

        EXPECT_EQ(object.Find<IShape>(), borrowed.get());
        EXPECT_EQ(std::as_const(object).Find<IShape>(), borrowed.get());
        EXPECT_FALSE(object.GetInterface("{0A}"));
        EXPECT_STREQ(object.GetTypeInfo().GetName(), "CDynamicObject");
    }
    // The object destroyed the square it was given but not the borrowed one, so 3 falls to 2 and
    // not to 1.
    EXPECT_EQ(token.use_count(), 2);
}

}  // namespace
