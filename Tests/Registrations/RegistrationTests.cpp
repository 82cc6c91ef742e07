#include "Vireo/Registrations/Registrations.h"

#include "Tests/Support/Xml.h"
#include "Vireo/Audio/Plugin/Settings/MIDICCSetting.h"
#include "Vireo/Math/Function.h"
#include "Vireo/Serialization/RuntimeObjects.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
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

TEST(Registrations, TheTableHoldsEveryStorableClassOnce)
{
    std::set<std::string> classes;
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& registration : Runtime::GetRegistrations()) {
        classes.insert(registration.classId);
        EXPECT_TRUE(pairs.emplace(registration.classId, registration.interfaceId).second) << registration.classId;
    }
    EXPECT_EQ(classes.size(), 77u);
    EXPECT_EQ(Runtime::GetRegistrations().size(), 152u);
}

TEST(Registrations, AMIDISettingIsMadeOnlyAsItself)
{
    using Audio::Plugin::CMIDICCSetting;
    const auto& factory = Runtime::CObjectsFactory::GetInstance();
    const std::unique_ptr<CMIDICCSetting> setting(
        static_cast<CMIDICCSetting*>(factory.Create(CMIDICCSetting::kClassId)));
    ASSERT_TRUE(setting);
    EXPECT_FALSE(setting->IsEnabled());
    EXPECT_STREQ(setting->GetTypeId(), "{F6541269-6409-4db8-B203-22D1BA7AD106}");
    EXPECT_EQ(factory.CreateInterface(CMIDICCSetting::kClassId, Runtime::kTypeId<Math::IFunction>), nullptr);
    EXPECT_EQ(factory.Create("{f6541269-6409-4db8-b203-22d1ba7ad106}"), nullptr);
}

TEST(Registrations, EveryFunctionClassSurvivesStorageAndCloning)
{
    CheckStorageAndCloning<Math::IFunction>();
    CheckStorageAndCloning<Math::IBinaryFunction>();
    CheckStorageAndCloning<Math::IConstant>();
}

}  // namespace
