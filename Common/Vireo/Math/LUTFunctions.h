#pragma once

#include "Vireo/Math/Function.h"
#include "Vireo/Math/LookupTable.h"
#include "Vireo/Math/LookupTableSerializer.h"
#include "Vireo/Serialization/Items.h"

#include <concepts>

namespace Vireo::Math {

/// A curve that owns a lookup table.
template <class TTable>
class TTableHolder : public IFunction {
public:
    TTable& GetTable() { return mTable; }
    const TTable& GetTable() const { return mTable; }

    bool Serialize(Serialization::IWriteDataStream& ioStream) const override
    {
        return ioStream.WriteObject("table", Serialization::TLookupTableSerializer(mTable));
    }

    bool DeSerialize(Serialization::IReadDataStream& ioStream) override
    {
        return Serialization::ReadItem(ioStream, "table", Serialization::TLookupTableDeSerializer(mTable));
    }

private:
    TTable mTable;
};

template <class TTable>
extern const char* const kLUTFunctionId;
template <>
inline constexpr const char* kLUTFunctionId<Core::CNearestTable> = "{231C870E-FE12-41c6-8C0D-922CA68AD4F4}";
template <>
inline constexpr const char* kLUTFunctionId<Core::CLinearTable> = "{1AB22102-22F5-45b9-BDAF-54B85C61968F}";
template <>
inline constexpr const char* kLUTFunctionId<Core::CSplineTable> = "{CBE364D9-829B-4dd4-91B0-69DE39D28923}";

template <class TTable>
class TLUTFunction final : public TFunctionObject<TLUTFunction<TTable>, TTableHolder<TTable>> {
public:
    static constexpr const char* kClassId = kLUTFunctionId<TTable>;

    float Evaluate(float iX) const override { return this->GetTable().Interpolate(iX); }
};

/// Reads its table rotated by a stored number of samples. The last sample is not joined to the first.
template <std::same_as<Core::CSplineTable> TTable>
class TCircularLUTFunction final : public TFunctionObject<TCircularLUTFunction<TTable>, TTableHolder<TTable>>,
                                   public Containers::ICount {
public:
    static constexpr const char* kClassId = "{AAC13163-0B6E-4a60-A1BE-257878A0B336}";

    int GetCount() const override { return this->GetTable().GetCount(); }
    void SetCount(int iCount) override { this->GetTable().SetCount(iCount); }

    float Evaluate(float iX) const override
    {
        const TTable& table = this->GetTable();
        const float count = table.GetCount();
        const float position = table.GetPosition(iX) + mOffset;
        return table.InterpolateAt(position >= count ? position - count : position);
    }

    bool Serialize(Serialization::IWriteDataStream& ioStream) const override
    {
        const bool ok = TTableHolder<TTable>::Serialize(ioStream);
        return ioStream.WriteInt("offset", mOffset) && ok;
    }

    bool DeSerialize(Serialization::IReadDataStream& ioStream) override
    {
        const bool ok = TTableHolder<TTable>::DeSerialize(ioStream);
        return ioStream.ReadInt("offset", mOffset) && ok;
    }

private:
    int mOffset = 0;
};

/// The older form, kept for stored data: it shifts the argument and wraps it once.
template <std::same_as<Core::CSplineTable> TTable>
class TDeprecatedCircularLUTFunction final
    : public TFunctionObject<TDeprecatedCircularLUTFunction<TTable>, TTableHolder<TTable>> {
public:
    static constexpr const char* kClassId = "{C2D27847-1FD3-461e-9E92-922EAE3D07E2}";

    float Evaluate(float iX) const override
    {
        const TTable& table = this->GetTable();
        const float shifted = iX + mOffsetValue;
        return table.Interpolate(shifted > table.GetMax() ? shifted - (table.GetMax() - table.GetMin()) : shifted);
    }

    bool Serialize(Serialization::IWriteDataStream& ioStream) const override
    {
        const bool ok = TTableHolder<TTable>::Serialize(ioStream);
        return ioStream.WriteFloat("offsetValue", mOffsetValue) && ok;
    }

    bool DeSerialize(Serialization::IReadDataStream& ioStream) override
    {
        const bool ok = TTableHolder<TTable>::DeSerialize(ioStream);
        return ioStream.ReadFloat("offsetValue", mOffsetValue) && ok;
    }

private:
    float mOffsetValue = 0;
};

}  // namespace Vireo::Math
