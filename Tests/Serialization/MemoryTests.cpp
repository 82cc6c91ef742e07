/*
 * Checks the in-memory stores that serializable objects are written to: that values and their
 * kinds survive a trip through XML, that failures and damaged items are reported, and that an
 * incremental snapshot shares unchanged items with its base. One sample object with a field of
 * each kind tested serves as the source and target, and a table of single changes to it drives the
 * comparisons.
 */
#include "Tests/Support/Xml.h"
#include "Vireo/Serialization/DataBuffer.h"
#include "Vireo/Serialization/IncrementalMemDataObject.h"
#include "Vireo/Serialization/Items.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vireo;
using namespace Vireo::Serialization;
using namespace Vireo::Testing;

namespace {

struct SEveryKind : ISerializable {
    bool flag = true;
    int count = -5;
    float gain = 0.1f;
    double rate = 44100.5;
    Core::CCharString name = "Caf\xE9";
    std::vector<unsigned char> data = {0, 255};
    int inner = 3;

    bool Serialize(IWriteDataStream& ioStream) const override
    {
        // The chain stops at the first item that fails. With inner at 0 the nested object is still
        // written, but empty, and counts as a success.
        return ioStream.WriteBool("flag", flag) && ioStream.WriteInt("count", count) &&
               ioStream.WriteFloat("gain", gain) && ioStream.WriteDouble("rate", rate) &&
               ioStream.WriteString("name", name) && ioStream.WriteData("data", data) &&
               WriteItem(ioStream, "inner",
                         [&](IWriteDataStream& ioInner) { return inner == 0 || ioInner.WriteInt("n", inner); });
    }

    bool DeSerialize(IReadDataStream& ioStream) override
    {
        return ioStream.ReadBool("flag", flag) && ioStream.ReadInt("count", count) &&
               ioStream.ReadFloat("gain", gain) && ioStream.ReadDouble("rate", rate) &&
               ioStream.ReadString("name", name) && ioStream.ReadData("data", data) &&
               ReadItem(ioStream, "inner", [&](IReadDataStream& ioInner) { return ioInner.ReadInt("n", inner); });
    }

    // The tuple refers to the members instead of copying them, so it must not outlive the object.
    auto Tie() const { return std::tie(flag, count, gain, rate, name, data, inner); }
};

// Each entry names the item that its change affects; a change inside the nested object counts as
// one to "inner".
const std::pair<const char*, void (*)(SEveryKind&)> kChanges[] = {
    {"flag", [](SEveryKind& ioState) { ioState.flag = false; }},
    {"count", [](SEveryKind& ioState) { ioState.count = 1; }},
    {"gain", [](SEveryKind& ioState) { ioState.gain = 2; }},
    {"rate", [](SEveryKind& ioState) { ioState.rate = NAN; }},
    {"name", [](SEveryKind& ioState) { ioState.name = ""; }},
    {"data", [](SEveryKind& ioState) { ioState.data.pop_back(); }},
    {"inner", [](SEveryKind& ioState) { ioState.inner = 4; }},
    // The nested object loses its only item.
    {"inner", [](SEveryKind& ioState) { ioState.inner = 0; }},
};

TEST(MemDataObject, KeepsValuesAndKindsThroughXml)
{
    CMemDataObject memory, loaded;
    CXmlItems xml;
    ASSERT_TRUE(SEveryKind().Serialize(memory) && memory.Serialize(xml));
    // DeSerialize has to replace what the object held, not add to it.
    loaded.WriteInt("stale", 1);
    CXmlItems reparsed(xml.GetItems());
    ASSERT_TRUE(loaded.DeSerialize(reparsed));
    EXPECT_FALSE(loaded.HasItem("stale"));

    SEveryKind state;
    // Applying all changes moves each field off its default, inner ending at 0, so a field that is
    // not read back makes the last comparison fail.
    for (const auto& change : kChanges)
        change.second(state);
    EXPECT_TRUE(state.DeSerialize(loaded));
    // Reading an item as another kind must fail and leave the target alone: gain and name are
    // passed in here and compared below.
    EXPECT_FALSE(loaded.ReadFloat("count", state.gain) || loaded.ReadString("data", state.name) ||
                 loaded.ReadObject("name", state));
    EXPECT_EQ(state.Tie(), SEveryKind().Tie());
}

TEST(MemDataObject, ReportsAnObjectThatFailsToWriteItself)
{
    const auto failing = [](IWriteDataStream&) { return false; };
    CMemDataObject memory;
    CIncrementalMemDataObject snapshot;
    EXPECT_FALSE(WriteItem(memory, "a", failing));
    // The incremental store has to pass the failure on as well, here without a base.
    EXPECT_FALSE(WriteItem(snapshot, "a", failing));
}

TEST(MemDataObject, SkipsDamagedItems)
{
    const auto item = [](const std::string& iIndex, const char* iName, const char* iType, const char* iValue) {
        return Tag("ItemName" + iIndex, iName) + Tag("Item" + iIndex, Tag("type", iType) + Tag("value", iValue));
    };
    CXmlItems xml("<ItemsCount>5</ItemsCount>" + item("0", "unterminated", "5", "YWJj") +
                  item("1", "short", "2", "AQ==") + item("2", "flag", "1", "Ag==") + item("3", "flag", "1", "AA==") +
                  item("4", "null", "5", ""));
    CMemDataObject memory;
    // The result reports the damage, yet intact items stay readable, as the checks below expect.
    EXPECT_FALSE(memory.DeSerialize(xml));

    SEveryKind state;
    // Cleared first, so that the true expected below can only come from the stored item.
    state.flag = false;
    EXPECT_FALSE(memory.ReadString("unterminated", state.name));
    EXPECT_FALSE(memory.ReadInt("short", state.count));
    EXPECT_TRUE(memory.ReadBool("flag", state.flag) && state.flag);
    EXPECT_TRUE(memory.ReadString("null", state.name) && state.name.IsEmpty());
}

TEST(Snapshot, SharesEverythingButWhatChanged)
{
    // The base is still empty when it is handed over and is filled afterwards, so the comparison
    // must use its later content.
    CIncrementalMemDataObject base, same(&base);
    SEveryKind().Serialize(base);
    SEveryKind().Serialize(same);
    // A snapshot without a base counts as changed.
    EXPECT_FALSE(base.IsUnchanged());
    EXPECT_TRUE(same.IsUnchanged());
    // Taking an item away is a change too, even though the remaining ones are equal.
    same.RemoveItem("gain");
    EXPECT_FALSE(same.IsUnchanged());

    for (const auto& [changed, change] : kChanges) {
        SEveryKind state;
        change(state);
        CIncrementalMemDataObject snapshot(&base);
        state.Serialize(snapshot);
        EXPECT_FALSE(snapshot.IsUnchanged()) << changed;
        for (const auto& item : kChanges) {
            const std::string_view name = item.first;
            // Buffers must be equal exactly for the names that were not changed. After the change
            // to "gain", that item's buffer differs from the base's and the other names still find
            // the same one.
            EXPECT_EQ(snapshot.FindBuffer(name) == base.FindBuffer(name), name != changed) << changed << ' ' << name;
        }
    }
}

}  // namespace
