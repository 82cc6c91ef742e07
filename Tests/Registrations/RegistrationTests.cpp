#include "Vireo/Registrations/Registrations.h"

#include "Tests/Support/Xml.h"
#include "Vireo/Math/Function.h"
#include "Vireo/Serialization/RuntimeObjects.h"

#include <gtest/gtest.h>

#include <bit>
#include <typeinfo>

using namespace Vireo;

namespace {

// As bits, so that a NaN equals itself.
auto Sample(const Math::IFunction& iFunction, float iX)
{
    return std::bit_cast<unsigned>(iFunction.Evaluate(iX));
}

auto Sample(const Math::IBinaryFunction& iFunction, float iX)
{
    return std::bit_cast<unsigned>(iFunction.Evaluate(iX, 0.75f));
}

auto Sample(const Math::IConstant& iConstant, float)
{
    return std::bit_cast<unsigned>(iConstant.GetValue());
}

template <class I>
void CheckStorageAndCloning()
{
    int count = 0;
    for (const auto& registration : Runtime::GetRegistrations()) {
        if (std::string_view(registration.interfaceId) != Runtime::kTypeId<I>)
            continue;
        SCOPED_TRACE(registration.classId);
        ++count;
        const auto created = Runtime::CreateObject<I>(registration.classId);
        ASSERT_TRUE(created);
        EXPECT_STREQ(created->GetTypeId(), registration.classId);

        Testing::CXmlItems written;
        ASSERT_TRUE(Serialization::WriteRuntimeObject(written, "f", created.get()));
        Testing::CXmlItems loaded(written.GetItems());
        std::unique_ptr<I> read;
        ASSERT_TRUE(Serialization::ReadRuntimeObject(loaded, "f", read) && read);
        const auto clone = read->Clone();
        EXPECT_EQ(typeid(*clone), typeid(*created));
        for (const float x : {-1.5f, 0.f, 0.25f, 1000.f})
            EXPECT_EQ(Sample(*clone, x), Sample(*created, x)) << x;
    }
    EXPECT_GT(count, 0);
}

TEST(Registrations, AllSucceededAtLoad)
{
    ASSERT_FALSE(Runtime::GetRegistrations().empty());
    for (const auto& registration : Runtime::GetRegistrations())
        EXPECT_TRUE(*registration.registered) << registration.classId << ' ' << registration.interfaceId;
}

TEST(Registrations, EveryFunctionClassSurvivesStorageAndCloning)
{
    CheckStorageAndCloning<Math::IFunction>();
    CheckStorageAndCloning<Math::IBinaryFunction>();
    CheckStorageAndCloning<Math::IConstant>();
}

}  // namespace
