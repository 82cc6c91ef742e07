/*
 * Checks the runtime's table of registrations, whose entries pair a class identifier with an
 * interface identifier and point to a flag that tells whether registering worked. The tests create
 * objects by identifier and compare values, types and counts with fixed expectations, so that
 * stored data goes on naming the same classes. A template carries the function and constant
 * classes through writing, reading and cloning, and the Sample overloads let it treat three
 * interfaces alike. The table has to be filled before the first test runs, as no test registers
 * anything.
 */
#include "Vireo/Registrations/Registrations.h"

#include "Tests/Support/Xml.h"
#include "Vireo/Audio/Plugin/Settings/MIDICCSetting.h"
#include "Vireo/Math/Function.h"
#include "Vireo/Serialization/DataBuffer.h"
#include "Vireo/Serialization/RuntimeObjects.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <set>
#include <string>
#include <typeinfo>

using namespace Vireo;

namespace {

// As bits, so that a NaN equals itself.
auto Sample(const Math::IFunction& iFunction, float iX)
{
    // Comparing bits also tells 0 from -0 and accepts no rounding difference between a clone and
    // its original.
    return std::bit_cast<unsigned>(iFunction.Evaluate(iX));
}

auto Sample(const Math::IBinaryFunction& iFunction, float iX)
{
    // The second argument is fixed, so the template can vary x alone.
    return std::bit_cast<unsigned>(iFunction.Evaluate(iX, 0.75f));
}

auto Sample(const Math::IConstant& iConstant, float)
{
    // A constant has no argument; the unused parameter gives this overload the same call as the
    // others.
    return std::bit_cast<unsigned>(iConstant.GetValue());
}

template <class I>
void CheckStorageAndCloning()
{
    int count = 0;
    for (const auto& registration : Runtime::GetRegistrations()) {
        // Compared as text, since equal identifiers need not be the same pointer.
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
        // A read that reports success but leaves the pointer null fails here too, before Clone
        // would use it.
        ASSERT_TRUE(Serialization::ReadRuntimeObject(loaded, "f", read) && read);
        const auto clone = read->Clone();
        // Dereferencing gives the dynamic types, so a clone made as a base class would fail.
        EXPECT_EQ(typeid(*clone), typeid(*created));
        for (const float x : {-1.5f, 0.f, 0.25f, 1000.f})
            EXPECT_EQ(Sample(*clone, x), Sample(*created, x)) << x;
    }
    // Without this, an interface that no entry names would pass with nothing checked.
    EXPECT_GT(count, 0);
}

TEST(Registrations, AllSucceededAtLoad)
{
    // The loop below would pass on an empty table.
    ASSERT_FALSE(Runtime::GetRegistrations().empty());
    for (const auto& registration : Runtime::GetRegistrations())
        EXPECT_TRUE(*registration.registered) << registration.classId << ' ' << registration.interfaceId;
}

TEST(Registrations, StoredIdentifiersKeepNamingTheirFunctions)
{
    // The inputs tell similar functions apart: at -1.5 one expects -2 and the next -1, where a
    // whole number could give the same result for both.
    const struct {
        const char* classId;
        float x;
        float expected;
    } curves[] = {
        {"{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}", 0.5f, std::sin(0.5f)},
        {"{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}", 0.5f, std::cos(0.5f)},
        {"{94E073D9-BACD-49be-B08C-A70980F5E84E}", 0.5f, 0.5849625f},
        {"{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}", 0.5f, 0.41421357f},
        {"{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}", 10, 20},
        {"{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}", 20, 10},
        {"{D40F8690-718C-4618-8C0F-0557C0DE4093}", -1.5f, -2},
        {"{BC7532AE-67AC-4498-9173-B49FBADBBCD8}", -1.5f, -1},
        {"{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}", 7, 0},
        {"{C6B18AB7-10C4-46c3-975E-91255060ECA9}", 7, 7},
        {"{B8280134-87FF-44ae-809E-1B645160B214}", 7, 0},
    };
    for (const auto& [classId, x, expected] : curves) {
        const auto function = Runtime::CreateObject<Math::IFunction>(classId);
        ASSERT_TRUE(function) << classId;
        EXPECT_FLOAT_EQ(function->Evaluate(x), expected) << classId;
    }

    // All are evaluated at (2, 3). Unequal arguments show a swap: the expected -1 fits 2 - 3 but
    // not 3 - 2.
    const struct {
        const char* classId;
        float expected;
    } surfaces[] = {
        {"{9038848C-7E52-4f6e-AE4A-ED90434DA85A}", 2.5f},
        {"{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}", 3},
        {"{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}", 2},
        {"{B32E9916-D75D-4a9f-B240-C07B49A87E16}", -1},
        {"{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}", 8},
        {"{B5669294-5F80-4c67-B405-5D4B61363532}", 2 / 3.f},
        {"{5300A115-1DD0-4694-B21A-6D6E1232AF8A}", std::sqrt(13.f)},
        {"{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}", 1},
        {"{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}", 0},
        {"{665E9CCB-3130-40d1-A010-CF45501EF826}", 2},
        {"{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}", 3},
    };
    for (const auto& [classId, expected] : surfaces) {
        const auto function = Runtime::CreateObject<Math::IBinaryFunction>(classId);
        ASSERT_TRUE(function) << classId;
        EXPECT_FLOAT_EQ(function->Evaluate(2, 3), expected) << classId;
    }

    // Identifiers are compared byte for byte, and a class is found only as what it was registered as.
    EXPECT_FALSE(Runtime::CreateObject<Math::IFunction>("{50F1B4E0-13CD-42B1-AD49-4D63F0CF2432}"));
    // The first curve above was created from this very identifier, so it is the interface that
    // makes the lookup fail.
    EXPECT_FALSE(Runtime::CreateObject<Math::IBinaryFunction>("{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}"));
    EXPECT_FALSE(Runtime::CreateObject<Math::IFunction>(Serialization::CDataBuffer::kClassId));
    EXPECT_TRUE(Runtime::CreateObject<Serialization::CDataBuffer>(Serialization::CDataBuffer::kClassId));
}

TEST(Registrations, TheTableHoldsEveryStorableClassOnce)
{
    std::set<std::string> classes;
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& registration : Runtime::GetRegistrations()) {
        classes.insert(registration.classId);
        // emplace reports false when the same class and interface are already in the set.
        EXPECT_TRUE(pairs.emplace(registration.classId, registration.interfaceId).second) << registration.classId;
    }
    // A class may stand in the table under several interfaces, hence fewer classes than entries.
    // Registering a new class changes both numbers, a further interface for a known class just the
    // second.
    EXPECT_EQ(classes.size(), 77u);
    EXPECT_EQ(Runtime::GetRegistrations().size(), 152u);
}

TEST(Registrations, AMIDISettingIsMadeOnlyAsItself)
{
    using Audio::Plugin::CMIDICCSetting;
    const auto& factory = Runtime::CObjectsFactory::GetInstance();
    // The cast is not checked at run time, and the unique_ptr takes over the object that Create
    // returns.
    const std::unique_ptr<CMIDICCSetting> setting(
        static_cast<CMIDICCSetting*>(factory.Create(CMIDICCSetting::kClassId)));
    ASSERT_TRUE(setting);
    EXPECT_FALSE(setting->IsEnabled());
    // Written out rather than taken from kClassId, so that a change of the constant is noticed.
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
