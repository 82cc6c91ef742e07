#pragma once

#include "Vireo/Serialization/Serializable.h"

#include <algorithm>
#include <vector>

// A table is stored as its bounds, its count and the bytes of its samples, without the guards.
namespace Vireo::Serialization {

template <class TTable>
class TLookupTableSerializer final : public ISerialize {
public:
    explicit TLookupTableSerializer(const TTable& iTable) : mTable(iTable) {}

    bool Serialize(IWriteDataStream& ioStream) const override
    {
        const auto samples = mTable.GetSamples();
        bool ok = ioStream.WriteFloat("min", mTable.GetMin());
        ok &= ioStream.WriteFloat("max", mTable.GetMax());
        ok &= ioStream.WriteInt("valuesCount", mTable.GetCount());
        ok &= ioStream.WriteData("values",
                                 {reinterpret_cast<const unsigned char*>(samples.data()), samples.size_bytes()});
        return ok;
    }

private:
    const TTable& mTable;
};

template <class TTable>
class TLookupTableDeSerializer final : public IDeSerialize {
public:
    explicit TLookupTableDeSerializer(TTable& ioTable) : mTable(ioTable) {}

    /// Applies each item that is present.
    bool DeSerialize(IReadDataStream& ioStream) override
    {
        float min = mTable.GetMin();
        float max = mTable.GetMax();
        bool ok = ioStream.ReadFloat("min", min);
        ok &= ioStream.ReadFloat("max", max);
        mTable.SetMin(min);
        mTable.SetMax(max);
        return ReadSamples(ioStream) && ok;
    }

private:
    using Sample = typename TTable::Sample;

    bool ReadSamples(IReadDataStream& ioStream)
    {
        int count = 0;
        std::vector<unsigned char> bytes;
        if (!ioStream.ReadInt("valuesCount", count) || !TTable::IsValidCount(count) ||
            !ioStream.ReadData("values", bytes))
            return false;

        // A block of another size is ignored, and is no failure.
        if (bytes.size() == count * sizeof(Sample)) {
            std::vector<Sample> samples(count);
            std::ranges::copy(bytes, reinterpret_cast<unsigned char*>(samples.data()));
            mTable.SetValues(samples);
        }
        return true;
    }

    TTable& mTable;
};

}  // namespace Vireo::Serialization
