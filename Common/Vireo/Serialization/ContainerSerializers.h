#pragma once

#include "Vireo/Serialization/Items.h"

#include <algorithm>

// With the item name "item", a container is stored as itemCount, item0, item1 and so on. The adapters refer to the
// container and to the name, and are meant to be built on the spot:
//
//     ioStream.WriteObject("gains", TVectorSerializer(mGains, "gain"));
//     ReadItem(ioStream, "gains", TDynamicVectorDeSerializer(mGains, "gain"));
//
// A stored count is never trusted: only items that are really there make a container grow.
namespace Vireo::Serialization {

/// Writes anything that a range-based for loop can walk.
template <class TVector>
class TVectorSerializer final : public ISerialize {
public:
    TVectorSerializer(const TVector& iVector, std::string_view iItemName) : mVector(iVector), mItemName(iItemName) {}

    bool Serialize(IWriteDataStream& ioStream) const override
    {
        int count = 0;
        for ([[maybe_unused]] const auto& element : mVector)
            ++count;
        bool ok = ioStream.WriteInt(MakeCountName(mItemName), count);

        int index = 0;
        for (const auto& element : mVector)
            ok &= WriteItem(ioStream, MakeItemName(mItemName, index++), element);
        return ok;
    }

private:
    const TVector& mVector;
    std::string_view mItemName;
};

template <class TList>
using TStdContainerSerializer = TVectorSerializer<TList>;

/// Reads into the elements that the vector has, whatever the stored count.
template <class TVector>
class TVectorDeSerializer : public IDeSerialize {
public:
    TVectorDeSerializer(TVector& ioVector, std::string_view iItemName) : mVector(ioVector), mItemName(iItemName) {}

    bool DeSerialize(IReadDataStream& ioStream) override
    {
        bool ok = true;
        int index = 0;
        for (auto& element : mVector)
            ok &= ReadItem(ioStream, MakeItemName(mItemName, index++), element);
        return ok;
    }

protected:
    TVector& mVector;
    std::string_view mItemName;
};

/// Resizes a standard container to the stored count first. Without a usable count it is left alone.
template <class TVector>
class TDynamicVectorDeSerializer final : public TVectorDeSerializer<TVector> {
    using Base = TVectorDeSerializer<TVector>;

public:
    TDynamicVectorDeSerializer(TVector& ioVector, std::string_view iItemName) : Base(ioVector, iItemName) {}

    bool DeSerialize(IReadDataStream& ioStream) override
    {
        int count = -1;
        if (!ioStream.ReadInt(MakeCountName(this->mItemName), count) || count < 0)
            return false;

        int size = std::min(count, static_cast<int>(this->mVector.size()));
        while (size < count && ioStream.HasItem(MakeItemName(this->mItemName, size)))
            ++size;
        this->mVector.resize(size);
        return Base::DeSerialize(ioStream) && size == count;
    }
};

/// Appends to a standard container, up to the first element that cannot be read.
template <class TList>
class TStdContainerDeSerializer final : public IDeSerialize {
public:
    TStdContainerDeSerializer(TList& ioList, std::string_view iItemName) : mList(ioList), mItemName(iItemName) {}

    bool DeSerialize(IReadDataStream& ioStream) override
    {
        int count = 0;
        if (!ioStream.ReadInt(MakeCountName(mItemName), count) || count < 0)
            return false;

        for (int index = 0; index < count; ++index) {
            typename TList::value_type element{};
            if (!ReadItem(ioStream, MakeItemName(mItemName, index), element))
                return false;
            mList.push_back(std::move(element));
        }
        return true;
    }

private:
    TList& mList;
    std::string_view mItemName;
};

}  // namespace Vireo::Serialization
