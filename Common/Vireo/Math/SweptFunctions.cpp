#include "Vireo/Math/SweptFunctions.h"

#include "Vireo/Serialization/ContainerSerializers.h"
#include "Vireo/Serialization/RuntimeObjects.h"

namespace Vireo::Math {

using namespace Serialization;

namespace {

constexpr int kVersion = 1;

}  // namespace

void CSweptValues::SetPointsCount(unsigned iCount)
{
    mTimeline.SetPointsCount(iCount);
    mValues.assign(mTimeline.GetSize(), 0);
}

bool CSweptValues::AddPoint(float iTime, float iValue)
{
    const auto slot = mTimeline.AddPoint(iTime);
    if (slot)
        mValues[*slot] = iValue;
    return slot.has_value();
}

float CSweptValues::Evaluate(float iTime) const
{
    if (iTime >= 0 && mTimeline.GetPointsCount() > 0)
        return mValues[mTimeline.GetSlot(0)];
    const auto interval = mTimeline.FindInterval(iTime);
    if (!interval)
        return mDefaultValue;
    const float from = mValues[interval->from];
    return interval->elapsed / interval->length * (mValues[interval->to] - from) + from;
}

bool CSweptValues::Serialize(IWriteDataStream& ioStream) const
{
    bool ok = ioStream.WriteInt("version", kVersion);
    ok &= ioStream.WriteObject("values", TVectorSerializer(mValues, "value"));
    ok &= mTimeline.Write(ioStream);
    ok &= ioStream.WriteFloat("defaultValue", mDefaultValue);
    return ok;
}

bool CSweptValues::DeSerialize(IReadDataStream& ioStream)
{
    mValues.clear();
    int version = 0;
    bool ok = ioStream.ReadInt("version", version);
    ok &= ReadItem(ioStream, "values", TDynamicVectorDeSerializer(mValues, "value"));
    ok &= mTimeline.Read(ioStream);
    ok &= ioStream.ReadFloat("defaultValue", mDefaultValue);
    if (mTimeline.IsConsistent(mValues.size()))
        return ok;

    mValues.clear();
    mTimeline.Clear();
    mDefaultValue = 0;
    return false;
}

void CSweptCurvesFunction::SetPointsCount(unsigned iCount)
{
    mTimeline.SetPointsCount(iCount);
    mCurves = FunctionList(mTimeline.GetSize());
}

bool CSweptCurvesFunction::AddCurve(float iTime, const IFunction& iCurve)
{
    // Cloned first: should that throw, no point is left without its curve.
    auto clone = iCurve.Clone();
    const auto slot = mTimeline.AddPoint(iTime);
    if (slot)
        mCurves[*slot] = std::move(clone);
    return slot.has_value();
}

float CSweptCurvesFunction::Evaluate(float iTime, float iX) const
{
    if (iTime >= 0 && mTimeline.GetPointsCount() > 0)
        return mCurves[mTimeline.GetSlot(0)]->Evaluate(iX);
    const auto interval = mTimeline.FindInterval(iTime);
    if (!interval)
        return mDefaultCurve->Evaluate(iX);
    const float from = mCurves[interval->from]->Evaluate(iX);
    return from + (mCurves[interval->to]->Evaluate(iX) - from) * interval->elapsed / interval->length;
}

bool CSweptCurvesFunction::Serialize(IWriteDataStream& ioStream) const
{
    bool ok = ioStream.WriteInt("version", kVersion);
    ok &= WriteFunctionList(ioStream, "values", "value", mCurves);
    ok &= mTimeline.Write(ioStream);
    ok &= mDefaultCurve.Write(ioStream, "defaultValue");
    return ok;
}

bool CSweptCurvesFunction::DeSerialize(IReadDataStream& ioStream)
{
    std::unique_ptr<IFunction> defaultCurve;
    bool ok = ReadFunctionList(ioStream, "values", "value", mCurves);
    ok &= mTimeline.Read(ioStream);
    ok &= ReadRuntimeObject(ioStream, "defaultValue", defaultCurve);

    if (!mTimeline.IsConsistent(mCurves.size()) || !HasCurveForEveryPoint()) {
        mCurves.clear();
        mTimeline.Clear();
        defaultCurve.reset();
        ok = false;
    }
    mDefaultCurve.Set(defaultCurve ? std::move(defaultCurve) : std::make_unique<CConstantFunction>());
    return ok;
}

bool CSweptCurvesFunction::HasCurveForEveryPoint() const
{
    for (int age = 0; age < mTimeline.GetPointsCount(); ++age) {
        if (!mCurves[mTimeline.GetSlot(age)])
            return false;
    }
    return true;
}

}  // namespace Vireo::Math
