/*
 * Checks how containers, attributes and runtime objects are written to a stream and read back,
 * with small XML fragments or memory objects as the stream. Much of it is about wrong input: what
 * a reader returns and what it leaves in a target that may already hold values. Objects created by
 * type id need CDataBuffer registered first, which a constant does before the tests run.
 */
#include "Tests/Support/Xml.h"
#include "Vireo/Serialization/ContainerSerializers.h"
#include "Vireo/Serialization/DataBuffer.h"
#include "Vireo/Serialization/MemDataObject.h"
#include "Vireo/Serialization/NamedAttributesSerializer.h"
#include "Vireo/Serialization/NamedValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <list>

using namespace Vireo;
using namespace Vireo::Serialization;
using namespace Vireo::Testing;

namespace {

const bool kRegistered = Runtime::RegisterFactory<CDataBuffer>();

TEST(Serializers, AVectorGrowsOnlyByItemsThatAreThere)
{
    const struct {
        const char* items;
        bool ok;
        // The target starts as 8, 9. With no count or a negative one it stays so. An item that is
        // missing keeps the old value, hence 8, 2. A count of 4 with an empty v2 still reads v3
        // and leaves 0 between, while a huge count ends at the three items present.
        std::vector<float> result;
    } cases[] = {
        {"<vCount>3</vCount><v0>1</v0><v1>2</v1><v2>3</v2><v3>4</v3>", true, {1, 2, 3}},
        {"<vCount>0</vCount>", true, {}},
        {"<v0>1</v0>", false, {8, 9}},
        {"<vCount>-1</vCount>", false, {8, 9}},
        {"<vCount>2</vCount><v1>2</v1>", false, {8, 2}},
        {"<vCount>4</vCount><v0>1</v0><v1>2</v1><v2 /><v3>4</v3>", false, {1, 2, 0, 4}},
        {"<vCount>2147483647</vCount><v0>1</v0><v1>2</v1><v2>3</v2>", false, {1, 2, 3}},
    };
    for (const auto& expected : cases) {
        CXmlItems xml(expected.items);
        std::vector<float> values = {8, 9};
        EXPECT_EQ(TDynamicVectorDeSerializer(values, "v").DeSerialize(xml), expected.ok) << expected.items;
        EXPECT_EQ(values, expected.result) << expected.items;
    }
}

TEST(Serializers, AListIsAppendedToUpToTheFirstBadElement)
{
    std::list<TSerializableNamedValue<float>> list = {{"a", 1}, {"b", 2}, {"c", 3}};
    CXmlItems xml;
    ASSERT_TRUE(TVectorSerializer(list, "p").Serialize(xml));
    EXPECT_TRUE(xml.GetItems().starts_with("<pCount>3</pCount><p0><name>a</name><value>1</value></p0><p1>"));

    EXPECT_TRUE(TStdContainerDeSerializer(list, "p").DeSerialize(xml));
    // Now p1 is a bare number without a name and a value, so the third read appends p0 and stops:
    // the list ends with a1.
    xml.WriteInt("p1", 0);
    EXPECT_FALSE(TStdContainerDeSerializer(list, "p").DeSerialize(xml));
    std::string read;
    for (const auto& pair : list)
        read += pair.name.GetText() + std::to_string(static_cast<int>(pair.value));
    EXPECT_EQ(read, "a1b2c3a1b2c3a1");
}

TEST(Serializers, AbsurdCountsFailAtOnce)
{
    for (const int count : {-1, INT_MAX}) {
        CMemDataObject stream, items;
        // One stream carries the count under each name, so the same data serves all three readers.
        // No items follow: a reader that reserved or looped by the count would go on for INT_MAX
        // of them.
        for (const char* name : {"pCount", "count", "ItemsCount"})
            stream.WriteInt(name, count);
        std::list<int> list;
        Containers::CNamedAttributes attributes;
        EXPECT_FALSE(TStdContainerDeSerializer(list, "p").DeSerialize(stream));
        EXPECT_FALSE(CNamedAttributesDeSerializer(attributes).DeSerialize(stream));
        EXPECT_FALSE(items.DeSerialize(stream));
    }
}

TEST(Serializers, NamedAttributesAreReplacedByWhatIsRead)
{
    Containers::CNamedAttributes source = {{"id", "knob"}, {"text", ""}}, target = {{"old", "1"}};
    CSerializableNamedAttributes sourceFace(source), targetFace(target);
    TSerializableNamedPointer<CSerializableNamedAttributes> written("SKIN", &sourceFace), read("", &targetFace);
    CMemDataObject stream, empty;
    ASSERT_TRUE(written.Serialize(stream) && read.DeSerialize(stream));
    EXPECT_EQ(read.name, "SKIN");
    EXPECT_TRUE(std::ranges::equal(source, target));

    // An empty stream is a success here and empties the target, unlike the vector above, which
    // fails without its count and keeps its values.
    EXPECT_TRUE(targetFace.DeSerialize(empty));
    EXPECT_EQ(target.begin(), target.end());
}

TEST(Serializers, RuntimeObjectsAreCreatedFromTheirType)
{
    ASSERT_TRUE(kRegistered);
    const std::string head = "<isNull>0</isNull>" + Tag("type", CDataBuffer::kClassId);
    const std::string content = "<content><type>3</type><value>AAAAPw==</value></content>";
    CDataBuffer half;
    half.SetFloat(0.5f);
    CXmlItems written;
    EXPECT_TRUE(WriteRuntimeObject(written, "a", &half) && WriteRuntimeObject(written, "b", nullptr));
    EXPECT_EQ(written.GetItems(), Tag("a", head + content) + "<b><isNull>1</isNull></b>");

    const struct {
        std::string value;
        bool ok;
        bool created;
    } cases[] = {
        {head + content, true, true},
        {"<isNull>1</isNull>", true, false},
        {"", false, false},
        {head, false, false},
        {head + "<content />", false, false},
        {"<isNull>0</isNull><type>{0}</type>" + content, false, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.value);
        CXmlItems xml("<name>n</name>" + Tag("value", expected.value));
        // Starts with an object in place, so that a null or a failed read shows that it clears the
        // pointer.
        auto object = std::make_unique<CDataBuffer>();
        EXPECT_EQ(ReadRuntimeObject(xml, "value", object), expected.ok);
        EXPECT_EQ(object != nullptr, expected.created);
        // A null object is a success for ReadRuntimeObject but a failure here, so this result
        // follows created and not ok.
        EXPECT_EQ(TSerializableNamedTypedPointer<CDataBuffer>().DeSerialize(xml), expected.created);
    }
}

}  // namespace
